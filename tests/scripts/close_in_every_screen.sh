#!/usr/bin/env bash
# A close request ends the screen that is open, then the menu, and the program exits with code 0;
# the pass that notices it draws nothing.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script menu <<'S'
hold 2
close
hold 5 DOWN
S
play menu
# The step after the request still runs (Down plays its sound), but its frame is not drawn.
expect_output menu <<'E'
3 sound 19
end 2 exit 0
E

script run <<'S'
hold 1
hold 1 RETURN
hold 2
state
close
hold 5 RIGHT
S
play run
expect_output run <<'E'
2 sound 20
end 4 exit 0
E
expect_state run 4 width=10

script page <<'S'
hold 1
hold 1 UP
hold 1
hold 1 UP
hold 1
hold 1 RETURN
hold 2
shot page.png
close
hold 5
S
play page
expect_output page <<'E'
2 sound 19
4 sound 19
6 sound 20
8 shot page.png
end 8 exit 0
E
expect_screen page.png other

script editor <<'S'
hold 1
hold 2 E
shot editor.png
close
hold 5 E
S
play editor
expect_output editor <<'E'
3 shot editor.png
end 3 exit 0
E
expect_screen editor.png editor
echo "pass"
