#!/usr/bin/env bash
# The start-up clean-up removes only its own debris: a name of the exact form of a save's temporary
# file ("<file the game saves>.<process>.<count>.tmp") whose process is gone and which has not
# changed for an hour. Every other file stays, whatever it is called: other programs' *.tmp files,
# near misses of the form, a fresh temporary file whose process this copy cannot see, and the live
# temporary file of a copy in another pid namespace (a container sharing the folder), which the
# game started there must not touch.
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

data="$WORK/data"
mkdir -p "$data/maps"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$data/"
level >"$data/maps/map0.map"
printf 'hold 3\n' >"$WORK/start.txt"

# name age-in-minutes: the files laid in maps/ before the game starts (process 2147483646 and the
# like are above any system's limit: never running).
removed=(
  "map0.hsc.2147483646.0.tmp 120"
  "map12.map.bak.2147483645.7.tmp 120"
  "map7.rpl.2147483644.3.tmp 90"
)
kept=(
  "notes.tmp 120"
  "level-draft.tmp 120"
  "backup.2024.01.tmp 120"
  "map3.map.tmp 120"
  "map0.hsc.1.tmp 120"
  "mapx.map.2147483646.0.tmp 120"
  "map0.txt.2147483646.0.tmp 120"
  "map0.hsc.2147483646.0.tmp.txt 120"
  "map0.map.2147483643.0.tmp 0"
  "map0.hsc.2147483642.1.tmp 50"
)
for entry in "${removed[@]}" "${kept[@]}"; do
  read -r name age <<<"$entry"
  echo leftover >"$data/maps/$name"
  touch -d "$age minutes ago" "$data/maps/$name"
done
"$HEADLESS" --data "$data" --script "$WORK/start.txt" >"$WORK/out" 2>"$WORK/err" ||
  fail "exit $?: $(cat "$WORK/err")"
for entry in "${removed[@]}"; do
  read -r name _ <<<"$entry"
  [ ! -e "$data/maps/$name" ] || fail "$name was not removed"
done
for entry in "${kept[@]}"; do
  read -r name _ <<<"$entry"
  [ -e "$data/maps/$name" ] || fail "$name was removed"
done

# A copy of the game in this pid namespace, in the middle of a save; the game starts in a pid
# namespace of its own, where that process is not to be seen.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP the other pid namespace: Windows has none"
  echo "reliability_cleanup: ok (one pid namespace only)"
  exit 0
fi
if [ "$(id -u)" -ne 0 ] || ! unshare --pid --fork --mount-proc true 2>/dev/null; then
  echo "SKIP the other pid namespace: unshare --pid needs root and a system that allows it"
  echo "reliability_cleanup: ok (one pid namespace only)"
  exit 0
fi
sleep 60 &
writer=$!
at_exit 'kill "$writer" 2>/dev/null'
live="map0.hsc.$writer.0.tmp"
echo half-written >"$data/maps/$live"
unshare --pid --fork --mount-proc bash -c '
  kill -0 "$1" 2>/dev/null && { echo "process $1 is seen in the new namespace"; exit 3; }
  exec "$2" --data "$3" --script "$4"' _ "$writer" "$HEADLESS" "$data" "$WORK/start.txt" \
  >"$WORK/ns.out" 2>"$WORK/ns.err" || fail "in the other namespace: exit $?: $(cat "$WORK/ns.out" "$WORK/ns.err")"
[ -e "$data/maps/$live" ] || fail "the live temporary file of a copy in another pid namespace was removed"
kill "$writer"
echo "reliability_cleanup: ok"
