#include "level/safe_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

void (*safeWriteStepHook)(const char* step) = nullptr;

namespace {

void reachStep(const char* step) {
  if (safeWriteStepHook != nullptr) safeWriteStepHook(step);
}

// Pushes the file's bytes out of the C library and the system's caches onto the disk.
bool flushToDisk(FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Makes the rename itself durable where the system asks for it (POSIX keeps folder entries in the
// folder's own data). A failure here loses nothing the rename has not already done.
void flushFolder(const std::string& path) {
#ifndef _WIN32
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  int fd = open(folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
#else
  (void)path;
#endif
}

}  // namespace

std::string safeWriteTempPath(const std::string& path) {
  return path + ".tmp";
}

bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size) {
  const std::string temp = safeWriteTempPath(path);
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  reachStep("opened");
  const size_t half = size / 2;
  bool ok = std::fwrite(bytes, 1, half, file) == half && std::fflush(file) == 0;
  reachStep("half-written");
  ok = ok && std::fwrite(bytes + half, 1, size - half, file) == size - half;
  ok = ok && flushToDisk(file);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  reachStep("written");
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::remove(temp.c_str());
    return false;
  }
  flushFolder(path);
  reachStep("renamed");
  return true;
}

bool readFileStart(const std::string& path, std::string& bytes, size_t maxBytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bytes.clear();
  char chunk[4096];
  while (bytes.size() < maxBytes) {
    const size_t want = std::min(sizeof chunk, maxBytes - bytes.size());
    const size_t got = std::fread(chunk, 1, want, file);
    bytes.append(chunk, got);
    if (got < want) break;
  }
  std::fclose(file);
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  return readFileStart(path, bytes, std::string::npos);
}
