#!/usr/bin/env bash
# Folders named with spaces and letters outside ASCII work everywhere: a data folder "dätä Ordner"
# (pictures, sounds and levels read from it, the score file saved into its maps folder), a script
# "lösung 0.txt" and a screenshot folder "Bildschirm Fotos ü". Played by the headless runner on
# Linux and, under Wine, by the Windows build, whose narrow file calls would miss every one of
# these names. The run must be the same, byte for byte, as the run in a plain folder.
source "$(dirname "$0")/shell_lib.bash"

data="$WORK/dätä Ordner"
shots="$WORK/Bildschirm Fotos ü"
mkdir -p "$data" "$shots"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$BW_BUILD/maps" "$data/"
rm -f "$data"/maps/*.hsc
cp "$BW_BUILD/solutions/map0.script" "$WORK/lösung 0.txt"
printf '\nshot ende.png\n' >>"$WORK/lösung 0.txt"

# The same script in a plain folder is the reference.
plain="$WORK/plain"
mkdir -p "$plain/out"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$BW_BUILD/maps" "$plain/"
rm -f "$plain"/maps/*.hsc
"$HEADLESS" --data "$plain" --script "$WORK/lösung 0.txt" --out "$plain/out" >"$WORK/plain.out" \
  2>"$WORK/plain.err" || fail "the plain run ended with exit code $? ($(cat "$WORK/plain.err"))"

"$HEADLESS" --data "$data" --script "$WORK/lösung 0.txt" --out "$shots" >"$WORK/named.out" \
  2>"$WORK/named.err" || fail "the run in 'dätä Ordner' ended with exit code $? ($(cat "$WORK/named.err"))"
cmp -s "$WORK/plain.out" "$WORK/named.out" ||
  fail "the run in 'dätä Ordner' played differently: $(diff "$WORK/plain.out" "$WORK/named.out" | head -4)"
grep -q '^[0-9]* sound 17$' "$WORK/named.out" || fail "level 0 was not won"
[ -s "$data/maps/map0.hsc" ] || fail "no score file in 'dätä Ordner/maps'"
cmp -s "$plain/maps/map0.hsc" "$data/maps/map0.hsc" || fail "the score files differ"
cmp -s "$plain/out/ende.png" "$shots/ende.png" ||
  fail "the screenshot in 'Bildschirm Fotos ü' is not the plain run's (pictures not read?)"
[ -s "$shots/ende.png" ] || fail "no screenshot in 'Bildschirm Fotos ü'"
