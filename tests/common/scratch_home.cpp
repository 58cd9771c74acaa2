// Linked into every unit-test program: before any test runs, HOME and XDG_DATA_HOME point at a
// fresh folder of this process's own, so nothing a test does can read or write the player's real
// folder (~/.local/share/blastwick), and no two tests see each other's saves. ctest starts every
// test in a process of its own. The folder goes when the process ends normally.
#ifndef _WIN32

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct ScratchHome {
  std::string folder;
  ScratchHome() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bw-home-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("scratch home");
      std::abort();
    }
    folder = pattern;
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
  }
  ~ScratchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

const ScratchHome scratchHome;

}  // namespace

#endif  // Windows keeps its folders under %APPDATA%, which the system answers, not the environment.
