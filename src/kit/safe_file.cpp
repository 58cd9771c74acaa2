#include "kit/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kit/file_errors.h"
#include "kit/save_target.h"

#ifdef _WIN32
#include <chrono>
#include <thread>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef BW_SAFE_WRITE_STEPS
void reachStep(const char* step, const std::string& path) {
  if (safeWriteStepHook != nullptr) safeWriteStepHook(step, path);
}
#else
void reachStep(const char*, const std::string&) {}
#endif

// Saves made by this process so far: with the process id, every temporary name is one that no
// other save, here or in another running copy of the game, uses at the same time.
unsigned long savesMade = 0;

// How many temporary names a save tries when the name it chose is taken (by a file nobody should
// have made there).
constexpr int TemporaryNameTries = 8;

std::string nextTemporaryName(const std::string& name) {
  return name + "." + std::to_string(currentProcessId()) + "." + std::to_string(savesMade++) +
         ".tmp";
}

void setReason(std::string* reason, const std::string& text) {
  if (reason != nullptr) *reason = text;
}

// Writes bytes into an open temporary file and pushes them to disk; closes it either way.
bool fillTemporary(std::FILE* file, const uint8_t* bytes, size_t size, const std::string& path,
                   std::string* reason) {
  const size_t half = size / 2;
  bool ok = std::fwrite(bytes, 1, half, file) == half && std::fflush(file) == 0;
  reachStep("half-written", path);
  ok = ok && std::fwrite(bytes + half, 1, size - half, file) == size - half;
  ok = ok && flushFileToDisk(file);
  if (!ok) setReason(reason, lastFileErrorText());
  if (std::fclose(file) != 0 && ok) {
    setReason(reason, lastFileErrorText());
    ok = false;
  }
  return ok;
}

#ifndef _WIN32

