#!/usr/bin/env bash
# Trial Run teaches while it is played, until it has been won once: in a first run a line shows at
# the top of the screen (one at the start, another once the keg is down), and nothing else of the
# frame changes. Once the level has been won the same run shows no line; neither do its replay nor
# the demo, even with the table emptied again. The dropped keg shows keg.png in its cell.
source "$(dirname "$0")/replay_lib.bash"
built PNG_TOOL

solution="$SOLUTIONS/map0.script"
[ -f "$solution" ] || fail "level 0 has no solution script"
menu_frames=$(frames_before_run "$solution")


# Where the keg goes down in the solution's run.
data="$WORK/data"
fresh_data "$data"
every_frame "$solution" >"$WORK/probe.script"
run_headless probe "$data" --script "$WORK/probe.script"
drop=$(awk -v m="$menu_frames" '$2 == "state" && $1 > m && / carryingKeg=0 / { print $1 - m; exit }' "$WORK/probe.out")
[ -n "$drop" ] || fail "the solution never drops the keg"
start=30 after=$((drop + 10))
shots() {
  echo "$((menu_frames + start)) $1-start.png $((menu_frames + after)) $1-after.png" \
    "$((menu_frames + drop + 40)) $1-keg.png"
}

# A first run, then the same run once the level has been won.
for run in first won; do
  [ $run = first ] && rm -f "$data"/maps/*.hsc "$data"/maps/*.rpl
  with_shots "$solution" $(shots $run) >"$WORK/$run.script"
  run_headless $run "$data" --script "$WORK/$run.script"
  [ "$(code_of $run)" = 0 ] || fail "$run: exit code $(code_of $run)"
  grep -q ' sound 17$' "$WORK/$run.out" || fail "$run: the solution did not win"
done
[ -s "$data/maps/map0.rpl" ] || fail "the first win kept no replay"

# The line lies in the band at the top (y below 50); below it the frames are the same.
for moment in start after; do
  expect_change_only_in "first-$moment.png" "won-$moment.png" 0 0 800 50 "hint at $moment"
done
read -r band _ < <("$PNG_TOOL" diff "$WORK/first-start.png" "$WORK/first-after.png" 0 0 800 50)
[ "$band" -gt 0 ] || fail "the hint after the drop is the one of the start"

# The keg lies in the cell the miner stood on as he dropped it, drawn from keg.png at the run's
# zoom: its pale label at picture pixel (8, 9), its red paint at (4, 11).
stood=$(grep "^$((menu_frames + drop - 1)) state " "$WORK/probe.out")
value() { echo "$stood" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
read -r kx ky < <(awk -v x="$(value playerX)" -v y="$(value playerY)" -v z="$(value zoom)" -v u=8 -v v=9 '
  BEGIN { c = int(x / 16); r = int(y / 16)
          printf "%d %d\n", int(400 + z * (16 * c + u + 0.5 - 400)), int(300 + z * (16 * r + v + 0.5 - 300)) }')
read -r rx ry < <(awk -v x="$(value playerX)" -v y="$(value playerY)" -v z="$(value zoom)" -v u=4 -v v=11 '
  BEGIN { c = int(x / 16); r = int(y / 16)
          printf "%d %d\n", int(400 + z * (16 * c + u + 0.5 - 400)), int(300 + z * (16 * r + v + 0.5 - 300)) }')
[ "$(pixel won-keg.png "$kx" "$ky")" = "203 219 252 255" ] ||
  fail "no keg label at ($kx, $ky): $(pixel won-keg.png "$kx" "$ky")"
[ "$(pixel won-keg.png "$rx" "$ry")" = "172 50 50 255" ] ||
  fail "no keg paint at ($rx, $ry): $(pixel won-keg.png "$rx" "$ry")"

# The replay and the demo, with the table emptied, show the won run's frames but for the corner
# label: "Replay" and "Demo", each in exactly the rectangle its text can colour.
rm -f "$data/maps/map0.hsc"
printf 'hold %d\nshot replay-start.png\nhold %d\nshot replay-after.png\n' \
  "$start" $((after - start)) >"$WORK/replay.script"
run_headless replay "$data" --replay "$data/maps/map0.rpl" --script "$WORK/replay.script"
[ "$(code_of replay)" = 0 ] || fail "replay: exit code $(code_of replay)"
# The demo starts after 30 idle seconds in the menu (1800 frames); its first run is Trial Run.
demo_first=1801
printf 'hold %d\nshot demo-start.png\nhold %d\nshot demo-after.png\n' \
  $((demo_first + start - 1)) $((after - start)) >"$WORK/demo.script"
run_headless demo "$data" --script "$WORK/demo.script"
[ "$(code_of demo)" = 0 ] || fail "demo: exit code $(code_of demo)"
for moment in start after; do
  # shellcheck disable=SC2046
  expect_change_only_in "replay-$moment.png" "won-$moment.png" $(label_box Replay) \
    "\"Replay\" label"
  # shellcheck disable=SC2046
  expect_change_only_in "demo-$moment.png" "won-$moment.png" $(label_box Demo) \
    "\"Demo\" label"
done
echo "pass"
