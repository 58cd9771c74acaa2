// The one way a test gets a folder of its own: a new, empty folder under the system's temporary
// folder. Making it is the proof that no other test or process has it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A new empty folder named <prefix>-<random number> under the temporary folder.
inline std::filesystem::path makeScratchFolder(const std::string& prefix) {
  static std::mt19937_64 pick{std::random_device{}()};
  for (;;) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(pick()));
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

// A scratch folder removed, with everything in it, when the object goes.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& prefix) : path(makeScratchFolder(prefix)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path path;
};
