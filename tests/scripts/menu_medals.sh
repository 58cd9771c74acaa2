#!/usr/bin/env bash
# Progress on the level list, from a table of high-score files: no file shows nothing, a win below
# the level's silver threshold a bronze medal, one at silver a silver medal, one at gold a gold
# medal, and a custom level's win only the green tick, whatever its score. With no score kept the
# menu's first page is pixel for pixel the page drawn without any medal picture at all.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

# hsc SLOT SCORE: a table whose best entry is SCORE.
hsc() {
  python3 -c "import struct,sys; open(sys.argv[1],'wb').write(struct.pack('<10I', int(sys.argv[2]), *[0]*9))" \
    "$WORK/data/maps/map$1.hsc" "$2"
}

script menu <<'S'
hold 2
shot menu.png
hold 1 RIGHT
hold 1
shot custom.png
S

# 1. No score kept: the same picture with and without the medal pictures in the data.
play menu
[ "$CODE" -eq 0 ] || fail "menu: exit code $CODE"
cp "$WORK/menu.png" "$WORK/plain.png"
mkdir -p "$WORK/hidden"
mv "$WORK/data/graphics/"medal_*.png "$WORK/data/graphics/won.png" "$WORK/hidden/" ||
  fail "the build made no medal pictures"
play menu
[ "$("$PNG_TOOL" diff "$WORK/plain.png" "$WORK/menu.png")" = 0 ] ||
  fail "with no score kept, the menu differs from the menu without medals"
mv "$WORK/hidden/"* "$WORK/data/graphics/"

# 2. The table. Rows 0 to 6 show with row 0 selected, row N's box at y = 150 + 70 N; the medal's
# disc lies at (386, top + 32), the tick's stroke at (394, top + 24).
write_map "$WORK/data/maps/map12.map" 12 8 2 2 50 3
hsc 1 100      # a win, below Multiplicity's silver: bronze
hsc 2 7000     # The Explododome at its silver threshold
hsc 3 10400    # Greed Kills at its gold threshold
hsc 4 5839     # Maze Mines just under its gold: silver
hsc 12 99999999  # a custom level: a tick, never a medal
play menu
[ "$CODE" -eq 0 ] || fail "menu with scores: exit code $CODE"

disc() { pixel menu.png 386 $((150 + 70 * $1 + 32)); }
bronze="217 160 102 255" silver="203 219 252 255" gold="251 242 54 255"
[ "$(disc 0)" = "$(pixel plain.png 386 182)" ] || fail "Trial Run, never won, shows a medal: $(disc 0)"
[ "$(disc 1)" = "$bronze" ] || fail "row 1: no bronze medal ($(disc 1))"
[ "$(disc 2)" = "$silver" ] || fail "row 2: no silver medal ($(disc 2))"
[ "$(disc 3)" = "$gold" ] || fail "row 3: no gold medal ($(disc 3))"
[ "$(disc 4)" = "$silver" ] || fail "row 4: no silver medal ($(disc 4))"
[ "$(disc 5)" = "$(pixel plain.png 386 $((150 + 350 + 32)))" ] || fail "row 5 shows a medal"
# Outside the medals' squares the rows are as they were.
convert "$WORK/menu.png" -crop 360x600+0+0 +repage "PNG32:$WORK/menu_left.png" &&
  convert "$WORK/plain.png" -crop 360x600+0+0 +repage "PNG32:$WORK/plain_left.png" ||
  fail "cannot crop"
[ "$("$PNG_TOOL" diff "$WORK/plain_left.png" "$WORK/menu_left.png")" = 0 ] ||
  fail "the medals changed the rows beside them"

# The custom page: the selected custom level (slot 12) in the third box.
tick=$(pixel custom.png 394 $((150 + 24)))
[ "$tick" = "106 190 48 255" ] || fail "the won custom level shows no tick ($tick)"
for colour in "$bronze" "$silver" "$gold"; do
  [ "$(pixel custom.png 386 182)" != "$colour" ] || fail "the custom level shows a medal"
done
echo "menu_medals: ok"
