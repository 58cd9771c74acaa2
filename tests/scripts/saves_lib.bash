# Shared by the tests of where and how the game saves (install_save_folders.sh,
# install_upgrade_levels.sh, reliability_unwritable_saves.sh and others), on top of test_lib.bash.
# Sourced, not run. The tests make parts of WORK read-only; test_lib makes it writable again to
# remove it.
# shellcheck source=test_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.bash"
built HEADLESS

# Level 0: a corridor 30 cells long, the spawn cell at its left end, gold at column 5, goal 0 %
# and a one-second fuse. Dropping the keg at once and walking to the far end wins.
level() {
  local c fmt='\x1e\x03\x01\x01\x00\x00\x00\x00\x00\x01\x00\x00'
  for ((c = 0; c < 30; c++)); do fmt+='\x01'; done
  for ((c = 0; c < 30; c++)); do
    if ((c == 0 || c == 29)); then fmt+='\x01'; elif ((c == 5)); then fmt+='\x06'; else fmt+='\x00'; fi
  done
  for ((c = 0; c < 30; c++)); do fmt+='\x01'; done
  printf "$fmt"
}
# The old score table: ten scores of 1.
old_scores() { printf '\x01\x00\x00\x00%.0s' 1 2 3 4 5 6 7 8 9 10; }

# Session pieces, as script text. Level 0: drop the keg, walk off over the gold, wait for the
# blast and the results panel, leave it.
win_level_0='hold 3
hold 1 RETURN
hold 2
hold 1 SPACE
hold 150 RIGHT
hold 400
state
hold 1 SPACE
hold 2'
# The editor on slot 0: paint a wall at (5,1) of the empty map, save it with the save square
# (Enter answers the question a save over a shipped level asks), leave.
edit_slot_0='hold 2 E
hold 1
hold 1 mouse 88 24 rmb
hold 1 mouse 88 24
hold 1 mouse 88 24 lmb
hold 1 mouse 8 590
hold 1 mouse 8 590 lmb
hold 1 mouse 8 590
hold 1 RETURN
hold 1
hold 1 ESCAPE
hold 3'

# installed_copy [with_old_scores]: an installed copy that plays level 0. The data folder $data
# ($WORK/share/blastwick) holds the pictures, the sounds and the level (and the old score table
# when asked) and cannot be written; the player's folder $WORK/xdg is fresh and open to all. Run
# as root, the game plays as nobody (the command prefix as_player), so the data folder is
# read-only to it too; the test is skipped when root has no setpriv to do that.
installed_copy() {
  as_player=()
  if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "no setpriv to play as an ordinary user"; exit 77; }
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  data="$WORK/share/blastwick"
  mkdir -p "$data/maps" "$WORK/xdg"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$data/"
  level >"$data/maps/map0.map"
  if [ "${1:-}" = with_old_scores ]; then old_scores >"$data/maps/map0.hsc"; fi
  chmod -R a+rX,a-w "$data"
  chmod 777 "$WORK/xdg"
}

# play_installed NAME SCRIPT: one session of the installed copy as the player, its script the
# text SCRIPT, with XDG_DATA_HOME at the player's folder; output in $WORK/NAME.out. Fails unless
# it exits with 0 and writes nothing to standard error.
play_installed() {
  printf '%s\n' "$2" >"$WORK/$1.txt"
  chmod a+r "$WORK/$1.txt"
  local code=0
  (cd "$WORK/xdg" && env XDG_DATA_HOME="$WORK/xdg" "${as_player[@]}" "$HEADLESS" --data "$data" \
    --script "$WORK/$1.txt" --out "$WORK/xdg") >"$WORK/$1.out" 2>"$WORK/$1.err" || code=$?
  [ "$code" -eq 0 ] || fail "$1: exit $code: $(cat "$WORK/$1.err")"
  [ ! -s "$WORK/$1.err" ] || fail "$1: standard error: $(cat "$WORK/$1.err")"
}
