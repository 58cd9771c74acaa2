#!/usr/bin/env bash
# A level that is a symbolic link is saved through the link: the file it points to gets the new
# level, the link stays a link, and no temporary file is left beside either.
if [ "${BW_PLATFORM:-}" = windows ]; then
  # Wine shows a link as the plain file it points to, and the game's Windows save replaces it.
  echo "SKIP on Windows: no symbolic link to a level can be made under Wine"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"

data="$WORK/data"
mkdir -p "$data/maps" "$WORK/levels"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$data/"
level >"$WORK/levels/corridor.map"
ln -s ../../levels/corridor.map "$data/maps/map0.map"

# The editor on slot 0: a wall painted and saved.
printf '%s\n' 'hold 3' 'hold 2 E' 'hold 1' 'hold 1 mouse 88 24 rmb' 'hold 1 mouse 88 24' \
  'hold 1 mouse 88 24 lmb' 'hold 1 mouse 8 590' 'hold 1 mouse 8 590 lmb' 'hold 1 mouse 8 590' 'hold 1 RETURN' 'hold 1' \
  'hold 1 ESCAPE' 'hold 3' >"$WORK/session.txt"
"$HEADLESS" --data "$data" --script "$WORK/session.txt" >"$WORK/out" 2>"$WORK/err" ||
  fail "exit $?: $(cat "$WORK/err")"

[ -L "$data/maps/map0.map" ] || fail "the link was replaced by a plain file"
[ "$(head -c 2 "$WORK/levels/corridor.map" | od -An -tu1 | tr -s ' ')" = " 50 37" ] ||
  fail "the linked level does not hold the editor's map"
[ -z "$(find "$WORK/levels" "$data/maps" -name '*.tmp*')" ] || fail "a temporary file was left"
echo "reliability_linked_level: ok"
