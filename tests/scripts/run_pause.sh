#!/usr/bin/env bash
# P pauses a level run: across 100 paused frames nothing moves (the whole state stays as it was,
# keys held or not), every frame shows the same scene with "Paused" over it, and P again resumes
# the play where it stopped. Escape still abandons a paused run. A P held as the run starts does
# nothing until it is pressed again.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

# Level 0 (fuse 1 s): walk right, pause, hold RIGHT and SPACE for 100 paused frames, resume, walk
# on.
script pause <<'S'
hold 1
hold 1 RETURN
hold 1
hold 10 RIGHT
state
shot before.png
hold 1 P RIGHT
state
shot paused1.png
hold 100 RIGHT SPACE
state
shot paused100.png
hold 1 P RIGHT
state
hold 5 RIGHT
state
shot resumed.png
hold 1 ESCAPE
S
play pause
[ "$CODE" -eq 0 ] || fail "pause: exit code $CODE: $(cat "$WORK/pause.err")"
frames=$(grep ' state ' "$WORK/pause.out" | awk '{print $1}')
set -- $frames
[ $# -eq 5 ] || fail "pause: expected five state lines, got: $frames"
before=$1 paused1=$2 paused100=$3 resume=$4 walked=$5
expect_state pause "$before" levelSlot=0 paused=0
expect_state pause "$paused1" paused=1
expect_state pause "$paused100" paused=1
# The step that pauses moves nothing: the state is the one before it, all the way through.
strip() { grep "^$1 state " "$WORK/pause.out" | head -n 1 | sed 's/^[0-9]* state //; s/ paused=[01]//'; }
[ "$(strip "$before")" = "$(strip "$paused1")" ] || fail "pause: the pausing step moved something"
[ "$(strip "$paused1")" = "$(strip "$paused100")" ] ||
  fail "pause: the state changed across 100 paused frames:
$(strip "$paused1")
$(strip "$paused100")"
# Resumed: the miner walks on and the fuse burns again.
expect_state pause "$resume" paused=0
[ "$(state_value pause "$walked" fuseCountdown)" -lt "$(state_value pause "$paused100" fuseCountdown)" ] ||
  fail "pause: the fuse did not burn again after P"
[ "$(state_value pause "$walked" playerX)" != "$(state_value pause "$paused100" playerX)" ] ||
  fail "pause: the miner did not walk again after P"

# Every paused frame shows the same picture, and it is not the scene without the banner.
[ "$("$PNG_TOOL" diff "$WORK/paused1.png" "$WORK/paused100.png")" = 0 ] ||
  fail "pause: the paused frames differ"
# Above the banner's band (y 270 on) the paused frame is the scene as it stood.
expect_change_only_in paused1.png before.png 0 270 800 600 "banner"
# Resumed, the banner is gone: its lines (y 270 to 340) show the scene as before the pause (this
# level's floor shows nothing there that the five frames of walking could change).
read -r band _ < <("$PNG_TOOL" diff "$WORK/resumed.png" "$WORK/before.png" 0 270 800 340)
[ "$band" = 0 ] || fail "pause: the banner stayed after P ($band pixels differ)"

# Escape abandons a paused run: the menu is back (Down moves its selection, with its sound).
script escape <<'S'
hold 1
hold 1 RETURN
hold 3
hold 1 P
hold 5
hold 1 ESCAPE
hold 1
hold 1 DOWN
S
play escape
[ "$CODE" -eq 0 ] || fail "escape: exit code $CODE"
grep -q '^1[0-9] sound 19$' "$WORK/escape.out" ||
  fail "escape: no menu after Escape in a paused run: $(cat "$WORK/escape.out")"

# A P held from the run's first frame does not pause it.
script held <<'S'
hold 1
hold 1 RETURN P
hold 10 P
state
S
play held
expect_state held 12 paused=0
echo "run_pause: ok"