// The folder a save writes in, held open so that every step after the checks happens in that very
// folder, whatever is renamed or linked on the way there meanwhile. Only looked up, not read: a
// folder the player may write but not list (mode 0300) still takes the save.
int openFolder(const std::string& folder) {
#ifdef O_PATH
  return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

// Whether what stands at the target's name now may still be replaced: nothing, a plain file (the
// player's, when reached through a link), or a link (the rename replaces the link itself).
bool stillReplaceable(int folder, const SaveTarget& target, std::string* reason) {
  struct stat info;
  if (fstatat(folder, target.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (S_ISLNK(info.st_mode)) return true;
  if (!S_ISREG(info.st_mode)) {
    setReason(reason, NotPlainFileReason);
    return false;
  }
  if (target.throughLink && !ownedByPlayer(info.st_uid)) {
    setReason(reason, ForeignTargetReason);
    return false;
  }
  return true;
}

bool writeInFolder(int folder, const SaveTarget& target, const uint8_t* bytes, size_t size,
                   int permissions, const std::string& path, std::string* reason) {
  if (target.throughLink) {
    struct stat info;
    if (fstat(folder, &info) != 0 || !ownedByPlayer(info.st_uid)) {
      setReason(reason, ForeignFolderReason);
      return false;
    }
  }
  std::string temp;
  int fd = -1;
  for (int tries = 0; tries < TemporaryNameTries && fd < 0; ++tries) {
    temp = nextTemporaryName(target.name);
    // Never through a link, never into a file that is there already.
    fd = openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    setReason(reason, lastFileErrorText());
    return false;
  }
  if (permissions != DefaultPermissions && fchmod(fd, mode_t(permissions) & 0777) != 0) {
    setReason(reason, lastFileErrorText());
    close(fd);
    unlinkat(folder, temp.c_str(), 0);
    return false;
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    setReason(reason, lastFileErrorText());
    close(fd);
    unlinkat(folder, temp.c_str(), 0);
    return false;
  }
  reachStep("opened", path);
  if (!fillTemporary(file, bytes, size, path, reason)) {
    unlinkat(folder, temp.c_str(), 0);
    return false;
  }
  reachStep("written", path);
  if (!stillReplaceable(folder, target, reason)) {
    unlinkat(folder, temp.c_str(), 0);
    return false;
  }
  if (renameat(folder, temp.c_str(), folder, target.name.c_str()) != 0) {
    setReason(reason, lastFileErrorText());
    unlinkat(folder, temp.c_str(), 0);
    return false;
  }
  flushFolderToDisk(target.folder + "/" + target.name);
  reachStep("renamed", path);
  return true;
}

#else

// Puts the finished temporary file in the target's place. Windows refuses to replace a file for
// as long as another process holds it open (another copy of the game reading that level, a virus
// scanner looking at a new file), which is a moment: there the save tries again for about a second
// before it gives up. POSIX replaces an open file at once.
void replaceWith(const fs::path& temp, const fs::path& target, std::error_code& error) {
  fs::rename(temp, target, error);
  for (int tries = 0; error == std::errc::permission_denied && tries < 100; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fs::rename(temp, target, error);
  }
}

#endif

}  // namespace

#ifdef BW_SAFE_WRITE_STEPS
void (*safeWriteStepHook)(const char* step, const std::string& path) = nullptr;
#endif

bool saveAllowed(const std::string& path, std::string* reason) {
  SaveTarget target;
  std::string why;
  if (findSaveTarget(path, false, target, why)) return true;
  setReason(reason, why);
  return false;
}

bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size,
                     std::string* reason, int permissions) {
  SaveTarget target;
  std::string why;
  if (!findSaveTarget(path, false, target, why)) {
    setReason(reason, why);
    return false;
  }
  errno = 0;
#ifndef _WIN32
  const int folder = openFolder(target.folder);
  if (folder < 0) {
    setReason(reason, lastFileErrorText());
    return false;
  }
  const bool saved = writeInFolder(folder, target, bytes, size, permissions, path, reason);
  close(folder);
  return saved;
#else
  (void)permissions;
  const fs::path folder = pathFromUtf8(target.folder);
  const std::string temp = utf8FromPath(folder / pathFromUtf8(nextTemporaryName(target.name)));
  std::FILE* file = openFile(temp, "wb");
  if (file == nullptr) {
    setReason(reason, lastFileErrorText());
    return false;
  }
  reachStep("opened", path);
  if (!fillTemporary(file, bytes, size, path, reason)) {
    removeFile(temp);
    return false;
  }
  reachStep("written", path);
  std::error_code error;
  replaceWith(pathFromUtf8(temp), folder / pathFromUtf8(target.name), error);
  if (error) {
    setReason(reason, fileErrorText(error));
    removeFile(temp);
    return false;
  }
  reachStep("renamed", path);
  return true;
#endif
}

bool readFileToKeep(const std::string& path, size_t maxBytes, KeptFile& kept, std::string* reason) {
  kept = KeptFile();
  SaveTarget target;
  std::string why;
  if (!findSaveTarget(path, true, target, why)) {
    setReason(reason, why);
    return false;
  }
  const std::string file = utf8FromPath(pathFromUtf8(target.folder) / pathFromUtf8(target.name));
  errno = 0;
#ifndef _WIN32
  // Not through a link put there since the look above, and without waiting on a pipe.
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    setReason(reason, errno == ELOOP ? std::string(ForeignLinkReason) : lastReadErrorText());
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    setReason(reason, NotPlainFileReason);
    close(fd);
    return false;
  }
  kept.permissions = int(info.st_mode & 0777);
  char chunk[4096];
  while (kept.bytes.size() < maxBytes) {
    const size_t want = std::min(sizeof chunk, maxBytes - kept.bytes.size());
    const ssize_t got = read(fd, chunk, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      setReason(reason, lastReadErrorText());
      close(fd);
      return false;
    }
    if (got == 0) break;
    kept.bytes.append(chunk, size_t(got));
  }
  close(fd);
#else
  std::error_code error;
  if (!fs::exists(pathFromUtf8(file), error)) {
    if (!error) return true;
    setReason(reason, fileErrorText(error));
    return false;
  }
  std::FILE* in = openRegularFile(file);
  if (in == nullptr) {
    setReason(reason, lastReadErrorText());
    return false;
  }
  char chunk[4096];
  while (kept.bytes.size() < maxBytes) {
    const size_t want = std::min(sizeof chunk, maxBytes - kept.bytes.size());
    const size_t got = std::fread(chunk, 1, want, in);
    kept.bytes.append(chunk, got);
    if (got < want) break;
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    setReason(reason, lastReadErrorText());
    return false;
  }
#endif
  kept.exists = true;
  return true;
}
