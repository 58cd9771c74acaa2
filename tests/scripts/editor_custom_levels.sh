#!/usr/bin/env bash
# Levels made in the editor, played from the menu. A level saved to slot 12 shows on the menu's
# second page (Right), is chosen there, won, and its own score file maps/map12.hsc is written.
# A level saved over slot 3 shows its new fuse and goal in the menu at once: the menu frame after
# the editor equals, pixel for pixel, the frame of a fresh start on the same files. Without any
# custom level, Left and Right do nothing in the menu.
source "$(dirname "$0")/editor_lib.bash"
make_data "$WORK/data"
maps="$WORK/data/maps"

# No custom level yet: Right leaves the menu as it is.
SCRIPT=plain
: >"$WORK/plain.txt"
hold 1
line shot before.png
press RIGHT
line shot after.png
play plain
[ "$("$PNG_TOOL" diff "$WORK/before.png" "$WORK/after.png")" = 0 ] ||
  fail "Right changed the menu without a custom level"

SCRIPT=edit
: >"$WORK/edit.txt"
open_editor
slot_up 3
hold 80 DOWN          # goal 0
hold 5 SUBTRACT       # fuse 1
hold 1
save_square           # map3, over the third level: asks first
press RETURN
slot_up 9
save_square           # map12, a custom level
hold 1 ESCAPE
hold 2
press DOWN
press DOWN
press DOWN
line shot row3.png    # "Greed Kills" with the saved fuse and goal
press UP
press UP
press UP
press RIGHT
line shot custom.png
press RETURN
line state            # the run of slot 12
hold 1 SPACE          # the keg down at once
hold 60 RIGHT         # and clear of it
hold 300
line state            # over: won
press SPACE
line shot back.png
play edit
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/edit.err")"

run_state=$(grep ' state ' "$WORK/edit.out" | sed -n 1p)
end_state=$(grep ' state ' "$WORK/edit.out" | sed -n 2p)
has "$run_state" levelSlot=12 "the custom run"
has "$run_state" goalPercent=0 "the custom run"
has "$run_state" fuseSeconds=1 "the custom run"
has "$end_state" endCounter=60 "the custom run's end"
grep -q ' sound 17$' "$WORK/edit.out" || fail "the custom level was not won"
[ -f "$maps/map12.hsc" ] || fail "no score file for slot 12: $(ls "$maps")"
score=$(echo "$end_state" | tr ' ' '\n' | sed -n 's/^score=//p')
[ "$(od -An -tu4 -N4 "$maps/map12.hsc" | tr -d ' ')" = "$score" ] ||
  fail "map12.hsc does not hold the won score $score"
ls "$maps" | grep '\.hsc$' | grep -vq '^map12\.hsc$' && fail "other score files: $(ls "$maps")"
expect_screen custom.png menu
expect_screen back.png menu

# A fresh start on the same files: row 3 looks exactly as it did right after the editor, and the
# custom page leads to slot 12 again.
SCRIPT=fresh
: >"$WORK/fresh.txt"
hold 1
press DOWN
press DOWN
press DOWN
line shot row3_fresh.png
press LEFT
press RETURN
line state
hold 1 ESCAPE
hold 2
play fresh
[ "$("$PNG_TOOL" diff "$WORK/row3.png" "$WORK/row3_fresh.png")" = 0 ] ||
  fail "after the editor the menu did not show the saved fuse and goal of level 3"
has "$(grep ' state ' "$WORK/fresh.out")" levelSlot=12 "the custom run after a restart"
echo "pass"
