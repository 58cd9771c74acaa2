#!/usr/bin/env bash
# kept_layer_level.bash LEVEL: the kept tile grid shows exactly what drawing the grid afresh shows,
# in every frame of the level's lazy strategy and of its demo replay. With BLASTWICK_CHECK_LAYER
# set, the runner draws every frame, draws each one a second time from scratch and stops (exit 3,
# the frame and the first differing pixel on standard error) at the first difference. The solution
# itself is checked so in its live play (solution_pass.bash), the editor by kept_layer_identity.sh.
# CMake runs it once per level, so the levels share the cores.
# shellcheck source=solutions_lib.bash
source "$(dirname "$0")/solutions_lib.bash"

level=${1:?usage: kept_layer_level.bash LEVEL}
lazy="$SOLUTIONS/lazy$level.script"
demo="$BW_BUILD/demo/map$level.rpl"
[ -f "$lazy" ] || fail "level $level has no lazy script"
[ -f "$demo" ] || fail "level $level has no demo replay"

# The lazy strategy loses in its own way (the miner blown up, the fuse run out).
layer_checked "lazy$level" --script "$lazy"
grep -q ' state ' "$WORK/lazy$level.out" || fail "lazy$level did not play"
layer_checked "demo-map$level" --replay "$demo"
grep -q ' sound 17$' "$WORK/demo-map$level.out" ||
  fail "the demo replay of level $level did not win"
echo "level $level: every frame of the lazy strategy and the demo replay equals its fresh drawing"
