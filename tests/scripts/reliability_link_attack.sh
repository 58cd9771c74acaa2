#!/usr/bin/env bash
# Two accounts share the game's maps folder (mode 1777, as a lab machine might have it) and a
# player's folder. The other account lays symbolic links where the player's next saves go, each
# to a file of the player's: the score table, the best run's replay, an edited level, a level's
# backup and the settings file. Each save is refused, standard error names the file and the
# reason, and the player's files stay exactly as they were (content and mode), with nothing left
# beside them and no backup of them made. A link the player made to a file of their own is saved
# through, and the level's backup keeps that level's permission bits.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: no second account and no symbolic links under Wine"
  exit 77
fi
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  echo "SKIP: two accounts need root and setpriv to play as each"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

player=64101
other=64102
as() { local uid=$1; shift; setpriv --reuid="$uid" --regid="$uid" --clear-groups "$@"; }

# The scripts: level 0 won (its score and its replay saved), the editor saving slot N with one
# wall painted (its level and that level's backup), the volume lowered (the settings file).
printf '%s\n' "$win_level_0" >"$WORK/win.txt"
edit_slot() {
  local i
  printf '%s\n' 'hold 3' 'hold 2 E' 'hold 1'
  for ((i = 0; i < $1; i++)); do printf '%s\n' 'hold 1 RIGHT' 'hold 1'; done
  printf '%s\n' 'hold 1 mouse 88 24 rmb' 'hold 1 mouse 88 24' 'hold 1 mouse 88 24 lmb' \
    'hold 1 mouse 8 590' 'hold 1 mouse 8 590 lmb' 'hold 1 mouse 8 590' 'hold 1 ESCAPE' 'hold 3'
}
edit_slot 12 >"$WORK/edit12.txt"
edit_slot 13 >"$WORK/edit13.txt"
printf '%s\n' 'hold 2' 'hold 1 OEM_MINUS' 'hold 2' >"$WORK/volume.txt"
chmod a+r "$WORK"/*.txt

# A fresh world for each case: the shared data folder, the player's home and a shared folder for
# the player's own files (XDG_DATA_HOME).
fresh() {
  rm -rf "$WORK/data" "$WORK/home" "$WORK/shared"
  mkdir -p "$WORK/data/maps" "$WORK/home/levels" "$WORK/shared/blastwick"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$WORK/data/"
  level >"$WORK/data/maps/map0.map"
  level >"$WORK/data/maps/map13.map"
  chmod -R a+rX "$WORK/data"
  chmod 1777 "$WORK/data/maps" "$WORK/shared/blastwick"
  printf 'alias ls="ls --color"\n' >"$WORK/home/.bashrc"
  printf 'the player'"'"'s private notes\n' >"$WORK/home/private"
  printf 'PATH=$HOME/bin:$PATH\n' >"$WORK/home/.profile"
  level >"$WORK/home/levels/mine.map"
  chmod 600 "$WORK/home/private"
  chmod 640 "$WORK/home/levels/mine.map"
  chown -R "$player:$player" "$WORK/home"
}

# listing: every file of the player's home with its mode and checksum.
listing() { (cd "$WORK/home" && find . -type f -printf '%p %m ' -exec md5sum {} \; | sort); }

# play_as_player SCRIPT: the player plays it; output in $WORK/play.out and .err.
play_as_player() {
  local code=0
  (cd "$WORK/home" && as "$player" env XDG_DATA_HOME="$WORK/shared" "$HEADLESS" --data "$WORK/data" \
    --script "$WORK/$1.txt") >"$WORK/play.out" 2>"$WORK/play.err" || code=$?
  [ "$code" -eq 0 ] || fail "$1: exit $code: $(cat "$WORK/play.err")"
}

# case SCRIPT LINK TARGET MESSAGE: the other account links LINK (below $WORK) to TARGET (below the
# player's home); the player plays SCRIPT; standard error must say MESSAGE.
attack() {
  local script=$1 link="$WORK/$2" target="$WORK/home/$3" message=$4
  fresh
  as "$other" ln -s "$target" "$link" || fail "$2: the other account could not lay its link"
  local before
  before=$(listing)
  play_as_player "$script"
  grep -qxF "blastwick: $message" "$WORK/play.err" ||
    fail "$2: standard error does not say 'blastwick: $message': $(cat "$WORK/play.err")"
  [ "$(listing)" = "$before" ] || fail "$2: the player's files changed: $(listing)"
  [ "$(readlink "$link")" = "$target" ] || fail "$2: the link was replaced"
  [ -z "$(find "$WORK/data/maps" "$WORK/shared" -type f \( -name '*.bak' -o -name '*.tmp' \))" ] ||
    fail "$2: left behind: $(ls -la "$WORK/data/maps" "$WORK/shared/blastwick")"
  echo "$2: refused"
}

link="it is another account's link"
attack win data/maps/map0.hsc .bashrc \
  "the score of level 0 could not be saved to $WORK/data/maps/map0.hsc: $link"
attack win data/maps/map0.rpl .profile \
  "the best run could not be saved to $WORK/data/maps/map0.rpl: $link"
attack edit12 data/maps/map12.map private \
  "the editor could not save $WORK/data/maps/map12.map: map12.map: $link"
attack edit13 data/maps/map13.map.bak private \
  "the editor could not save $WORK/data/maps/map13.map: cannot keep map13.map.bak: $link"
attack volume shared/blastwick/settings.txt .profile \
  "the sound settings could not be saved to $WORK/shared/blastwick/settings.txt: $link"
# The level saved over is left as it was when its backup cannot be made.
cmp -s <(level) "$WORK/data/maps/map13.map" || fail "map13.map was replaced without its backup"

# The player's own link to a level of their own is saved through; the backup of that level is as
# private as the level (mode 640, not the usual 644).
fresh
as "$player" ln -s "$WORK/home/levels/mine.map" "$WORK/data/maps/map12.map"
play_as_player edit12
[ -L "$WORK/data/maps/map12.map" ] || fail "own link: the link was replaced"
[ "$(head -c 2 "$WORK/home/levels/mine.map" | od -An -tu1 | tr -s ' ')" = " 50 37" ] ||
  fail "own link: the player's level does not hold the editor's map"
cmp -s <(level) "$WORK/data/maps/map12.map.bak" || fail "own link: the old level was not kept"
[ "$(stat -c %a "$WORK/data/maps/map12.map.bak")" = 640 ] ||
  fail "own link: the backup has mode $(stat -c %a "$WORK/data/maps/map12.map.bak"), the level 640"
[ ! -s "$WORK/play.err" ] || fail "own link: standard error: $(cat "$WORK/play.err")"
echo "reliability_link_attack: ok"
