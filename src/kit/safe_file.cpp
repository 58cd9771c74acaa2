#include "kit/safe_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

#ifdef BW_SAFE_WRITE_STEPS
void reachStep(const char* step) {
  if (safeWriteStepHook != nullptr) safeWriteStepHook(step);
}
#else
void reachStep(const char*) {}
#endif

}  // namespace

#ifdef BW_SAFE_WRITE_STEPS
void (*safeWriteStepHook)(const char* step) = nullptr;
#endif

std::string safeWriteTempPath(const std::string& path) {
  return path + ".tmp";
}

bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size) {
  const std::string temp = safeWriteTempPath(path);
  std::FILE* file = openFile(temp, "wb");
  if (file == nullptr) return false;
  reachStep("opened");
  const size_t half = size / 2;
  bool ok = std::fwrite(bytes, 1, half, file) == half && std::fflush(file) == 0;
  reachStep("half-written");
  ok = ok && std::fwrite(bytes + half, 1, size - half, file) == size - half;
  ok = ok && flushFileToDisk(file);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    removeFile(temp);
    return false;
  }
  reachStep("written");
  std::error_code error;
  std::filesystem::rename(pathFromUtf8(temp), pathFromUtf8(path), error);
  if (error) {
    removeFile(temp);
    return false;
  }
  flushFolderToDisk(path);
  reachStep("renamed");
  return true;
}
