#!/usr/bin/env bash
# Ten copies of the game win level 0 at once, each with a score of its own: afterwards the table
# holds all ten, every copy said its score was saved, the best run's replay is the run of the
# table's best score, and nothing is left beside the level. Tried with the folder lock working,
# with flock failing in every copy (ENOLCK, as on a network folder without locks: a preloaded
# library), and with the maps folder at mode 0300 for an ordinary user (it may write there but not
# read the folder, so it cannot lock it).
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: no flock to make fail, no folder modes"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"
flock_fails="${BW_FLOCK_FAILS:?BW_FLOCK_FAILS must name the library that makes flock fail}"
[ -f "$flock_fails" ] || fail "no $flock_fails"

# Copy k carries the keg 20 + 10k frames before it drops it and walks on: its powder trail, and so
# its score, is its own. A longer trail burns longer, so copy k waits 8k frames less on the menu:
# the ten win within a few frames of each other, in frames 716 to 724 (a nine-second fuse keeps
# the first of them playing until the last has started), and show the panel at frame 741.
for k in 0 1 2 3 4 5 6 7 8 9; do
  printf '%s\n' "hold $((77 - 8 * k))" 'hold 1 RETURN' 'hold 2' "hold $((20 + 10 * k)) RIGHT" \
    'hold 1 SPACE' 'hold 200 RIGHT' "hold $((440 - 2 * k))" 'state' 'hold 1 SPACE' 'hold 2' \
    >"$WORK/win$k.txt"
done
chmod a+r "$WORK"/win*.txt

# round NAME MAPS-MODE COMMAND-PREFIX...: the ten copies at once on a fresh data folder.
round() {
  local name=$1 mode=$2
  shift 2
  local game="$WORK/$name" k
  mkdir -p "$game/maps"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$game/"
  { level | head -c 9; printf '\x09'; level | tail -c +11; } >"$game/maps/map0.map"
  old_scores >"$game/maps/map0.hsc"
  chmod -R a+rX "$game"
  if [ "$mode" != - ]; then
    [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$game/maps"
    chmod "$mode" "$game/maps"
  fi
  local copies=()
  for k in 0 1 2 3 4 5 6 7 8 9; do
    "$@" "$HEADLESS" --data "$game" --script "$WORK/win$k.txt" --no-draw \
      >"$game.$k.out" 2>"$game.$k.err" &
    copies+=($!)
  done
  local scores=()
  for k in 0 1 2 3 4 5 6 7 8 9; do
    wait "${copies[$k]}" || fail "$name: copy $k: $(cat "$game.$k.err")"
    grep -q ' sound 17$' "$game.$k.out" || fail "$name: copy $k did not win"
    grep -q ' state .*scoreSaveFailed=0 ' "$game.$k.out" ||
      fail "$name: copy $k could not save: $(cat "$game.$k.err")"
    scores+=("$(grep ' state ' "$game.$k.out" | sed 's/.* score=\([0-9]*\) .*/\1/')")
  done
  local expected table best
  [ "$(printf '%s\n' "${scores[@]}" | sort -u | wc -l)" -eq 10 ] ||
    fail "$name: the ten scores are not all different: ${scores[*]}"
  expected=$(printf '%s\n' "${scores[@]}" | sort -rn | tr '\n' ' ' | sed 's/ $//')
  table=$(od -An -v -tu4 "$game/maps/map0.hsc" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
  [ "$table" = "$expected" ] || fail "$name: the table after ten wins ($expected): $table"
  best=$(od -An -tu4 -j20 -N4 "$game/maps/map0.rpl" | tr -d ' ')
  [ "$best" = "${table%% *}" ] || fail "$name: the replay holds a run of $best, the best is ${table%% *}"
  [ "$(ls -A "$game/maps" | tr '\n' ' ')" = "map0.hsc map0.map map0.rpl " ] ||
    fail "$name: left in maps/: $(ls -A "$game/maps")"
  echo "$name: $table"
}

round flock -
# (A sanitizer build insists on coming first among the libraries a program loads; the preloaded
# one comes before it, which is harmless here.)
round no-flock - env LD_PRELOAD="$flock_fails" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "no setpriv to play as an ordinary user"; exit 77; }
  round write-only 0300 setpriv --reuid=65534 --regid=65534 --clear-groups
else
  round write-only 0300
fi
echo "reliability_ten_copies: ok"
