#include "kit/file_lock.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "kit/files.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <cwctype>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using LockClock = std::chrono::steady_clock;

struct FileLock {
#ifdef _WIN32
  HANDLE mutex = nullptr;
#else
  int fd = -1;
#endif
  bool systemLocked = false;
  std::string lockFile;  // the lock file this copy made (empty: none)
  std::string token;     // what it wrote into it
};

namespace {

// How often a waiting copy looks again.
constexpr auto PollPause = std::chrono::milliseconds(5);
// A token is a few numbers; more than this is no token of ours.
constexpr size_t MaxTokenBytes = 64;

LockClock::time_point after(double seconds) {
  return LockClock::now() +
         std::chrono::duration_cast<LockClock::duration>(std::chrono::duration<double>(seconds));
}

// A text no other lock file has held: this process, its count of locks, and the moment.
std::string newToken() {
  static unsigned long locksTaken = 0;
  return std::to_string(currentProcessId()) + " " + std::to_string(++locksTaken) + " " +
         std::to_string((long long)LockClock::now().time_since_epoch().count()) + "\n";
}

enum class Made { Yes, Taken, Failed };

// Makes the lock file with the token in it, only if there is none.
Made makeLockFile(const std::string& path, const std::string& token) {
#ifdef _WIN32
  const int fd = _wopen(pathFromUtf8(path).wstring().c_str(),
                        _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return errno == EEXIST ? Made::Taken : Made::Failed;
  const bool written = _write(fd, token.data(), (unsigned)token.size()) == (int)token.size();
  _close(fd);
#else
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? Made::Taken : Made::Failed;
  const bool written = write(fd, token.data(), token.size()) == ssize_t(token.size());
  close(fd);
#endif
  if (!written) {
    removeFile(path);
    return Made::Failed;
  }
  return Made::Yes;
}

// The token in a lock file; false when there is none now. Something there that is no plain file
// (a link another account laid there) reads as a token that never changes.
bool readToken(const std::string& path, std::string& token) {
#ifndef _WIN32
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    token = "(no plain file)";
    return true;
  }
#endif
  std::string bytes;
  if (!readFileStart(path, bytes, MaxTokenBytes)) {
    std::error_code error;
    if (!std::filesystem::exists(pathFromUtf8(path), error)) return false;
    bytes = "(unreadable)";
  }
  token = bytes;
  return true;
}

// Makes the lock file, waiting for one that is there to go (or to stand unchanged long enough to
// be left behind) until the wait's end.
bool takeLockFile(FileLock& lock, const std::string& path) {
  const LockClock::time_point giveUp = after(LockFileWaitSeconds);
  const std::string token = newToken();
  std::string seen;
  LockClock::time_point seenSince = LockClock::now();
  for (;;) {
    const Made made = makeLockFile(path, token);
    if (made == Made::Yes) {
      lock.lockFile = path;
      lock.token = token;
      return true;
    }
    if (made == Made::Failed) return false;
    std::string now;
    if (!readToken(path, now)) {
      if (LockClock::now() >= giveUp) return false;
      continue;  // gone in between: try again at once
    }
    if (now != seen) {
      seen = now;
      seenSince = LockClock::now();
    } else if (LockClock::now() - seenSince >=
               std::chrono::duration<double>(LockFileStaleSeconds)) {
      // Its maker ended while holding it. (Where it cannot be removed, another account's file in a
      // shared folder, the wait simply runs out.)
      if (removeFile(path)) continue;
    }
    if (LockClock::now() >= giveUp) return false;
    std::this_thread::sleep_for(PollPause);
  }
}

#ifdef _WIN32

// One name per file for every process of the session: the letter case of a Windows path does not
// matter, so it does not change the name either.
std::wstring mutexName(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(pathFromUtf8(path), error);
  if (error) full = pathFromUtf8(path);
  uint64_t hash = 1469598103934665603ull;
  for (wchar_t c : full.wstring()) {
    hash = (hash ^ (uint64_t)std::towlower(c)) * 1099511628211ull;
  }
  wchar_t name[64];
  swprintf(name, 64, L"Local\\blastwick-save-%016llx", (unsigned long long)hash);
  return name;
}

void takeSystemLock(FileLock& lock, const std::string& path) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName(path).c_str());
  if (mutex == nullptr) return;
  const DWORD waited = WaitForSingleObject(mutex, DWORD(SystemLockWaitSeconds * 1000));
  // An abandoned mutex (its owner ended while holding it) is ours all the same.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return;
  }
  lock.mutex = mutex;
  lock.systemLocked = true;
}

void releaseSystemLock(FileLock& lock) {
  if (!lock.systemLocked) return;
  ReleaseMutex(lock.mutex);
  CloseHandle(lock.mutex);
}

#else

void takeSystemLock(FileLock& lock, const std::string& path) {
  std::filesystem::path folder = pathFromUtf8(path).parent_path();
  if (folder.empty()) folder = ".";
  // A folder that cannot be read (mode 0300) cannot be opened to be locked: the lock file alone
  // guards it then.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const LockClock::time_point giveUp = after(SystemLockWaitSeconds);
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock.fd = fd;
      lock.systemLocked = true;
      return;
    }
    // Held by another: wait. Any other answer (ENOLCK on a network folder) means no such lock here.
    if ((errno != EWOULDBLOCK && errno != EINTR) || LockClock::now() >= giveUp) break;
    std::this_thread::sleep_for(PollPause);
  }
  close(fd);
}

void releaseSystemLock(FileLock& lock) {
  if (!lock.systemLocked) return;
  flock(lock.fd, LOCK_UN);
  close(lock.fd);
}

#endif

}  // namespace

FileLock* lockFileFor(const std::string& path) {
  FileLock* lock = new FileLock;
  takeSystemLock(*lock, path);
  const bool lockFileMade = takeLockFile(*lock, path + ".lock");
  if (!lockFileMade && !lock->systemLocked) {
    delete lock;
    return nullptr;
  }
  return lock;
}

void unlockFile(FileLock* lock) {
  if (lock == nullptr) return;
  // Only a lock file that still holds this copy's token is this copy's to remove: one that waited
  // too long for it may have taken it over.
  std::string token;
  if (!lock->lockFile.empty() && readToken(lock->lockFile, token) && token == lock->token) {
    removeFile(lock->lockFile);
  }
  releaseSystemLock(*lock);
  delete lock;
}
