#!/usr/bin/env bash
# The best run from the menu: a first-place win writes maps/map0.rpl, a lower win leaves it as it
# was, R on the level plays it to its end and comes back to the menu, and a key pressed during it
# ends it without acting in the menu. Nothing is written while a replay plays. What it shows is
# checked by pixels: the menu's hint "R: watch the best run" where a best run is kept, the replay's
# frames as --replay draws them, and the menu as it was once the replay is over.
source "$(dirname "$0")/replay_lib.bash"
built PNG_TOOL

data="$WORK/data"
fresh_data "$data"
solution="$SOLUTIONS/map0.script"
[ -f "$solution" ] || fail "level 0 has no solution script"
rpl="$data/maps/map0.rpl"
hsc="$data/maps/map0.hsc"

# The solution with its results panel dismissed, back at the menu on row 0.
back_to_menu() {
  cat "$1"
  printf 'hold 1 SPACE\nhold 2\n'
}

# 1. A win on an empty table takes first place and keeps its replay.
back_to_menu "$solution" >"$WORK/first.script"
run_headless first "$data" --script "$WORK/first.script"
[ "$(code_of first)" = 0 ] || fail "first win: exit code $(code_of first)"
grep -q ' highScorePlace=0 ' "$WORK/first.out" || fail "the first win did not take first place"
[ -s "$rpl" ] || fail "the first-place win wrote no replay"
cp "$rpl" "$WORK/first.rpl"
frames=$(od -An -tu4 -j24 -N4 "$rpl" | tr -d ' ')

# 2. A lower win (the table's best is out of reach) enters at place 2 and leaves the replay alone,
# even though its run (another clock, so another seed) differs.
python3 -c "import struct,sys; open(sys.argv[1],'wb').write(struct.pack('<10I', 99999999, *[0]*9))" \
  "$hsc"
sed 's/^clock .*/clock 4321/' "$solution" | back_to_menu /dev/stdin >"$WORK/lower.script"
run_headless lower "$data" --script "$WORK/lower.script"
[ "$(code_of lower)" = 0 ] || fail "lower win: exit code $(code_of lower)"
grep -q ' sound 17$' "$WORK/lower.out" || fail "the second run did not win"
grep -q ' highScorePlace=1 ' "$WORK/lower.out" || fail "the lower win did not take second place"
cmp -s "$rpl" "$WORK/first.rpl" || fail "a lower win replaced the replay of the best run"
cp "$hsc" "$WORK/before-replay.hsc"

# 3. R on Trial Run plays the replay to its end: the win sound in its last frame of play, the
# panel for 180 frames, then the menu, where Down moves the selection as ever. Then R again, and
# Down pressed while it plays: the replay ends there and Down does not move the selection.
cat >"$WORK/watch.script" <<S
hold 1
shot menu-hint.png
hold 1 R
hold 60
shot replay.png
hold $((frames + 100 - 61))
shot panel.png
hold 80
hold 1
hold 1
shot back.png
hold 1 DOWN
hold 1
hold 1 UP
hold 1
hold 1 R
hold 30
hold 1 DOWN
hold 3
hold 1 DOWN
hold 1
S
run_headless watch "$data" --script "$WORK/watch.script"
[ "$(code_of watch)" = 0 ] || fail "watching: exit code $(code_of watch)"
out="$WORK/watch.out"
# Frame 2's step presses R; the replay's first frame is frame 2, its last of play frame 1 + frames.
win=$((1 + frames))
grep -q "^$win sound 17\$" "$out" || fail "the replay did not win in its frame $frames ($(grep ' sound 17' "$out"))"
[ "$(grep -c ' sound 17$' "$out")" = 1 ] || fail "the win sound played more than once"
grep -q ' sound 20$' "$out" && fail "R chose the level as well"
# The menu is back after the panel: the first Down moves (and sounds), then Up.
down1=$((win + 180 + 3))
grep -q "^$down1 sound 19\$" "$out" || fail "the menu did not come back after the replay ($(grep ' sound 19' "$out" | head -3))"
# The second replay, ended by Down in its 31st frame: that Down does nothing; the next one moves.
stop=$((down1 + 2 + 2 + 30 + 1))
grep -q "^$stop sound 19\$" "$out" && fail "the Down that ended the replay moved the selection too"
grep -q "^$((stop + 4)) sound 19\$" "$out" || fail "Down after the replay did not move the selection"
# Of the second replay only its first 30 frames played: no second win, and no fail sound.
grep -q ' sound 16$' "$out" && fail "a replay played the fail sound"
cmp -s "$rpl" "$WORK/first.rpl" || fail "watching changed the replay file"
cmp -s "$hsc" "$WORK/before-replay.hsc" || fail "watching changed the score table"

# The pictures. The menu with the best run kept shows the hint, in the rectangle its text can
# colour and nowhere else: compared with the same menu frame once the replay file is set aside.
mv "$rpl" "$WORK/aside.rpl"
printf 'hold 1\nshot menu-no-hint.png\n' >"$WORK/no-hint.script"
run_headless no-hint "$data" --script "$WORK/no-hint.script"
mv "$WORK/aside.rpl" "$rpl"
[ "$(code_of no-hint)" = 0 ] || fail "the menu without a replay: exit code $(code_of no-hint)"
# shellcheck disable=SC2046
expect_change_only_in menu-hint.png menu-no-hint.png $(text_box 435 405 "R: watch the best run") \
  "hint \"R: watch the best run\""
# The replay that R started and its panel are the frames --replay draws of the same file (the
# watch's frame 62 is the replay's 61st, its frame frames + 101 the replay's 100th of the panel).
printf 'hold 61\nshot replay-61.png\nhold %d\nshot replay-panel.png\n' $((frames + 100 - 61)) \
  >"$WORK/alone.script"
run_headless alone "$data" --replay "$rpl" --script "$WORK/alone.script"
[ "$(code_of alone)" = 0 ] || fail "--replay: exit code $(code_of alone)"
same_picture() { [ "$("$PNG_TOOL" diff "$WORK/$1" "$WORK/$2")" = 0 ] || fail "$1 is not $2: $3"; }
same_picture replay.png replay-61.png "R does not play the replay as --replay does"
same_picture panel.png replay-panel.png "the replay's panel is not the one --replay shows"
[ "$("$PNG_TOOL" diff "$WORK/replay.png" "$WORK/panel.png")" -gt 0 ] ||
  fail "the panel is the replay's frame 61"
# Back at the menu, the frame is the one before R.
same_picture back.png menu-hint.png "the menu after the replay is not the menu before it"
echo "pass"
