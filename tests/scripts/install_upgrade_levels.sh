#!/usr/bin/env bash
# An installed copy whose shipped level is changed by a package update: the player played it (and
# won, so a score table was saved) but never saved the level in the editor, so the next session
# plays the updated level. Playing copies nothing into the player's folder; only a save does.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: an installed copy needs a read-only data folder"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

installed_copy
own="$WORK/xdg/blastwick/maps"

# Level 0 won, its state shown in the run.
win='hold 3
hold 1 RETURN
hold 2
hold 1 SPACE
hold 150 RIGHT
state
hold 400
hold 1 SPACE
hold 2'
# play_corridor NAME: the session $win on the installed copy.
play_corridor() { play_installed "$1" "$win"; }

play_corridor first
grep -q ' state .*fuseSeconds=1' "$WORK/first.out" || fail "first: $(grep state "$WORK/first.out")"
[ -f "$own/map0.hsc" ] || fail "first: the won score was not saved: $(ls -R "$WORK/xdg")"
[ ! -e "$own/map0.map" ] || fail "first: playing the level copied it into the player's folder"

# The update: the same corridor with a two-second fuse.
chmod u+w "$data/maps"
{ level | head -c 9; printf '\x02'; level | tail -c +11; } >"$data/maps/map0.map"
chmod a-w "$data/maps"

play_corridor second
grep -q ' state .*fuseSeconds=2' "$WORK/second.out" ||
  fail "second: the updated level was not played: $(grep state "$WORK/second.out")"
echo "install_upgrade_levels: ok"
