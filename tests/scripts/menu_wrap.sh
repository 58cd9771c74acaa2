#!/usr/bin/env bash
# The selection wraps: Up on the first row selects "Exit Game", Down on the last row selects the
# first level again. The row reached is told by what Choose does there.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

# Up from row 0 lands on "Exit Game": choosing it ends the program without another frame.
script up <<'S'
hold 1
hold 1 UP
hold 1
hold 1 RETURN
hold 3
S
play up
expect_output up <<'E'
2 sound 19
4 sound 20
end 3 exit 0
E

# Up then Down comes back to row 0: choosing plays the first level, whose header the state shows
# (level N is 10 + N cells wide with fuse N + 1).
script down <<'S'
hold 1
hold 1 UP
hold 1
hold 1 DOWN
hold 1
hold 1 RETURN
state
hold 1 ESCAPE
S
play down
expect_output down <<'E'
2 sound 19
4 sound 19
6 sound 20
end 7 exit 0
E
expect_state down 6 width=10 fuseSeconds=1 goalPercent=0
echo "pass"
