#!/usr/bin/env bash
# Keys held while the program starts do nothing in the menu until they have been let go and
# pressed again: Up, Down and Choose are latched, and so is Escape.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script start <<'S'
# Held from the very start: no move, no choice, no end.
hold 4 DOWN UP RETURN ESCAPE
hold 1
# Pressed again after a release: Down moves the selection and plays menumove.
hold 1 DOWN
hold 2
# Escape now ends the menu in the step of frame 9, before that frame is drawn.
hold 1 ESCAPE
hold 5
S
play start
expect_output start <<'E'
6 sound 19
end 8 exit 0
E
echo "pass"
