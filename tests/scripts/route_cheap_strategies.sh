#!/bin/bash
# The cheap strategies on every level (blastwick-route cheap): the keg down at the end of a short
# straight walk from the spawn, beside the nearest barrels, or early on the solution's way and back
# the way he came, each then away from the keg. Which family wins which level is part of the level's
# design: data/levels/README.md names every cheap win and why it stands, and this table must say
# the same. A change of a level or of the game that lets a cheap route through shows here.
# shellcheck source=test_lib.bash
source "$(dirname "$0")/test_lib.bash"
built ROUTE
plans="$BW_SOURCE/data/levels/solutions"
[ -d "$BW_BUILD/maps" ] || fail "the build made no maps folder"

# Level, then straight walk, nearest barrels, turn back: W when the family's best member wins any
# of the three clocks, L when every member loses them all.
expected="0 W L W
1 L W W
2 L L L
3 L L L
4 L L W
5 L L L
6 L L L
7 L L L
8 L L W
9 L L W"

"$ROUTE" cheap --data "$BW_BUILD" --plans "$plans" --runs 3 >"$WORK/table" 2>"$WORK/err" ||
  fail "the route tool failed: $(cat "$WORK/err")"
# "| 3 | Greed Kills | loses | wins 2/3 (...) | loses |" -> "3 L W L"
got=$(grep '^| [0-9] |' "$WORK/table" | awk -F'|' '{
  line = $2 + 0
  for (i = 4; i <= 6; ++i) line = line " " ($i ~ /^ *wins/ ? "W" : ($i ~ /^ *loses/ ? "L" : "?"))
  print line
}')
[ "$got" = "$expected" ] || fail "cheap strategies differ from the levels' design:
$(diff <(echo "$expected") <(echo "$got"))
$(cat "$WORK/table")"
echo "cheap strategies: as designed"
