#!/usr/bin/env bash
# Map files that are not plain files, and what a save cut short leaves behind:
# - a named pipe in place of a level is refused at once (no writer would ever come; the start
#   must not wait for one), and the game plays on;
# - temporary files of saves that were cut short are removed at the next start, while one of a
#   copy of the game that is still running (here: bw-save-stress waiting, with the process id of
#   the system the game runs on) is left alone, however old.
# (A level that is a link: reliability_linked_level.sh.)
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

data="$WORK/data"
mkdir -p "$data/maps"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$data/"
level >"$data/maps/map0.map"
mkfifo "$data/maps/map1.map"
# A copy still running while the game starts, and its process id.
"$SAVE_STRESS" wait "$WORK/stop" >"$WORK/running.pid" 2>"$WORK/running.err" &
running=$!
at_exit 'touch "$WORK/stop"; wait "$running"'
for _ in $(seq 500); do [ -s "$WORK/running.pid" ] && break; sleep 0.05; done
running_id=$(tr -d '\r\n' <"$WORK/running.pid")
[ -n "$running_id" ] || fail "the running copy gave no process id: $(cat "$WORK/running.err")"
# All of them two hours old: the age a temporary file must have before it counts as left behind
# (reliability_cleanup.sh tries fresh ones and names of other forms).
stale=("map0.hsc.2147483646.0.tmp" "map12.map.bak.2147483645.7.tmp")
kept=("map0.map.$running_id.0.tmp" "notes.txt" "map4.map.x.1.tmp.txt")
for f in "${stale[@]}" "${kept[@]}"; do
  echo leftover >"$data/maps/$f"
  touch -d '2 hours ago' "$data/maps/$f"
done

# The menu reads every level's header at its start (the pipe among them); down to level 1 and
# into it (the pipe again), out, then the editor: a wall painted on slot 0 and saved.
printf '%s\n' 'hold 2' 'hold 1 DOWN' 'hold 1' 'hold 1 RETURN' 'hold 5' 'state' 'hold 1 ESCAPE' \
  'hold 3' 'hold 2 E' 'hold 1' 'hold 1 mouse 88 24 rmb' 'hold 1 mouse 88 24' \
  'hold 1 mouse 88 24 lmb' 'hold 1 mouse 8 590' 'hold 1 mouse 8 590 lmb' 'hold 1 mouse 8 590' 'hold 1 RETURN' 'hold 1' \
  'hold 1 ESCAPE' 'hold 3' >"$WORK/session.txt"
code=0
timeout 60 "$HEADLESS" --data "$data" --script "$WORK/session.txt" >"$WORK/out" 2>"$WORK/err" || code=$?
[ "$code" -ne 124 ] || fail "the game hung on the named pipe"
[ "$code" -eq 0 ] || fail "exit $code: $(cat "$WORK/err")"
grep -q ' state .*levelSlot=1 ' "$WORK/out" || fail "level 1 was not entered: $(cat "$WORK/out")"

[ "$(head -c 2 "$data/maps/map0.map" | od -An -tu1 | tr -s ' ')" = " 50 37" ] ||
  fail "slot 0 does not hold the editor's map"
[ -p "$data/maps/map1.map" ] || fail "the named pipe was replaced"

for f in "${stale[@]}"; do [ ! -e "$data/maps/$f" ] || fail "stray $f was not removed"; done
for f in "${kept[@]}"; do [ -e "$data/maps/$f" ] || fail "$f was removed"; done
echo "reliability_odd_map_files: ok"
