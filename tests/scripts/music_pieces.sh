#!/usr/bin/env bash
# Which piece of music the game asks for, screen by screen: the menu theme on the menu, the
# instructions and in the editor; the level theme in a run, on its results panel and in the
# editor's play-test; the menu theme again after each. The runner plays no music, but the state
# line names the piece, and the sound lines are those of a game without music. The files are
# not needed: a data folder without music/ plays silently, and with damaged music files too.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script pieces <<'S'
hold 2
state
hold 1 RETURN
hold 1
state
hold 1 SPACE
hold 400
state
hold 1 RETURN
hold 2
state
hold 1 UP
hold 1
hold 1 UP
hold 1
hold 1 RETURN
hold 2
state
hold 1 ESCAPE
hold 2
state
hold 2 E
hold 2
state
hold 1 F5
hold 3
state
hold 1 ESCAPE
hold 2
state
hold 1 ESCAPE
hold 2
state
S
play pieces
[ "$CODE" -eq 0 ] || fail "pieces: exit code $CODE: $(cat "$WORK/pieces.err")"
states=($(grep ' state ' "$WORK/pieces.out" | awk '{print $1}'))
[ ${#states[@]} -eq 10 ] || fail "pieces: expected ten state lines, got ${#states[@]}"
expect_state pieces "${states[0]}" music=menu
expect_state pieces "${states[1]}" music=level
# The results panel shows once the end count has run out.
[ "$(state_value pieces "${states[2]}" endCounter)" -ge 60 ] || fail "the run had not ended"
expect_state pieces "${states[2]}" music=level
expect_state pieces "${states[3]}" music=menu
expect_state pieces "${states[4]}" music=menu  # the instructions
expect_state pieces "${states[5]}" music=menu
expect_state pieces "${states[6]}" music=menu  # the editor
expect_state pieces "${states[7]}" music=level  # its play-test
expect_state pieces "${states[8]}" music=menu  # back in the editor
expect_state pieces "${states[9]}" music=menu  # back on the menu
# The sound lines are the game's own, with no music among them.
grep -v ' state ' "$WORK/pieces.out" | grep -v '^end ' | grep -qv ' sound [0-9]*$' &&
  fail "pieces: a line other than sound lines: $(grep -v ' state \| sound ' "$WORK/pieces.out")"

# The same with the build's music beside the game, and with damaged music files: the same lines.
grep -v ' state ' "$WORK/pieces.out" >"$WORK/without.lines"
mkdir -p "$WORK/data/music"
cp "$BW_BUILD/music/menu.wav" "$BW_BUILD/music/level.wav" "$WORK/data/music/" ||
  fail "the build made no music"
play pieces
grep -v ' state ' "$WORK/pieces.out" | cmp -s - "$WORK/without.lines" ||
  fail "with music files the output differs"
printf 'RIFF' >"$WORK/data/music/menu.wav"
head -c 1000 "$BW_BUILD/music/level.wav" >"$WORK/data/music/level.wav"
play pieces
[ "$CODE" -eq 0 ] || fail "damaged music files: exit code $CODE"
grep -v ' state ' "$WORK/pieces.out" | cmp -s - "$WORK/without.lines" ||
  fail "with damaged music files the output differs"
echo "music_pieces: ok"
