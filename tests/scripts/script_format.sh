#!/usr/bin/env bash
# blastwick-headless refuses a bad script before the program starts: each bad line is named with
# its number and reason on standard error, nothing runs, and the exit code is 2.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

# where|line|part of the reason. "after" lines stand at line 5, behind a hold; "start" lines at
# line 4, before the first hold.
cases=$(cat <<'T'
after|jump 3|unknown directive 'jump'
after|HOLD 1|unknown directive 'HOLD'
after|hold|needs a frame count
after|hold x|bad number 'x'
after|hold 0|at least one frame
after|hold -1|bad number '-1'
after|hold 1.5|bad number '1.5'
after|hold +2|bad number '+2'
after|hold 4294967296|bad number
after|hold 2 FOO|unknown key 'FOO'
after|hold 2 LEFT mouse 5|mouse needs X and Y
after|hold 2 mouse 5 y|bad number 'y'
after|hold 2 mouse 40000 0|bad number '40000'
after|clock|clock needs
after|clock -5|bad number '-5'
after|clock 4294967296|bad number
after|clock 12ms|bad number '12ms'
after|clock 5 6|unexpected '6'
after|shot|shot needs a file name
after|shot a.bmp|bad shot name
after|shot .png|bad shot name
after|shot ../a.png|bad shot name
after|shot sub/a.png|bad shot name
after|shot sub\a.png|bad shot name
after|shot a..png|bad shot name
after|shot a.png b.png|unexpected 'b.png'
after|state now|unexpected 'now'
after|close 1|unexpected '1'
start|shot a.png|before the first hold
start|state|before the first hold
start|bogus|unknown directive
T
)

n=0
while IFS='|' read -r where line reason; do
  n=$((n + 1))
  if [ "$where" = start ]; then
    printf '# bad line %d\n\nclock 5\n%s\nhold 1\n' "$n" "$line" >"$WORK/bad.txt"
    at=4
  else
    printf '# bad line %d\n\nclock 5\nhold 1\n%s\nhold 1\n' "$n" "$line" >"$WORK/bad.txt"
    at=5
  fi
  play bad
  [ "$CODE" -eq 2 ] || fail "'$line': exit code $CODE, not 2"
  [ ! -s "$WORK/bad.out" ] || fail "'$line': the program ran: $(cat "$WORK/bad.out")"
  [ "$(wc -l <"$WORK/bad.err")" -eq 1 ] || fail "'$line': not one error line: $(cat "$WORK/bad.err")"
  grep -q "^line $at: " "$WORK/bad.err" || fail "'$line': not refused as line $at: $(cat "$WORK/bad.err")"
  grep -qF -- "$reason" "$WORK/bad.err" || fail "'$line': reason lacks \"$reason\": $(cat "$WORK/bad.err")"
done <<<"$cases"

# Raw bytes of a bad line reach the terminal escaped: an ESC starts no control sequence there, and a
# NUL does not end the message early.
printf 'hold 1\nhold 1 K\033[2JE\000Y\200\n' >"$WORK/raw.txt"
play raw
[ "$CODE" -eq 2 ] || fail "raw bytes: exit code $CODE"
grep -qF "line 2: unknown key 'K\\x1b[2JE\\x00Y\\x80'" "$WORK/raw.err" ||
  fail "raw bytes: $(od -c "$WORK/raw.err")"
[ "$(LC_ALL=C tr -d '\n\040-\176' <"$WORK/raw.err" | wc -c)" -eq 0 ] ||
  fail "raw bytes reached the terminal: $(od -c "$WORK/raw.err")"

# Every bad line of a script is named, not only the first.
printf 'hold 1\nhold 0\nstate\nfly\n' >"$WORK/two.txt"
play two
[ "$CODE" -eq 2 ] || fail "two bad lines: exit code $CODE"
[ "$(grep -c '^line ' "$WORK/two.err")" -eq 2 ] && grep -q '^line 2: ' "$WORK/two.err" &&
  grep -q '^line 4: ' "$WORK/two.err" || fail "two bad lines: $(cat "$WORK/two.err")"

# What is allowed: Windows line ends, tabs, indented comments, negative cursor positions, keys and
# buttons in any order, clock and close before the first hold.
printf 'clock 7\r\n  # a comment\r\nhold\t2 mouse -5 -16 LSHIFT lmb A rmb\r\n\r\nhold 1 NUMPAD3 OEM_7 F12 9\r\nstate\r\n' \
  >"$WORK/good.txt"
play good
[ "$CODE" -eq 0 ] || fail "a good script was refused: $(cat "$WORK/good.err")"
grep -q '^3 state ' "$WORK/good.out" && tail -n 1 "$WORK/good.out" | grep -qx 'end 3 exit 0' ||
  fail "the good script did not run to its end: $(cat "$WORK/good.out" "$WORK/good.err")"

# A bad command line is refused the same way.
for args in "--data $WORK/data" "--script $WORK/good.txt" "--data $WORK/data --script $WORK/good.txt --max-frames -1" \
  "--data $WORK/data --script $WORK/good.txt --fast" "--data $WORK/data --script $WORK/missing.txt"; do
  CODE=0
  # shellcheck disable=SC2086
  "$HEADLESS" $args >"$WORK/args.out" 2>"$WORK/args.err" || CODE=$?
  [ "$CODE" -eq 2 ] && [ -s "$WORK/args.err" ] && [ ! -s "$WORK/args.out" ] ||
    fail "command line '$args': exit code $CODE, stderr '$(cat "$WORK/args.err")'"
done
echo "pass"
