#!/usr/bin/env bash
# Levels 0 to 4 are won by their recorded solutions and lost by the lazy strategy (see
# levels_lib.bash).
source "$(dirname "$0")/levels_lib.bash"
for level in 0 1 2 3 4; do check_level $level; done
