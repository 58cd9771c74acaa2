#!/usr/bin/env bash
# Naming a custom level. F2 in the editor on slot 12 takes typed text (Shift for capitals,
# Backspace to erase) and Return keeps it in maps/map12.name; the menu's second page then shows
# the name where it showed "Custom level 12". A name file that is damaged or huge shows "Custom
# level 12" again, exactly as no name file does, and the game runs on. Slots 0 to 9 cannot be
# named, and Escape drops a name being typed.
source "$(dirname "$0")/editor_lib.bash"
make_data "$WORK/data"
maps="$WORK/data/maps"

open_editor
press F2              # slot 0: refused, nothing typed
press A
slot_up 12
save_square           # map12: no file yet, saved at once
press F2
for key in "LSHIFT C" R A T E R X BACK SPACE "LSHIFT R" U N; do
  # shellcheck disable=SC2086
  press $key
done
line shot typing.png
press RETURN
press F2              # typed, then dropped with Escape
press Q
press ESCAPE
hold 2
press ESCAPE          # leaves (no unsaved changes)
hold 2
play session
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/session.err")"
[ -f "$maps/map12.map" ] || fail "slot 12 was not saved"
[ "$(cat "$maps/map12.name")" = "Crater Run" ] || fail "map12.name holds '$(cat "$maps/map12.name")'"
[ ! -e "$maps/map0.name" ] || fail "slot 0 was named"
expect_screen typing.png editor

# The menu's second page, shown the same way for each name file.
script menu <<'END'
hold 2
hold 1 RIGHT
hold 2
shot page.png
END
page() {
  play menu
  [ "$CODE" -eq 0 ] || fail "$1: runner exit $CODE: $(cat "$WORK/menu.err")"
  mv "$WORK/page.png" "$WORK/$1.png"
}
page typed
rm "$maps/map12.name"
page none
printf 'Crater\001Run\n' >"$maps/map12.name"
page damaged
head -c 3000000 /dev/zero | tr '\0' 'A' >"$maps/map12.name"
page huge
printf 'Crater Run\r\n' >"$maps/map12.name"
page by_hand
differ() { [ "$("$PNG_TOOL" diff "$WORK/$1.png" "$WORK/$2.png")" != 0 ]; }
differ typed none || fail "the name does not show on the menu's second page"
differ damaged none && fail "a damaged name file shows otherwise than none"
differ huge none && fail "a huge name file shows otherwise than none"
differ by_hand typed && fail "the name written by hand shows otherwise than the typed one"
exit 0
