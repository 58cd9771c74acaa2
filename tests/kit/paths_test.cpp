// Data paths: relative paths written with "\" land below the program folder with this platform's
// separator; absolute ones (a drive letter) are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/kit.h"

namespace {

// The expected path with this platform's separator.
std::string native(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

struct PathCase {
  const char* given;
  const char* expected;
};

TEST(ResolveDataPath, PathsLandBelowTheProgramFolder) {
  setProgramFolder("/games/blast");
  const PathCase cases[] = {
      {"graphics\\font.png", "/games/blast/graphics/font.png"},
      {"maps\\map0.map", "/games/blast/maps/map0.map"},
      {"sound/fizz.wav", "/games/blast/sound/fizz.wav"},   // "/" works as well
      {"\\maps\\map3.hsc", "/games/blast/maps/map3.hsc"},  // one leading separator dropped
      {"/maps\\map3.hsc", "/games/blast/maps/map3.hsc"},
      {":maps\\map3.hsc", "/games/blast/maps/map3.hsc"},
      {"\\\\twice", "/games/blast//twice"},  // only one is dropped
      {"C:\\data\\x.png", "C:/data/x.png"},  // a drive letter: taken as it stands
      {"\\C:\\data\\x.png", "C:/data/x.png"},
      {"", "/games/blast/"},
      {"a", "/games/blast/a"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(resolveDataPath(c.given), native(c.expected)) << c.given;
}

TEST(ResolveDataPath, ProgramFolderIsTidiedAndLongPathsAreWhole) {
  setProgramFolder("/tmp/data/");
  EXPECT_EQ(programFolder(), "/tmp/data");
  EXPECT_EQ(resolveDataPath("maps\\map1.map"), native("/tmp/data/maps/map1.map"));
  setProgramFolder("C:\\Games\\Blastwick\\");
  EXPECT_EQ(resolveDataPath("sound\\win.wav"), native("C:/Games/Blastwick/sound/win.wav"));

  // No fixed buffer: a path far beyond 260 characters comes back whole.
  setProgramFolder("/deep");
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "folder\\";
  longName += "end.png";
  std::string expected = "/deep/";
  for (int i = 0; i < 100; ++i) expected += "folder/";
  expected += "end.png";
  EXPECT_EQ(resolveDataPath(longName.c_str()), native(expected));
  EXPECT_EQ(resolveDataPath(nullptr), native("/deep/"));
}

TEST(ResolveDataPath, DefaultFolderIsTheExecutables) {
  // Without an override (or with an empty one) the program folder is where this test binary lives.
  setProgramFolder("/elsewhere");
  setProgramFolder("");
  // (Windows names the same folder with its drive and its own separators.)
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::u8path(programFolder()), BW_BUILD_DIR))
      << programFolder();
}

}  // namespace
