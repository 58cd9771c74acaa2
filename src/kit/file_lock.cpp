#include "kit/file_lock.h"

#include <cerrno>
#include <filesystem>

#include "kit/files.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <cwctype>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

struct FileLock {
#ifdef _WIN32
  HANDLE mutex = nullptr;
#else
  int fd = -1;
#endif
};

#ifdef _WIN32

namespace {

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

}  // namespace

FileLock* lockFileFor(const std::string& path) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName(path).c_str());
  if (mutex == nullptr) return nullptr;
  const DWORD waited = WaitForSingleObject(mutex, INFINITE);
  // An abandoned mutex (its owner ended while holding it) is ours all the same.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return nullptr;
  }
  FileLock* lock = new FileLock;
  lock->mutex = mutex;
  return lock;
}

void unlockFile(FileLock* lock) {
  if (lock == nullptr) return;
  ReleaseMutex(lock->mutex);
  CloseHandle(lock->mutex);
  delete lock;
}

#else

FileLock* lockFileFor(const std::string& path) {
  std::filesystem::path folder = pathFromUtf8(path).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  int locked;
  while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    close(fd);
    return nullptr;
  }
  FileLock* lock = new FileLock;
  lock->fd = fd;
  return lock;
}

void unlockFile(FileLock* lock) {
  if (lock == nullptr) return;
  flock(lock->fd, LOCK_UN);
  close(lock->fd);
  delete lock;
}

#endif
