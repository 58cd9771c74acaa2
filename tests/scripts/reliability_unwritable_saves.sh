#!/usr/bin/env bash
# The game saving where it cannot: a won run writes its level's score file and the editor writes a
# map, with the maps folder missing, read-only (for an ordinary user), and on a disk that takes no
# more bytes. Each time the game plays on and ends normally, says on standard error only that the
# editor's save failed, and the files in maps/ are exactly what they were; with room on the disk
# the same session writes both files (and keeps the level the editor saved over as its .bak), so
# the session is known to reach both saves.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: a folder cannot be made read-only, nor a disk full for one process"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

printf '%s\n%s\n' "$win_level_0" "$edit_slot_0" >"$WORK/session.txt"

# corridor_data DIR [no-maps]: pictures, sounds, and (unless no-maps) the level and old score table.
corridor_data() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$dir"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$dir/"
  if [ "${2:-}" != no-maps ]; then
    mkdir "$dir/maps"
    level >"$dir/maps/map0.map"
    old_scores >"$dir/maps/map0.hsc"
  fi
  chmod -R a+rX "$dir"
}

# listing DIR: every file under DIR with its size and checksum.
listing() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r md5sum); }

# play_session NAME COMMAND-PREFIX...: plays the session on $WORK/NAME; output in $WORK/NAME.out/.err.
play_session() {
  local name=$1
  shift
  local code=0
  "$@" "$HEADLESS" --data "$WORK/$name" --script "$WORK/session.txt" --out "$WORK/$name" \
    2> >(cat >"$WORK/$name.err") | cat >"$WORK/$name.out" || code=$?
  sleep 0.2
  [ "$code" -eq 0 ] || fail "$name: exit $code: $(cat "$WORK/$name.err")"
  [ "$(tail -n 1 "$WORK/$name.out")" = "end 575 exit 0" ] ||
    fail "$name: ended with '$(tail -n 1 "$WORK/$name.out")'"
  # A failed save of the editor, the score table or the best run is the one thing said there; a
  # save that worked says nothing.
  local said
  said=$(grep -v -e '^blastwick: the editor could not save .*map0.map: ' \
    -e '^blastwick: the score of level 0 could not be saved to .*map0.hsc: ' \
    -e '^blastwick: the best run could not be saved to .*map0.rpl: ' "$WORK/$name.err")
  [ -z "$said" ] || fail "$name: standard error: $(cat "$WORK/$name.err")"
  grep -q ' sound 17$' "$WORK/$name.out" || fail "$name: the run was not won: $(grep state "$WORK/$name.out")"
}

# With room: the session writes both files.
corridor_data "$WORK/room"
play_session room
[ "$(od -An -tu4 -N4 "$WORK/room/maps/map0.hsc" | tr -d ' ')" -gt 1 ] ||
  fail "room: the won score was not saved"
cmp -s <(level) "$WORK/room/maps/map0.map" && fail "room: the editor's map was not saved"
# The won run took first place, so its replay is kept beside the score file.
[ "$(ls "$WORK/room/maps" | tr '\n' ' ')" = "map0.hsc map0.map map0.map.bak map0.rpl " ] ||
  fail "room: maps/ holds $(ls "$WORK/room/maps")"
cmp -s <(level) "$WORK/room/maps/map0.map.bak" || fail "room: the level saved over is not kept"
[ ! -s "$WORK/room.err" ] || fail "room: standard error: $(cat "$WORK/room.err")"

# A disk that takes no more bytes: every write past the first byte of a file fails.
corridor_data "$WORK/full"
before=$(listing "$WORK/full")
play_session full bash -c 'trap - XFSZ; ulimit -f 0; exec "$@"' full-disk
[ "$(listing "$WORK/full")" = "$before" ] || fail "full: the files changed on a full disk"

# No maps folder: nothing is written, and no folder is made.
corridor_data "$WORK/nomaps" no-maps
before=$(listing "$WORK/nomaps")
play_session nomaps
[ ! -e "$WORK/nomaps/maps" ] || fail "nomaps: a maps folder was made"
[ "$(listing "$WORK/nomaps")" = "$before" ] || fail "nomaps: files changed"

# A read-only maps folder, for an ordinary user (a privileged run plays as nobody): its files stay
# as they were, and both saves land in the player's own folder instead.
corridor_data "$WORK/readonly"
chmod 555 "$WORK/readonly/maps"
mkdir -m 777 "$WORK/player"
before=$(listing "$WORK/readonly")
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "no setpriv to play as an ordinary user"; exit 77; }
  play_session readonly env XDG_DATA_HOME="$WORK/player" \
    setpriv --reuid=65534 --regid=65534 --clear-groups
else
  play_session readonly env XDG_DATA_HOME="$WORK/player"
fi
[ "$(listing "$WORK/readonly")" = "$before" ] || fail "readonly: files changed"
own="$WORK/player/blastwick/maps"
[ "$(od -An -tu4 -N4 "$own/map0.hsc" 2>/dev/null | tr -d ' ')" -gt 1 ] 2>/dev/null ||
  fail "readonly: the won score is not in the player's folder: $(ls -R "$WORK/player")"
cmp -s "$own/map0.map" "$WORK/room/maps/map0.map" ||
  fail "readonly: the player's folder lacks the edited map"
[ -s "$own/map0.rpl" ] || fail "readonly: the best run's replay is not in the player's folder"
echo "reliability_unwritable_saves: ok"
