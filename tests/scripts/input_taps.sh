#!/usr/bin/env bash
# A key pressed and let go between two frames (a tap shorter than a frame) acts once: in the menu
# Down moves one row and Return chooses, in a run Right moves the miner for one step and Space
# drops the keg, and on the results panel Space goes back to the menu. The tap is seen in the
# frame after it and in no other; the key never reads as held.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script taps <<'S'
hold 1
hold 1 tap:DOWN
hold 1
hold 1 tap:RETURN
state
hold 3
state
hold 1 tap:RIGHT
state
hold 1
state
hold 1 tap:SPACE
state
hold 1
state
hold 600
state
hold 1 tap:SPACE
hold 1
hold 1 DOWN
hold 1 ESCAPE
S
play taps
[ "$CODE" -eq 0 ] || fail "taps: exit code $CODE: $(cat "$WORK/taps.err")"
out="$WORK/taps.out"
sounds() { grep " sound $1\$" "$out" | awk '{print $1}' | tr '\n' ' '; }

# The menu: one move (and only one), then the second level (11 cells wide) is chosen.
[ "$(sounds 20)" = "4 " ] || fail "Return's tap: menuselect at frames $(sounds 20), not once at 4"
expect_state taps 4 levelSlot=1 width=11 carryingKeg=1
# The run: standing still before the tap; the tap walks him right for one step only: 0.2 less
# friction, then friction alone.
expect_state taps 7 velocityX=0
expect_state taps 8 velocityX=0.150000006
expect_state taps 9 velocityX=0.100000009
# Space's tap drops the keg once.
expect_state taps 10 carryingKeg=0
[ "$(sounds 18)" = "10 " ] || fail "Space's tap: drop.wav at frames $(sounds 18), not once at 10"
# The panel shows; Space's tap in frame 612 leaves it, and Down moves the menu again in 614.
expect_state taps 611 endCounter=60
[ "$(sounds 19)" = "2 614 " ] || fail "menumove at frames $(sounds 19), not at 2 (Down's tap) and 614"
# Escape ends the menu in the step of frame 615, before it is drawn.
grep -q "^end 614 exit 0\$" "$out" || fail "the game did not end where expected: $(tail -1 "$out")"
echo "pass"
