#!/usr/bin/env bash
# The instructions page ignores the key that chose it until every exit key has been let go; then
# any one of Space, Return, either Control or Escape leaves it. Other keys do nothing there.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

for key in SPACE RETURN LCONTROL RCONTROL ESCAPE; do
  script $key <<S
hold 1
hold 1 UP
hold 1
hold 1 UP
hold 1
hold 4 RETURN
shot held.png
hold 1
hold 2 A DOWN UP
shot other.png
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
9 shot held.png
12 shot other.png
14 shot back.png
end 15 exit 0
E
  expect_screen held.png other
  expect_screen other.png other
  expect_screen back.png menu
done
echo "pass"
