// The asset tool itself: it makes the same bytes every time, and it refuses a broken drawing with
// a message naming the file and line, instead of writing a wrong picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs the built asset tool as a separate program and judges it by its exit status, its printed
// text and the files it writes. One test makes each group of files anew and compares them with
// those in the build folder; the other damages a copy of the art in one place at a time and
// expects a refusal. Both work in scratch folders, so neither the source art nor the build's files
// are changed.
const std::string Tool = std::string(BW_BUILD_DIR) + "/bw_assets";
const std::string Art = std::string(BW_SOURCE_DIR) + "/data/art";

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, not as an error.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scratch folder of the test's own, removed afterwards.
struct Scratch {
  fs::path root;
  explicit Scratch(const std::string& name) : root(makeScratchFolder("bw_assets_test_" + name)) {}
  ~Scratch() { fs::remove_all(root); }
};

// Runs the tool; gives its exit status and what it printed.
int runTool(const std::string& arguments, std::string& output, const fs::path& scratch) {
  // The log lies directly in the scratch folder, outside graphics and sound, so the byte
  // comparison never meets it.
  fs::path log = scratch / "tool.log";
  // The status is what std::system returns, not a plain exit code everywhere, so callers only test
  // it against zero.
  int status = std::system((Tool + " " + arguments + " > " + log.string() + " 2>&1").c_str());
  output = readAll(log);
  return status;
}

TEST(AssetTool, MakesTheSameBytesAsTheBuildDid) {
  Scratch s("again");
  std::string out;
  const std::string folder = (s.root / "graphics").string();
  for (const char* job : {"sprites", "font", "digits", "title"})
    ASSERT_EQ(runTool(std::string(job) + " " + Art + " " + folder, out, s.root), 0) << out;
  ASSERT_EQ(runTool("sounds " + (s.root / "sound").string(), out, s.root), 0) << out;
  int compared = 0;
  for (const char* sub : {"graphics", "sound"})
    for (const auto& entry : fs::directory_iterator(s.root / sub)) {
      fs::path original = fs::path(BW_BUILD_DIR) / sub / entry.path().filename();
      // Must come before the comparison: a missing file would read as empty and equal an empty new
      // one.
      ASSERT_TRUE(fs::exists(original)) << original;
      EXPECT_EQ(readAll(entry.path()), readAll(original)) << entry.path().filename();
      ++compared;
    }
  // Two empty folders would pass the loop without a single check.
  EXPECT_GT(compared, 0);
}

TEST(AssetTool, RefusesBrokenSourcesNamingWhereTheFaultIs) {
  struct Fault {
    const char* name;
    const char* file;  // under data/art
    const char* find;  // text to replace (its first occurrence)
    const char* replace;
    const char* job;
    const char* message;  // part of what the tool must say
  };
  // Each edit should trip only its own rule. The last one turns 14 27 33 into 15 26 33: the sum
  // stays 74, so the course keeps its length and only the first joint moves.
  const Fault faults[] = {
      {"short row", "sprites/floor.txt", "bbbbbbbbbbbbbbbb\n", "bbbbbbbbbbbbbbb\n", "sprites",
       "floor.txt:"},
      {"unknown letter", "sprites/gold.txt", "nyyWyyyn", "nyyWyy#n", "sprites", "unknown letter"},
      {"hole in a tile", "sprites/wall.txt", "aaaaaanaaaaaaaan", "aaaaaa.aaaaaaaan", "sprites",
       "must be opaque"},
      {"colour off the palette", "sprites/fire.txt", "colour Y fbf236", "colour Y fbf237",
       "sprites", "not one of the palette"},
      {"mirror of nothing", "sprites/guy_l1.txt", "mirror guy_r1", "mirror guy_r9", "sprites",
       "guy_r9"},
      {"glyph changes width", "font.txt", ".###. ####. .###. ####.", ".###. ####. .####. ####.",
       "font", "changes width"},
      {"missing glyph", "font.txt", "glyphs VWXYZ", "glyphs VWXY@", "font", "two drawings"},
      {"course too long", "bricks.txt", "upper 31 29", "upper 32 29", "title", "not 243"},
      {"straddling brick split differently", "bricks.txt", "lower 14 27 33", "lower 15 26 33",
       "title", "seam"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    Scratch s("fault");
    // A fresh copy for each fault keeps an earlier edit from causing the refusal.
    fs::copy(Art, s.root / "art", fs::copy_options::recursive);
    fs::path target = s.root / "art" / f.file;
    std::string text = readAll(target);
    size_t at = text.find(f.find);
    ASSERT_NE(at, std::string::npos) << "the fixture no longer matches " << f.file;
    text.replace(at, std::string(f.find).size(), f.replace);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(target, std::ios::binary) << text;
    std::string out;
    int status = runTool(
        std::string(f.job) + " " + (s.root / "art").string() + " " + (s.root / "out").string(), out,
        s.root);
    EXPECT_NE(status, 0) << "accepted";
    EXPECT_NE(out.find(f.message), std::string::npos) << out;
  }
}

}  // namespace
