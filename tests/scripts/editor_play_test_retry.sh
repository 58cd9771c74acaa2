#!/usr/bin/env bash
# R plays a play-test again: the editor's map on screen, unsaved, from its spawn once more, and
# still no score file. Escape then leaves the run for the editor as ever.
source "$(dirname "$0")/editor_lib.bash"
make_data "$WORK/data"

open_editor
drag 200 200 216 200       # two barrels on the empty map, so it differs from every file
press F5
line state                 # the first play-test's first frame
hold 1 SPACE               # keg down at the spawn: nothing goes up
hold 500
line state                 # lost, on the results panel
hold 1 R
line state                 # the play-test again, in the frame of R
hold 20 RIGHT
line state
hold 1 ESCAPE
hold 3
play session
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/session.err")"
out="$WORK/session.out"
states() { grep ' state ' "$out" | sed -n "$1p"; }
has "$(states 2)" endCounter=60 "the first play-test's end"
has "$(states 2)" barrelTotal=3 "the first play-test's end"
# The run in the frame of R is the editor's map from its start: the spawn the first play-test
# started on, the keg in hand, the fuse in its first frame of five seconds, the two barrels.
for field in playerX playerY barrelTotal levelSlot; do
  value=$(states 1 | tr ' ' '\n' | sed -n "s/^$field=//p")
  has "$(states 3)" "$field=$value" "the play-test started again"
done
for pair in carryingKeg=1 fuseCountdown=299 score=0 endCounter=0 particles=0; do
  has "$(states 3)" "$pair" "the play-test started again"
done
retry_frame=$(states 3 | awk '{ print $1 }')
grep -q "^$retry_frame sound 20$" "$out" || fail "no choose sound as the play-test started again"
has "$(states 4)" endCounter=0 "the second play-test"
has "$(states 4)" carryingKeg=1 "the second play-test"
ls "$WORK/data/maps" | grep -q '\.hsc$' && fail "a play-test wrote a score file: $(ls "$WORK/data/maps")"
echo "pass"
