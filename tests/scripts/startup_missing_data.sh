#!/usr/bin/env bash
# A game without its pictures or font refuses to start: a line on standard error names the file
# and the folder searched, the exit code is 4, and not one frame is played.
source "$(dirname "$0")/shell_lib.bash"

printf 'hold 30 RETURN\nhold 30\nshot never.png\n' >"$WORK/go.txt"

# name|how the data folder is damaged|file the message names
cases=$(cat <<'T'
no graphics folder|rm -r "$d/graphics"|graphics/title.png
no font picture|rm "$d/graphics/font.png"|graphics/font.png
font picture not a picture|echo broken >"$d/graphics/font.png"|graphics/font.png
font picture cut short|head -c 100 "$BW_BUILD/graphics/font.png" >"$d/graphics/font.png"|graphics/font.png
no font widths|rm "$d/graphics/font.dat"|graphics/font.dat
empty font widths|: >"$d/graphics/font.dat"|graphics/font.dat
a sprite unreadable|chmod 000 "$d/graphics/gold.png"|graphics/gold.png
T
)
while IFS='|' read -r name damage file; do
  d="$WORK/data"
  rm -rf "$d"
  make_data "$d"
  eval "$damage"
  if [ "$name" = "a sprite unreadable" ] && [ -r "$d/graphics/gold.png" ]; then continue; fi  # root
  play go
  [ "$CODE" -eq 4 ] || fail "$name: exit code $CODE, not 4: $(cat "$WORK/go.err")"
  [ "$(cat "$WORK/go.out")" = "end 0 exit 4" ] || fail "$name: the program ran: $(cat "$WORK/go.out")"
  [ "$(wc -l <"$WORK/go.err")" -eq 1 ] || fail "$name: not one line on stderr: $(cat "$WORK/go.err")"
  # Windows names the file with its own separator.
  [ "${BW_PLATFORM:-}" = windows ] && file=${file//\//\\}
  grep -qF "$file" "$WORK/go.err" || fail "$name: $file not named: $(cat "$WORK/go.err")"
  grep -qF "looked for its data in $d." "$WORK/go.err" ||
    fail "$name: the folder is not named: $(cat "$WORK/go.err")"
  [ ! -e "$WORK/never.png" ] || fail "$name: a frame was shot"
done <<<"$cases"

# A data folder that does not exist at all.
CODE=0
"$HEADLESS" --data "$WORK/nonexistent" --script "$WORK/go.txt" --out "$WORK" >"$WORK/none.out" \
  2>"$WORK/none.err" || CODE=$?
[ "$CODE" -eq 4 ] && [ "$(cat "$WORK/none.out")" = "end 0 exit 4" ] &&
  grep -qF "looked for its data in $WORK/nonexistent." "$WORK/none.err" ||
  fail "--data of a missing folder: exit $CODE, $(cat "$WORK/none.out" "$WORK/none.err")"

# The game itself, copied without a usable font: it says so before it opens a window, even where
# no message box can be shown (no display here).
game="$WORK/game"
mkdir -p "$game"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$game/"
rm "$game/graphics/font.png"
if [ "${BW_PLATFORM:-}" = windows ]; then
  # The Windows game needs its DLLs beside it, runs under the emulator, and names its folder and
  # files the Windows way.
  cp "$BW_BUILD/blastwick.exe" "$BW_BUILD"/*.dll "$game/"
  start_game=(${BW_EMULATOR:-} "$game/blastwick.exe")
  font_file='graphics\font.png'
  game_folder=$(winepath -w "$game")
else
  cp "$BW_BUILD/blastwick" "$game/"
  start_game=("$game/blastwick")
  font_file=graphics/font.png
  game_folder=$game
fi
CODE=0
env -u DISPLAY -u WAYLAND_DISPLAY "${start_game[@]}" >"$WORK/game.out" 2>"$WORK/game.err" || CODE=$?
[ "$CODE" -eq 4 ] || fail "the game: exit code $CODE, not 4: $(cat "$WORK/game.err")"
grep -qF "$font_file" "$WORK/game.err" && grep -qF "looked for its data in $game_folder." "$WORK/game.err" ||
  fail "the game: $(cat "$WORK/game.err")"
echo "pass"
