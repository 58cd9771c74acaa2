// Compiled as part of the game layer, which must not see the shell above it: this file must fail
// to build. The test layering_upward_include_fails checks that it does, and why.
#include "game/run.h"
#include "shell/menu.h"

int layeringProbe() {
  return LevelTableRows;
}
