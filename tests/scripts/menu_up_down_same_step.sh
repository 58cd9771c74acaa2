#!/usr/bin/env bash
# Up and Down pressed in the same step both act: menumove plays twice in that step and the
# selection ends where it was (W and S are the other Up and Down keys).
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script both <<'S'
hold 1
hold 1 W S
hold 1
hold 1 SPACE
state
hold 1 ESCAPE
S
play both
expect_output both <<'E'
2 sound 19
2 sound 19
4 sound 20
end 5 exit 0
E
# Still row 0: Choose played the first level.
expect_state both 4 width=10 fuseSeconds=1
echo "pass"
