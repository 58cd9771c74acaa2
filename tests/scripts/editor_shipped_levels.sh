#!/usr/bin/env bash
# The shipped levels cannot be lost by a click. With the game's own levels and their pristine
# copies in shipped/: one click on the save square in a fresh editor only asks "Replace Trial
# Run?", and Escape keeps Trial Run's bytes; Enter replaces it (keeping it as map0.map.bak), and
# Ctrl+R then a confirmed save bring back the shipped file byte for byte. A custom slot holding a
# copy of a shipped level asks too; one holding the player's own level does not. The squares say
# what a click does while the cursor is on them.
source "$(dirname "$0")/editor_lib.bash"
[ -f "$BW_BUILD/shipped/map0.map" ] || fail "the build made no shipped/map0.map"
[ -w "$BW_BUILD/shipped/map0.map" ] && [ "$(id -u)" != 0 ] && fail "shipped/map0.map is writable"
shipped_data() {
  rm -rf "$WORK/data"
  mkdir -p "$WORK/data/maps" "$WORK/data/shipped"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$WORK/data/"
  cp "$BW_BUILD"/shipped/map?.map "$WORK/data/shipped/"
  cp "$BW_BUILD"/shipped/map?.map "$WORK/data/maps/"
  chmod u+w "$WORK/data/maps"/*
}
maps="$WORK/data/maps"
shipped="$BW_BUILD/shipped"

# 1. The one click of a level maker who has just opened the editor, answered with Escape.
shipped_data
script click <<'END'
hold 2
hold 3 E
hold 5
hold 3 mouse 8 592 lmb
shot asked.png
hold 3 ESCAPE
shot kept.png
hold 1
END
play click
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/click.err")"
cmp -s "$maps/map0.map" "$shipped/map0.map" || fail "one click and Escape changed Trial Run"
[ ! -e "$maps/map0.map.bak" ] || fail "a backup was made though nothing was saved"
expect_screen kept.png editor
# The question stands in red over the bar; Escape takes it away and leaves the editor open.
box() { pixel "$1" 400 556 | cut -d' ' -f1-3; }
red_box() { local r g b; read -r r g b <<<"$(box "$1")"; [ "$r" -gt 120 ] && [ "$g" -lt 40 ]; }
red_box asked.png || fail "no question on screen: $(box asked.png)"
red_box kept.png && fail "the question stayed after Escape"

# 2. Enter replaces Trial Run; Ctrl+R and a confirmed save bring the shipped bytes back.
shipped_data
SCRIPT=replace
: >"$WORK/replace.txt"
open_editor
hold 5
save_square
press RETURN
line shot replaced.png
hold 2
play replace
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/replace.err")"
cmp -s "$maps/map0.map.bak" "$shipped/map0.map" || fail "map0.map.bak is not Trial Run"
[ "$(map_cells "$maps/map0.map" | sort -u)" = 0 ] || fail "Enter did not save the empty map"

# In a later session: Ctrl+R, then a save (which asks again, as map0 is still a shipped slot).
SCRIPT=restore
: >"$WORK/restore.txt"
open_editor
hold 5
press LCONTROL R
line shot reloaded.png
save_square
press RETURN
hold 2
play restore
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/restore.err")"
cmp -s "$maps/map0.map" "$shipped/map0.map" || fail "Ctrl+R and a save did not restore Trial Run"
cmp -s "$(dirname "$maps")/shipped/map0.map" "$shipped/map0.map" || fail "the shipped copy changed"

# Between the two: the empty map was saved, so the reload shows Trial Run's walls where the
# empty map had floor (the brown ring of Trial Run's outer wall at cell (15, 12)).
[ "$(pixel replaced.png 248 200)" != "$(pixel reloaded.png 248 200)" ] ||
  fail "Ctrl+R did not load Trial Run"

# 3. Custom slots: a copy of Greed Kills in slot 12 asks; the player's own level in 13 does not.
shipped_data
cp "$shipped/map3.map" "$maps/map12.map"
write_map "$maps/map13.map" 12 8 2 2 40 4
cp "$maps/map13.map" "$WORK/own13.map"
SCRIPT=custom
: >"$WORK/custom.txt"
open_editor
slot_up 12
save_square
line shot asked12.png
hold 1 ESCAPE
hold 2
press RIGHT
save_square
line shot saved13.png
hold 181 mouse 8 592  # the word on the save shows three seconds; the hint waits for it
hold 1 mouse 8 592
line shot hover_save.png
hold 1 mouse 38 592
line shot hover_load.png
hold 1 mouse 300 300
line shot hover_none.png
hold 2
play custom
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/custom.err")"
cmp -s "$maps/map12.map" "$shipped/map3.map" || fail "the copy of Greed Kills in slot 12 was replaced"
red_box asked12.png || fail "a save over a copy of a shipped level did not ask"
cmp -s "$maps/map13.map" "$WORK/own13.map" && fail "slot 13 was not saved at once"
red_box saved13.png && fail "a save over the player's own level in slot 13 asked"
cmp -s "$maps/map13.map.bak" "$WORK/own13.map" || fail "slot 13's own level was not kept as .bak"
# The hover hint: a dark box just above the squares while the cursor is on one, none elsewhere.
# "Save to slot 13" makes a wider box than "Load slot 13".
dark() { local r g b; read -r r g b <<<"$(pixel "$1" "$2" 556 | cut -d' ' -f1-3)"; [ "$r" -lt 50 ] && [ "$g" -lt 50 ]; }
dark hover_save.png 4 || fail "no hint over the save square"
dark hover_load.png 4 || fail "no hint over the load square"
dark hover_none.png 4 && fail "a hint with the cursor on the map"
dark hover_save.png 160 || fail "the save square's hint is too short"
dark hover_load.png 160 && fail "the load square's hint is as long as the save square's"
exit 0
