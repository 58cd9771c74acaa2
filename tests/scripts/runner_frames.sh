#!/usr/bin/env bash
# The runner's timing: a directive acts at the end of the last frame of the hold before it; clock
# and close before the first hold act at the start; the script running out or --max-frames raises
# the close request; the last line counts the frames presented; shots land in --out as 800 x 600
# pictures, and a shot that cannot be written makes the runner fail.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script timing <<'S'
hold 3
state
shot a.png
hold 2
hold 1 DOWN
state
S
play timing
expect_output timing <<'E'
3 shot a.png
6 sound 19
end 6 exit 0
E
grep -q '^3 state playerX=' "$WORK/timing.out" && grep -q '^6 state ' "$WORK/timing.out" ||
  fail "state lines at the wrong frames: $(cat "$WORK/timing.out")"
pixel a.png 799 599 >/dev/null
"$PNG_TOOL" pixel "$WORK/a.png" 800 0 >/dev/null 2>&1 && fail "the shot is wider than 800 pixels"

play timing --max-frames 4
expect_output timing <<'E'
3 shot a.png
end 4 exit 0
E

# At the frame budget the player lets go of everything: the Down due in the step after frame 5
# is not seen.
play timing --max-frames 5
expect_output timing <<'E'
3 shot a.png
end 5 exit 0
E

# Close at the start: the menu ends in its first step, nothing is drawn.
script closed <<'S'
close
hold 10
S
play closed
expect_output closed <<'E'
end 0 exit 0
E

# An empty script closes at once as well.
script empty </dev/null
play empty
expect_output empty <<'E'
end 0 exit 0
E

# A shot into a folder that does not exist: the run goes on to its end, the runner fails, and its
# last line names the code it ends with.
script lost <<'S'
hold 1
shot lost.png
S
CODE=0
"$HEADLESS" --data "$WORK/data" --script "$WORK/lost.txt" --out "$WORK/no/such/folder" \
  >"$WORK/lost.out" 2>"$WORK/lost.err" || CODE=$?
[ "$CODE" -eq 3 ] || fail "unwritable shot: exit code $CODE, not 3"
grep -q 'lost.png' "$WORK/lost.err" || fail "unwritable shot: no reason on stderr"
tail -n 1 "$WORK/lost.out" | grep -qx 'end 1 exit 3' || fail "unwritable shot: $(cat "$WORK/lost.out")"
echo "pass"
