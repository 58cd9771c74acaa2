#!/usr/bin/env bash
# An installed copy: the data folder cannot be written (a privileged run plays as nobody), and the
# player's folder is a fresh XDG_DATA_HOME. A won run's score table and a map saved by the editor
# land in $XDG_DATA_HOME/blastwick/maps and the shipped files stay as they were; a later session
# reads the level and the score table from the player's copies, not the shipped ones.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: an installed copy plays as a second user in a read-only folder"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

# scores FILE: the ten scores, one per line.
scores() { od -An -v -tu4 "$1" | tr -s ' ' '\n' | sed '/^$/d'; }

installed_copy with_old_scores
listing() { (cd "$data" && find . -type f -print0 | sort -z | xargs -0 -r md5sum); }
before=$(listing)

# play_won NAME SCRIPT: one session on the read-only data folder, which must win level 0; output in
# $WORK/NAME.out.
play_won() {
  play_installed "$1" "$2"
  grep -q ' sound 17$' "$WORK/$1.out" || fail "$1: the run was not won: $(grep state "$WORK/$1.out")"
}

own="$WORK/xdg/blastwick/maps"
play_won first "$win_level_0
$edit_slot_0"
[ "$(listing)" = "$before" ] || fail "the read-only data folder changed"
[ -f "$own/map0.hsc" ] || fail "no score table in the player's folder: $(ls -R "$WORK/xdg")"
first=$(scores "$own/map0.hsc" | head -n 1)
[ "$first" -gt 1 ] || fail "the won score was not saved: $(scores "$own/map0.hsc" | tr '\n' ' ')"
[ -f "$own/map0.map" ] || fail "the editor's map is not in the player's folder"
cmp -s <(level) "$own/map0.map" && fail "the editor's map was not saved"

# Second session: the player's copy is the winnable corridor again and the shipped map is the
# editor's unwinnable one, so only a level read from the player's folder can be won; the new table
# keeps the first session's score only when it was read from the player's folder too.
chmod u+w "$data/maps"
cp "$own/map0.map" "$data/maps/map0.map"
chmod a-w "$data/maps"
level >"$own/map0.map"
play_won second "$win_level_0"
grep -q ' state .*width=30 .*height=3 ' "$WORK/second.out" ||
  fail "the level was not read from the player's folder: $(grep state "$WORK/second.out")"
won=$(scores "$own/map0.hsc" | awk '$1 > 1' | wc -l)
[ "$won" -eq 2 ] || fail "the score table was not read from the player's folder: $(scores "$own/map0.hsc" | tr '\n' ' ')"
scores "$data/maps/map0.hsc" | grep -qv '^1$' && fail "the shipped score table was written"
echo "install_save_folders: ok"
