#!/usr/bin/env bash
# Choosing "Exit Game" ends the program at once, without drawing another frame and without
# looking at E in that step.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script exit <<'S'
hold 2
hold 1 UP
hold 2
shot last.png
hold 1 RETURN E
hold 5 E
S
play exit
expect_output exit <<'E'
3 sound 19
5 shot last.png
6 sound 20
end 5 exit 0
E
expect_screen last.png menu
echo "pass"
