#include "kit/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#ifdef _WIN32
#include <chrono>
#include <thread>
#endif

#include "kit/file_errors.h"
#include "kit/stray_files.h"

namespace fs = std::filesystem;

namespace {

#ifdef BW_SAFE_WRITE_STEPS
void reachStep(const char* step) {
  if (safeWriteStepHook != nullptr) safeWriteStepHook(step);
}
#else
void reachStep(const char*) {}
#endif

// Saves made by this process so far: with the process id, every temporary name is one that no
// other save, here or in another running copy of the game, uses at the same time.
unsigned long savesMade = 0;

// A link is written through: the save replaces the file it points to, and the link stays.
fs::path finalTarget(const fs::path& path) {
  fs::path target = path;
  for (int hops = 0; hops < 16; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(target, error)) break;
    const fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// Puts the finished temporary file in the target's place. Windows refuses to replace a file for
// as long as another process holds it open (another copy of the game reading that level, a virus
// scanner looking at a new file), which is a moment: there the save tries again for about a second
// before it gives up. POSIX replaces an open file at once.
void replaceWith(const fs::path& temp, const fs::path& target, std::error_code& error) {
  fs::rename(temp, target, error);
#ifdef _WIN32
  for (int tries = 0; error == std::errc::permission_denied && tries < 100; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fs::rename(temp, target, error);
  }
#endif
}

void setReason(std::string* reason, const std::string& text) {
  if (reason != nullptr) *reason = text;
}

}  // namespace

#ifdef BW_SAFE_WRITE_STEPS
void (*safeWriteStepHook)(const char* step) = nullptr;
#endif

std::string safeWriteTempPath(const std::string& path) {
  return path + "." + std::to_string(currentProcessId()) + "." + std::to_string(savesMade) + ".tmp";
}

bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size,
                     std::string* reason) {
  const fs::path target = finalTarget(pathFromUtf8(path));
  const std::string targetPath = utf8FromPath(target);
  const std::string temp = safeWriteTempPath(targetPath);
  ++savesMade;
  errno = 0;
  std::FILE* file = openFile(temp, "wb");
  if (file == nullptr) {
    setReason(reason, lastFileErrorText());
    return false;
  }
  reachStep("opened");
  const size_t half = size / 2;
  bool ok = std::fwrite(bytes, 1, half, file) == half && std::fflush(file) == 0;
  reachStep("half-written");
  ok = ok && std::fwrite(bytes + half, 1, size - half, file) == size - half;
  ok = ok && flushFileToDisk(file);
  if (!ok) setReason(reason, lastFileErrorText());
  if (std::fclose(file) != 0 && ok) {
    setReason(reason, lastFileErrorText());
    ok = false;
  }
  if (!ok) {
    removeFile(temp);
    return false;
  }
  reachStep("written");
  std::error_code error;
  replaceWith(pathFromUtf8(temp), target, error);
  if (error) {
    setReason(reason, fileErrorText(error));
    removeFile(temp);
    return false;
  }
  flushFolderToDisk(targetPath);
  reachStep("renamed");
  // What a save of this file that was cut short left behind goes now.
  const std::string name = utf8FromPath(target.filename());
  removeStrayTemporaryFiles(utf8FromPath(target.parent_path()), &name);
  return true;
}
