#include "kit/stray_files.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "kit/files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

namespace fs = std::filesystem;

namespace {

bool processRunning(unsigned long id) {
#if defined(BW_WEB_PAGE)
  // A page plays in one tab at a time (the page waits for the others to close before the game
  // starts), and every process number there is the same made-up one: a temporary file found as
  // the game starts was left by a tab closed in the middle of a save.
  (void)id;
  return false;
#elif defined(_WIN32)
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, (DWORD)id);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
#else
  return kill((pid_t)id, 0) == 0 || errno == EPERM;
#endif
}

// Whether text[from, to) is a run of 1 to maxDigits decimal digits.
bool digitsBetween(const std::string& text, size_t from, size_t to, size_t maxDigits) {
  if (to <= from || to - from > maxDigits) return false;
  for (size_t i = from; i < to; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A file the game saves: "settings.txt", or "map<N>" with one of the level files' endings.
bool savedFileName(const std::string& name) {
  if (name == "settings.txt") return true;
  if (name.compare(0, 3, "map") != 0) return false;
  for (const char* ending : {".map.bak", ".map", ".hsc", ".rpl"}) {
    const std::string tail = ending;
    if (endsWith(name, tail) && digitsBetween(name, 3, name.size() - tail.size(), 3)) return true;
  }
  return false;
}

// The process number of a save's temporary name; 0 when the name is no such name.
unsigned long makerOf(const std::string& name) {
  const std::string suffix = ".tmp";
  if (!endsWith(name, suffix)) return 0;
  const size_t stemEnd = name.size() - suffix.size();
  const size_t countDot = name.rfind('.', stemEnd - 1);
  if (countDot == std::string::npos || countDot == 0) return 0;
  const size_t pidDot = name.rfind('.', countDot - 1);
  if (pidDot == std::string::npos) return 0;
  if (!digitsBetween(name, countDot + 1, stemEnd, 20) ||
      !digitsBetween(name, pidDot + 1, countDot, 10) || !savedFileName(name.substr(0, pidDot))) {
    return 0;
  }
  const unsigned long long pid = std::stoull(name.substr(pidDot + 1, countDot - pidDot - 1));
  return pid == 0 || pid > 0xFFFFFFFFull ? 0 : (unsigned long)pid;
}

}  // namespace

bool isSaveTemporaryName(const std::string& name) {
  return makerOf(name) != 0;
}

bool isStrayTemporaryFile(const std::string& name, double ageSeconds) {
  const unsigned long maker = makerOf(name);
  return maker != 0 && ageSeconds >= StrayTemporaryAgeSeconds && !processRunning(maker);
}

void removeStrayTemporaryFiles(const std::string& folder) {
  std::error_code error;
  fs::directory_iterator entries(pathFromUtf8(folder), error);
  if (error) return;
  const auto now = fs::file_time_type::clock::now();
  for (const fs::directory_entry& entry : entries) {
    const std::string name = utf8FromPath(entry.path().filename());
    if (!isSaveTemporaryName(name)) continue;
    // Only a plain file: a link or a folder of that name is not what a save leaves.
    std::error_code kindError;
    if (!fs::is_regular_file(entry.symlink_status(kindError)) || kindError) continue;
    const auto changed = fs::last_write_time(entry.path(), kindError);
    if (kindError) continue;
    const double age = std::chrono::duration<double>(now - changed).count();
    if (isStrayTemporaryFile(name, age)) removeFile(utf8FromPath(entry.path()));
  }
}
