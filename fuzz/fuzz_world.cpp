/*
 * Gives a fuzz process its private program folder, one headless window, and plain file helpers
 * that report failure by returning false. The folder and window are made on the first call and
 * kept for later inputs. Pictures are copied in before the program folder is switched, so loads
 * after fuzzFolder() find them.
 */
#include "fuzz_world.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "kit/files.h"
#include "kit/headless.h"
#include "kit/kit.h"

namespace {

// Empty until fuzzFolder() has finished its setup, which is how later calls know to return early.
std::string folder;

void removeFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

void fuzzCheckFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
  // abort skips atexit handlers, so removeFolder does not run here.
  std::abort();
}

std::string fuzzDataFolder() {
  const char* data = std::getenv("BW_FUZZ_DATA");
  return data != nullptr ? data : "";
}

const std::string& fuzzFolder() {
  if (!folder.empty()) return folder;
  namespace fs = std::filesystem;
  std::error_code error;
  // Saves flush to disk; in memory (/dev/shm) that costs nothing, so the fuzzer stays quick.
  const fs::path base =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(error);
  const fs::path root = base / ("bw-fuzz-" + std::to_string(currentProcessId()));
  // A leftover folder from an earlier process with the same id would mix its files into this run.
  fs::remove_all(root, error);
  fs::create_directories(root / "maps", error);
  const std::string data = fuzzDataFolder();
  if (!data.empty() && fs::is_directory(fs::path(data) / "graphics")) {
    fs::copy(fs::path(data) / "graphics", root / "graphics", fs::copy_options::recursive, error);
  } else {
    std::fprintf(stderr,
                 "BW_FUZZ_DATA names no build folder with graphics/: pictures stay empty\n");
  }
  folder = root.string();
  setProgramFolder(folder);
  // Registered after the folder string was constructed, so the handler runs before that string is
  // destroyed.
  std::atexit(removeFolder);
  return folder;
}

void fuzzOpenHeadlessWindow() {
  static bool open = false;
  if (open) return;
  kitUseHeadless();
  createGameWindow(RendererKind::SdlDefault);
  openWindow(ScreenWidth, ScreenHeight, true, "Blastwick fuzz");
  open = true;
}

bool fuzzWriteFile(const std::string& path, const uint8_t* bytes, size_t size) {
  std::FILE* file = openFile(path, "wb");
  if (file == nullptr) return false;
  // An empty input still leaves an empty file, without handing fwrite a possibly null pointer.
  const bool ok = size == 0 || std::fwrite(bytes, 1, size, file) == size;
  // fclose comes first so the file is closed even after a short write.
  return std::fclose(file) == 0 && ok;
}

bool fuzzReadFile(const std::string& path, std::string& bytes) {
  std::FILE* file = openFile(path, "rb");
  if (file == nullptr) return false;
  bytes.clear();
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  return true;
}
