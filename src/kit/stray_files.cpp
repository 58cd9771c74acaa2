#include "kit/stray_files.h"

#include <cerrno>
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
#ifdef _WIN32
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

bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A temporary name is "<file>.<pid>.<n>.tmp" (the file name may hold dots itself); it is stray
// when the process that made it is no longer running. "<file>.tmp" without the numbers is the one
// name every save used before the names were made unique: always stray now. With a target, only
// the temporary files of that file count.
bool strayTemporaryName(const std::string& name, const std::string* target) {
  const std::string suffix = ".tmp";
  if (name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const std::string stem = name.substr(0, name.size() - suffix.size());
  const size_t countDot = stem.rfind('.');
  const size_t pidDot = countDot == std::string::npos || countDot == 0
                            ? std::string::npos
                            : stem.rfind('.', countDot - 1);
  if (pidDot != std::string::npos && pidDot > 0) {
    const std::string pid = stem.substr(pidDot + 1, countDot - pidDot - 1);
    if (allDigits(pid) && pid.size() <= 10 && allDigits(stem.substr(countDot + 1))) {
      if (target != nullptr && stem.substr(0, pidDot) != *target) return false;
      return !processRunning(std::stoul(pid));
    }
  }
  return target == nullptr || stem == *target;
}

}  // namespace

bool isStrayTemporaryFile(const std::string& name) {
  return strayTemporaryName(name, nullptr);
}

void removeStrayTemporaryFiles(const std::string& folder, const std::string* target) {
  std::error_code error;
  fs::directory_iterator entries(pathFromUtf8(folder), error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = utf8FromPath(entry.path().filename());
    std::error_code kindError;
    if (entry.is_regular_file(kindError) && strayTemporaryName(name, target)) {
      fs::remove(entry.path(), kindError);
    }
  }
}
