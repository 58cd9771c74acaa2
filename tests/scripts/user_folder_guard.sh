#!/usr/bin/env bash
# The guard `make test` runs the tests under: it passes the command's own exit code through when
# the player's folder is untouched, and fails when the command added, rewrote or removed anything
# there, or made the folder where there was none; the Windows game's folder in a Wine prefix is
# guarded the same way. Played in a scratch XDG_DATA_HOME and a scratch prefix.
# shellcheck source=test_lib.bash
source "$(dirname "$0")/test_lib.bash"
guard="$BW_SOURCE/scripts/user-folder-unchanged"
export XDG_DATA_HOME="$WORK/share"
own="$XDG_DATA_HOME/blastwick/maps"
export WINEPREFIX="$WORK/prefix" USER=player
wine_own="$WINEPREFIX/drive_c/users/player/AppData/Roaming/blastwick"
failures=0

expect() {  # expect CODE WHAT COMMAND...
  local want=$1 what=$2
  shift 2
  "$guard" "$@" 2>"$WORK/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, expected $want"
    cat "$WORK/err"
    failures=$((failures + 1))
  fi
}

fresh() {
  rm -rf "$XDG_DATA_HOME"
  mkdir -p "$own"
  printf 'old' >"$own/map1.hsc"
  touch -d '2020-01-01' "$own/map1.hsc" "$own" "$XDG_DATA_HOME/blastwick"
}

fresh
expect 0 "untouched" true
expect 7 "untouched, the command's code" bash -c 'exit 7'
expect 0 "only read" cat "$own/map1.hsc"
expect 1 "a file rewritten with the same size and time" \
  bash -c "printf 'new' >'$own/map1.hsc'; touch -d '2020-01-01' '$own/map1.hsc'"
fresh
expect 1 "a file added" touch "$own/map4.map"
fresh
expect 1 "a file made and removed again" bash -c "touch '$own/x.tmp'; rm '$own/x.tmp'"
fresh
expect 1 "the folder removed" rm -rf "$XDG_DATA_HOME/blastwick"
rm -rf "$XDG_DATA_HOME"
expect 0 "no folder before or after" true
expect 1 "the folder made" mkdir -p "$own"
if ! grep -q "changed the player's own folder" "$WORK/err"; then
  echo "FAIL: no word on standard error"
  failures=$((failures + 1))
fi

mkdir -p "$wine_own"
printf 'volume 70\n' >"$wine_own/settings.txt"
expect 0 "the Wine folder untouched" cat "$wine_own/settings.txt"
expect 1 "the Wine folder's file rewritten" bash -c "printf 'volume 60\n' >'$wine_own/settings.txt'"
expect 1 "a file added to the Wine folder" touch "$wine_own/maps.tmp"

[ "$failures" -eq 0 ]
