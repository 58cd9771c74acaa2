#!/bin/bash
# The level converter as a level author uses it: text -> map file -> text gives the same text, the
# map file has the game's layout, and malformed input is refused with the line and a non-zero exit.
# shellcheck source=test_lib.bash
source "$(dirname "$0")/test_lib.bash"
built LEVELCONV
fixture="$BW_SOURCE/tests/level/fixtures/every_tile.txt"
[ -d "$BW_BUILD/maps" ] || fail "the build made no maps folder"

"$LEVELCONV" "$fixture" "$WORK/level.map" || fail "text -> map refused the fixture"
[ "$(stat -c %s "$WORK/level.map")" = 84 ] || fail "a 12 x 6 level must give 84 bytes"
header=$(od -An -tu1 -N12 "$WORK/level.map" | tr -s ' ')
[ "$header" = " 12 6 2 3 0 0 0 0 75 5 0 0" ] || fail "header bytes are '$header'"
"$LEVELCONV" "$WORK/level.map" "$WORK/level.txt" || fail "map -> text refused its own map"
cmp -s "$fixture" "$WORK/level.txt" || fail "round trip changed the text: $(diff "$fixture" "$WORK/level.txt")"

# Malformed text: exit 1, a message naming file and line, and no output file.
expect_refusal() {  # name, text, expected message part
  printf '%b' "$2" > "$WORK/$1.txt"
  "$LEVELCONV" "$WORK/$1.txt" "$WORK/$1.map" 2> "$WORK/err"
  rc=$?
  [ $rc = 1 ] || fail "$1: exit code $rc, expected 1"
  grep -qF "$WORK/$1.txt:$3" "$WORK/err" || fail "$1: message was '$(cat "$WORK/err")'"
  [ ! -e "$WORK/$1.map" ] || fail "$1: an output file was written"
}
expect_refusal unknown "size 3 1\nspawn 0 0\ngoal 75\nfuse 5\n.x.\n" "5: column 2: 'x'"
expect_refusal short_row "size 3 2\nspawn 0 0\ngoal 75\nfuse 5\n...\n..\n" "6: the size gives rows of 3"
expect_refusal bad_header "size 3 1\nspawn 0\ngoal 75\nfuse 5\n...\n" "2: expected"

# A map holding a value that is no tile cannot become text.
printf '\002\001\000\000\000\000\000\000\113\005\000\000\001\014' > "$WORK/odd.map"
"$LEVELCONV" "$WORK/odd.map" "$WORK/odd.txt" 2> "$WORK/err" && fail "a cell value of 12 was written as text"
grep -qF "cell (1, 0) holds 12" "$WORK/err" || fail "odd.map: message was '$(cat "$WORK/err")'"

"$LEVELCONV" only-one-argument 2> /dev/null
[ $? = 2 ] || fail "a wrong command line must exit 2"
echo "level converter: ok"
