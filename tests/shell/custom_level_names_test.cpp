// The names of the custom levels on the menu's second page, read from the name files beside their
// maps as carefully as the maps themselves, and the shipped levels' names as the editor knows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/scratch_folder.h"
#include "kit/kit.h"
#include "level/level_name.h"
#include "level/shipped_levels.h"
#include "level/tilemap.h"
#include "shell/custom_levels.h"
#include "shell/menu.h"

namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string nameOf(uint8_t slot) {
  char name[32];
  customLevelName(slot, name);
  return name;
}

TEST(CustomLevelNames, NameFilesNameTheLevelsAndAnythingOddGivesTheUsualName) {
  ScratchFolder folder("bw_level_names");
  fs::create_directories(folder.path / "maps");
  setProgramFolder(folder.path.string());
  const std::string level =
      std::string("\x05\x04\x01\x01\0\0\0\0\x32\x05\0\0", 12) + std::string(20, '\0');
  struct Case {
    uint8_t slot;
    std::string file;  // the name file's bytes; "-" for no file
    const char* shown;
  };
  const Case cases[] = {
      {10, "Crater Run\n", "Crater Run"},
      {11, "  Windows line  \r\n", "Windows line"},
      {12, "-", "Custom level 12"},
      {13, "", "Custom level 13"},
      {14, "   \n", "Custom level 14"},
      {15, std::string("Bad\x01name\n"), "Custom level 15"},
      {16, "two\nlines\n", "Custom level 16"},
      {17, std::string(25, 'x') + "\n", "Custom level 17"},           // one character too long
      {18, std::string(3 << 20, 'A'), "Custom level 18"},             // huge: read no further
      {19, std::string(24, 'W') + "\n", "WWWWWWWWWWWWWWWWWWWWWWWW"},  // the longest name
  };
  for (const Case& c : cases) {
    const std::string map = "map" + std::to_string(c.slot);
    writeBytes(folder.path / "maps" / (map + ".map"), level);
    if (c.file != "-") writeBytes(folder.path / "maps" / (map + ".name"), c.file);
  }
  // A folder where a name file would be is no name either.
  fs::remove(folder.path / "maps" / "map13.name");
  fs::create_directory(folder.path / "maps" / "map13.name");
  scanCustomLevels();
  ASSERT_EQ(customLevelCount(), 10);
  for (const Case& c : cases) EXPECT_EQ(nameOf(c.slot), c.shown) << "slot " << int(c.slot);

  // The editor's writing is what the menu reads; an empty name takes it away.
  std::string reason;
  ASSERT_TRUE(writeLevelName(12, "Deep Shaft", reason)) << reason;
  ASSERT_TRUE(writeLevelName(10, "", reason)) << reason;
  scanCustomLevels();
  EXPECT_EQ(nameOf(12), "Deep Shaft");
  EXPECT_EQ(nameOf(10), "Custom level 10");
  setProgramFolder("");
}

// The editor asks "Replace Trial Run?" by the names the menu shows.
TEST(CustomLevelNames, ShippedNamesAreTheMenusNames) {
  for (int slot = 0; slot < ShippedLevelCount; slot++) {
    ASSERT_NE(shippedLevelName(slot), nullptr);
    EXPECT_STREQ(shippedLevelName(slot), levelTable[slot].name) << "slot " << slot;
  }
  EXPECT_EQ(shippedLevelName(10), nullptr);
  EXPECT_EQ(shippedLevelName(-1), nullptr);
}

}  // namespace
