// A fresh program folder of the test's own with an empty maps/ inside, removed again afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/scratch_folder.h"
#include "kit/kit.h"
#include "portable.h"

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A death test on Windows runs the test again in a new process (there is no fork); that
    // process must work in the folder of the test that started it, not in a new one.
    const char* started = std::getenv("BW_TEMP_FOLDER");
    if (started != nullptr && *started != '\0') {
      root = started;
    } else {
      root = makeScratchFolder("bw-level").string();
      setEnvironment("BW_TEMP_FOLDER", root.c_str());
    }
    std::filesystem::create_directory(root + "/maps");
    setProgramFolder(root);
  }
  void TearDown() override {
    setEnvironment("BW_TEMP_FOLDER", "");
    chmod((root + "/maps").c_str(), 0755);
    std::filesystem::remove_all(root);
  }

  std::string mapsPath(const std::string& name) const { return root + "/maps/" + name; }

  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The files in maps/, by name, so that a stray temporary file shows up in a failure.
  std::string mapsListing() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/maps")) {
      names += entry.path().filename().string() + " ";
    }
    return names;
  }

  // Sets every file in maps/ back two hours, as if the test had run that long ago: old enough for
  // the start-up clean-up to count a leftover temporary file as debris.
  void ageMapsFolder() const {
    for (const auto& entry : std::filesystem::directory_iterator(root + "/maps")) {
      std::filesystem::last_write_time(
          entry.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    }
  }

  std::string root;
};
