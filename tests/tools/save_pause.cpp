// Linked only into bw-headless-seams, the headless runner built with the tests' crash-safe writer:
// it holds one save part-way, as a copy of the game stopped at that moment would be, so that a
// test can play another copy meanwhile. BW_PAUSE_SAVE="<file ending>:<step>:<folder>": a save of a
// file whose path ends so, on reaching that step of writeFileSafely, makes <folder>/paused and
// waits until <folder>/go exists (a minute at most, should the test be gone).
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "kit/files.h"
#include "kit/safe_file.h"

namespace {

std::string pausedEnding, pausedStep, signalFolder;

bool exists(const std::string& path) {
  std::string bytes;
  return readFileStart(path, bytes, 0);
}

void holdSave(const char* step, const std::string& path) {
  if (pausedStep != step || path.size() < pausedEnding.size() ||
      path.compare(path.size() - pausedEnding.size(), pausedEnding.size(), pausedEnding) != 0) {
    return;
  }
  if (std::FILE* marker = openFile(signalFolder + "/paused", "wb")) std::fclose(marker);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!exists(signalFolder + "/go") && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

struct InstallHook {
  InstallHook() {
    const char* wanted = std::getenv("BW_PAUSE_SAVE");
    if (wanted == nullptr) return;
    const std::string text = wanted;
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) return;
    pausedEnding = text.substr(0, first);
    pausedStep = text.substr(first + 1, second - first - 1);
    signalFolder = text.substr(second + 1);
    safeWriteStepHook = holdSave;
  }
} installHook;

}  // namespace
