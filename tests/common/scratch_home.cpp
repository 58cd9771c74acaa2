// Linked into every unit-test program: before any test runs, HOME and XDG_DATA_HOME point at a
// fresh scratch folder of this process's own, so nothing a test does can read or write the player's
// real folder (~/.local/share/blastwick), and no two tests see each other's saves. ctest starts
// every test in a process of its own. The folder goes when the process ends normally.
#ifndef _WIN32

#include <stdlib.h>

#include "common/scratch_folder.h"

namespace {

struct ScratchHome {
  ScratchFolder home{"bw-home"};
  ScratchHome() {
    setenv("HOME", home.path.c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path / ".local" / "share").c_str(), 1);
  }
};

const ScratchHome scratchHome;

}  // namespace

#endif
// Windows keeps the player's folder under %APPDATA%, which the system answers from the user's
// profile, not from the environment: under Wine, ctest starts every test process as a scratch user
// of its own instead (tests/tools/scratch_home.sh --wine-user).
