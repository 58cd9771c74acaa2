#!/usr/bin/env bash
# The instructions ignore the key that chose them until every key of the page has been let go.
# On the first page Escape leaves, and Right, Down, Space, Return or either Control turns to the
# second page; there Left, Up or Escape turns back, and Space, Return or either Control leaves.
# Other keys do nothing. Each turn needs the keys let go again before the next acts.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

same() { [ "$("$PNG_TOOL" diff "$WORK/$1" "$WORK/$2")" = 0 ]; }

# Escape on the first page, after the choose key and other keys have been held there.
script ESCAPE <<S
hold 1
hold 1 UP
hold 1
hold 1 UP
hold 1
hold 4 RETURN
shot held.png
hold 1
hold 2 A
shot other.png
hold 1
hold 1 ESCAPE
shot back.png
hold 1
S
play ESCAPE
expect_output ESCAPE <<'E'
2 sound 19
4 sound 19
6 sound 20
9 shot held.png
12 shot other.png
14 shot back.png
end 15 exit 0
E
expect_screen held.png other
same held.png other.png || fail "a key that does nothing on the page changed it"
expect_screen back.png menu

# Each choose key turns to the second page and, pressed again, leaves from there.
for key in SPACE RETURN LCONTROL RCONTROL; do
  script $key <<S
hold 1
hold 1 UP
hold 1
hold 1 UP
hold 1
hold 4 RETURN
shot first.png
hold 1
hold 1 $key
shot second.png
hold 3 $key
shot still.png
hold 1
hold 1 $key
shot back.png
hold 1
S
  play $key
  expect_output $key <<'E'
2 sound 19
4 sound 19
6 sound 20
9 shot first.png
11 shot second.png
14 shot still.png
16 shot back.png
end 17 exit 0
E
  expect_screen second.png other
  same first.png second.png && fail "$key did not turn to the second page"
  same second.png still.png || fail "$key held turned the page again"
  expect_screen back.png menu
done

# The page keys: Right and Down forward, Left, Up and Escape back; the page stays open.
for pair in "RIGHT LEFT" "DOWN UP" "RIGHT ESCAPE"; do
  set -- $pair
  name="$1-$2"
  script "$name" <<S
hold 1
hold 1 UP
hold 1
hold 1 UP
hold 1
hold 1 RETURN
hold 1
shot first.png
hold 1 $1
hold 1
shot second.png
hold 1 $2
hold 1
shot again.png
S
  play "$name"
  [ "$CODE" -eq 0 ] || fail "$name: exit code $CODE"
  same first.png second.png && fail "$1 did not turn to the second page"
  same first.png again.png || fail "$2 did not turn back to the first page"
done
echo "pass"
