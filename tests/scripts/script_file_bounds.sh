#!/usr/bin/env bash
# blastwick-headless reads its script only from a plain file of bounded size and line length: a
# device that never ends, a named pipe with no writer, a folder, a huge file or a huge line is
# refused at once with the file and the reason on standard error and exit code 2, and nothing runs.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' x >"$WORK/hugeline.txt"
{ echo 'hold 1'; head -c 5000 /dev/zero | tr '\0' ' '; echo 'hold 1'; } >"$WORK/longline.txt"
yes 'hold 1' | head -n 700000 >"$WORK/huge.txt"
mkdir "$WORK/folder"
# Windows has neither /dev/zero nor named pipes made by mkfifo: there those cases are left out.
posix=1
[ "${BW_PLATFORM:-}" = windows ] && posix=0
[ "$posix" = 1 ] && { mkfifo "$WORK/pipe" 2>/dev/null || posix=0; }

# case|script path|part of the reason
cases=$(cat <<T
no file|$WORK/missing.txt|no such file
a folder|$WORK/folder|it is a folder
a device without end|/dev/zero|not a plain file
a named pipe|$WORK/pipe|not a plain file
a 10 MB line|$WORK/hugeline.txt|larger than 4 MB
a file of 700000 lines|$WORK/huge.txt|larger than 4 MB
a line of 5000 blanks|$WORK/longline.txt|line 2: longer than 4096 characters
T
)
while IFS='|' read -r name path reason; do
  if [ "$posix" = 0 ] && { [ "$name" = "a named pipe" ] || [ "$path" = /dev/zero ]; }; then
    echo "note: no device or named pipe here, '$name' is left out"
    continue
  fi
  CODE=0
  timeout -s KILL 20 "$HEADLESS" --data "$WORK/data" --script "$path" --out "$WORK" \
    >"$WORK/run.out" 2>"$WORK/run.err" || CODE=$?
  [ "$CODE" -eq 137 ] && fail "$name: the runner hung"
  [ "$CODE" -eq 2 ] || fail "$name: exit code $CODE, not 2: $(head -c 300 "$WORK/run.err")"
  [ ! -s "$WORK/run.out" ] || fail "$name: the program ran: $(head -c 300 "$WORK/run.out")"
  [ "$(wc -l <"$WORK/run.err")" -eq 1 ] || fail "$name: not one line: $(head -c 300 "$WORK/run.err")"
  grep -qF -- "$reason" "$WORK/run.err" || fail "$name: reason lacks \"$reason\": $(cat "$WORK/run.err")"
  case $reason in
  line*) ;;
  *) grep -qF "cannot read script $path: " "$WORK/run.err" || fail "$name: $path not named: $(cat "$WORK/run.err")" ;;
  esac
done <<<"$cases"

# The bounds leave room for any real script: a line of 4096 characters and a file just under the
# size limit still play.
{ printf 'hold 1%4090s\n' ''; yes 'hold 1' | head -n 500000; } >"$WORK/big.txt"
[ "$(head -n 1 "$WORK/big.txt" | tr -d '\n' | wc -c)" -eq 4096 ] || fail "the long line is not 4096 long"
CODE=0
"$HEADLESS" --data "$WORK/data" --script "$WORK/big.txt" --out "$WORK" --max-frames 5 \
  >"$WORK/big.out" 2>"$WORK/big.err" || CODE=$?
[ "$CODE" -eq 0 ] && grep -q '^end 5 exit 0$' "$WORK/big.out" ||
  fail "a large good script: exit $CODE: $(tail -c 300 "$WORK/big.out" "$WORK/big.err")"
echo pass
