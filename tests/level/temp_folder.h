// A fresh program folder of the test's own with an empty maps/ inside, removed again afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/scratch_folder.h"
#include "kit/kit.h"

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = makeScratchFolder("bw-level").string();
    std::filesystem::create_directory(root + "/maps");
    setProgramFolder(root);
  }
  void TearDown() override {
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

  std::string root;
};
