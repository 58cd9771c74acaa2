#!/usr/bin/env bash
# Levels 5 to 9 are won by their recorded solutions and lost by the lazy strategy (see
# levels_lib.bash).
source "$(dirname "$0")/levels_lib.bash"
for level in 5 6 7 8 9; do check_level $level; done
