#!/usr/bin/env bash
# Makes the README's screenshots with blastwick-headless, as a player would see the game: the
# menu (after a won run, so the high-score table shows it), the menu with medals, both
# instructions pages, a run in the middle of its chain reaction, the dropped keg with Trial Run's
# hint, the pause with its keys, the results panel with its retry line and the editor; and two
# levels as the player first sees them, with their x2 and x4 pickups (Multiplicity and Patently
# Absurd).
#
#   tools/assets/screenshots.sh BUILD_FOLDER OUT_FOLDER
#
# The run is the first level's solution (BUILD_FOLDER/solutions/map0.script); the chain-reaction
# shot is taken at the frame with the most particles in flight once the first barrel has blown
# (before that the count is only the powder of the trail).
set -euo pipefail

build=${1:?usage: screenshots.sh BUILD_FOLDER OUT_FOLDER}
out=${2:?usage: screenshots.sh BUILD_FOLDER OUT_FOLDER}
headless="$build/blastwick-headless"
solution="$build/solutions/map0.script"
[ -x "$headless" ] || { echo "screenshots: $headless has not been built" >&2; exit 1; }
[ -f "$solution" ] || { echo "screenshots: $solution has not been made" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fresh copy of the data for every session, so no session sees another's high scores.
fresh_data() {
  rm -rf "$work/data"
  mkdir -p "$work/data"
  cp -r "$build/graphics" "$build/sound" "$build/maps" "$work/data/"
}

# Copies a script, splitting its holds so that the extra lines given as "FRAME LINE" pairs on
# standard input stand right after that frame. The script's own closing lines (after its last
# hold) are dropped; TAIL is added at the end.
with_lines_at() {
  local script=$1 tail=$2
  awk -v tail="$tail" '
    NR == FNR { at[++n] = $1; sub(/^[0-9]+ /, ""); line[n] = $0; next }
    $1 == "hold" {
      count = $2; rest = ""
      for (i = 3; i <= NF; i++) rest = rest " " $i
      while (next_i <= n && at[next_i] <= frame + count) {
        k = at[next_i] - frame
        if (k > 0) { print "hold " k rest; frame += k; count -= k }
        print line[next_i]; next_i++
      }
      if (count > 0) { print "hold " count rest; frame += count }
      next
    }
    frame == 0 || $1 == "clock" { print }
    BEGIN { next_i = 1 }
    END { printf "%s", tail }
  ' - "$script"
}

# Pass 1: where is the chain reaction at its fiercest, and when does the run end?
fresh_data
frames=$(awk '$1 == "hold" { f += $2 } END { print f }' "$solution")
seq 5 5 "$frames" | awk '{ print $1 " state" }' | with_lines_at "$solution" "" >"$work/probe.script"
"$headless" --data "$work/data" --script "$work/probe.script" --out "$work" >"$work/probe.log"
best=$(awk '$2 == "state" {
    for (i = 3; i <= NF; i++) if ($i ~ /^particles=/) { split($i, kv, "="); p = kv[2] }
    for (i = 3; i <= NF; i++) if ($i ~ /^carryingKeg=/) { split($i, kv, "="); keg = kv[2] }
    for (i = 3; i <= NF; i++) if ($i ~ /^barrelsDestroyed=/) { split($i, kv, "="); blown = kv[2] }
    if (keg == 0 && blown > 0 && p > most) { most = p; best = $1 }
  } END { print best }' "$work/probe.log")
[ -n "$best" ] || { echo "screenshots: no chain reaction found in the run" >&2; exit 1; }

# The frame in which the keg goes down.
drop=$(awk '$2 == "state" && / carryingKeg=0 / { print $1; exit }' "$work/probe.log")
[ -n "$drop" ] || { echo "screenshots: the keg never goes down" >&2; exit 1; }

# Pass 2: the run, its results panel, and the menu it returns to.
fresh_data
printf '%s shot keg.png\n%s shot run.png\n' "$((drop + 15))" "$best" | with_lines_at "$solution" "hold 30
shot results.png
hold 5
hold 2 SPACE
hold 6
shot menu.png
" >"$work/run.script"
"$headless" --data "$work/data" --script "$work/run.script" --out "$out" >/dev/null

fresh_data
cat >"$work/instructions.script" <<'SCRIPT'
hold 3
hold 2 UP
hold 2
hold 2 UP
hold 2
hold 2 RETURN
hold 5
shot instructions.png
hold 2 RIGHT
hold 5
shot instructions2.png
SCRIPT
"$headless" --data "$work/data" --script "$work/instructions.script" --out "$out" >/dev/null

# The menu with medals: a few levels won, at a bronze, a silver and a gold score.
fresh_data
python3 - "$work/data/maps" <<'PY'
import struct, sys
for slot, best in ((0, 1031), (1, 450000), (2, 800), (3, 10541), (4, 5849)):
    open(f"{sys.argv[1]}/map{slot}.hsc", "wb").write(struct.pack("<10I", best, *[0] * 9))
PY
printf 'hold 3\nshot menu_medals.png\n' >"$work/medals.script"
"$headless" --data "$work/data" --script "$work/medals.script" --out "$out" >/dev/null

# A run paused, with the keys the pause answers.
fresh_data
chosen=$(awk '$1 == "hold" { f += $2; if ($0 ~ /RETURN/) { print f; exit } }' "$solution")
printf '%s\n' "$((chosen + 60)) hold 1 P" "$((chosen + 61)) shot paused.png" |
  with_lines_at "$solution" "" | awk '/^shot paused.png/ { print; exit } { print }' \
  >"$work/paused.script"
"$headless" --data "$work/data" --script "$work/paused.script" --out "$out" >/dev/null

# The editor: open it with E, load slot 0 with the green square, zoom in with the wheel about a
# point of the map, and (once the word on the load has gone) rest the cursor on the save square,
# which says what a click would do.
fresh_data
cat >"$work/editor.script" <<'SCRIPT'
hold 3
hold 2 E
hold 3 mouse 37 592
hold 1 mouse 37 592 lmb
hold 3 mouse 37 592
hold 1 mouse 420 330 wheel 5
hold 181 mouse 420 330
hold 2 mouse 8 592
shot editor.png
SCRIPT
"$headless" --data "$work/data" --script "$work/editor.script" --out "$out" >/dev/null

# A level a few frames after it is chosen, from its own solution's script.
level_shot() {
  local level=$1 name=$2 script="$build/solutions/map$1.script"
  [ -f "$script" ] || { echo "screenshots: $script has not been made" >&2; exit 1; }
  fresh_data
  # The level is chosen at the script's RETURN; the shot is taken 20 frames later.
  local chosen
  chosen=$(awk '$1 == "hold" { f += $2; if ($0 ~ /RETURN/) { print f; exit } }' "$script")
  echo "$((chosen + 20)) shot $name" | with_lines_at "$script" "" >"$work/$name.script"
  "$headless" --data "$work/data" --script "$work/$name.script" --out "$out" >/dev/null
}
level_shot 1 level1.png
level_shot 5 level5.png

for shot in menu menu_medals instructions instructions2 keg run paused results editor level1 \
  level5; do
  [ -s "$out/$shot.png" ] || { echo "screenshots: $shot.png was not made" >&2; exit 1; }
done
echo "screenshots: menu, menu_medals, instructions, instructions2, keg, run (frame $best), paused," \
  "results, editor, level1 and level5 in $out"
