#!/usr/bin/env bash
# Leaving a level run, the editor or the instructions with Escape and keeping Escape held does not
# end the menu; letting go and pressing Escape again does.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

# A level run.
script run <<'S'
hold 1
hold 1 RETURN
hold 3 ESCAPE
shot back.png
hold 1
hold 1 ESCAPE
hold 3
S
play run
expect_output run <<'E'
2 sound 20
5 shot back.png
end 6 exit 0
E
expect_screen back.png menu

# The editor.
script editor <<'S'
hold 1
hold 1 E
shot inside.png
hold 3 ESCAPE
shot back.png
hold 1
hold 1 ESCAPE
hold 3
S
play editor
expect_output editor <<'E'
2 shot inside.png
5 shot back.png
end 6 exit 0
E
expect_screen inside.png editor
expect_screen back.png menu

# The instructions page (row 10, two rows up from the first).
script page <<'S'
hold 1
hold 1 UP
hold 1
hold 1 UP
hold 1
hold 1 RETURN
hold 1
hold 3 ESCAPE
shot back.png
hold 1
hold 1 ESCAPE
hold 3
S
play page
expect_output page <<'E'
2 sound 19
4 sound 19
6 sound 20
10 shot back.png
end 11 exit 0
E
expect_screen back.png menu
echo "pass"
