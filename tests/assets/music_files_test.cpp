// The music the build renders from the scores in data/music: the same bytes every time, a size
// and a length fit to ship, a loop whose join is as smooth as the piece itself, the level theme
// quieter than the menu's; and the renderer refuses a broken score, naming the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string Tool = std::string(BW_BUILD_DIR) + "/bw_assets";
const fs::path Scores = fs::path(BW_SOURCE_DIR) / "data" / "music";
const fs::path Built = fs::path(BW_BUILD_DIR) / "music";
const char* const Pieces[] = {"menu", "level"};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int runTool(const std::string& arguments, std::string& output, const fs::path& scratch) {
  const fs::path log = scratch / "tool.log";
  const int status = std::system((Tool + " " + arguments + " > " + log.string() + " 2>&1").c_str());
  output = readAll(log);
  return status;
}

uint32_t read32(const std::string& b, size_t at) {
  return (uint32_t)(uint8_t)b[at] | (uint32_t)(uint8_t)b[at + 1] << 8 |
         (uint32_t)(uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24;
}

uint16_t read16(const std::string& b, size_t at) {
  return (uint16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8);
}

// The samples of a built piece, after checking it is the plain form the tool writes: 16-bit mono
// PCM at 22050 Hz, one "fmt " and one "data" chunk.
std::vector<int> samplesOf(const std::string& piece) {
  const std::string b = readAll(Built / (piece + ".wav"));
  EXPECT_GE(b.size(), 44u) << piece;
  if (b.size() < 44) return {};
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(read16(b, 20), 1) << "PCM";
  EXPECT_EQ(read16(b, 22), 1) << "mono";
  EXPECT_EQ(read32(b, 24), 22050u);
  EXPECT_EQ(read16(b, 34), 16);
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(read32(b, 40), b.size() - 44);
  std::vector<int> s((b.size() - 44) / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = (int16_t)read16(b, 44 + 2 * i);
  return s;
}

double rms(const std::vector<int>& s) {
  double sum = 0;
  for (int v : s) sum += double(v) * v;
  return std::sqrt(sum / double(s.size())) / 32768.0;
}

TEST(Music, EachPieceIsAMinuteToTwoLongAndAFewMegabytesAtMost) {
  for (const char* piece : Pieces) {
    SCOPED_TRACE(piece);
    const std::vector<int> s = samplesOf(piece);
    const double seconds = double(s.size()) / 22050.0;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    EXPECT_LE(fs::file_size(Built / (std::string(piece) + ".wav")), (uintmax_t)6 << 20);
    // Played, and never at full scale (the effects need the room above it).
    int peak = 0;
    for (int v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32000);
  }
}

// The game plays a piece from its last sample straight into its first: that step must be no
// larger than the largest step inside the piece, nor than any near the join (the last and first
// tenth of a second), so the loop has no click.
TEST(Music, EachPieceLoopsWithoutAClick) {
  for (const char* piece : Pieces) {
    SCOPED_TRACE(piece);
    const std::vector<int> s = samplesOf(piece);
    ASSERT_GT(s.size(), 22050u);
    const size_t n = s.size();
    const int join = std::abs(s[0] - s[n - 1]);
    int largest = 0, nearJoin = 0;
    for (size_t i = 1; i < n; ++i) {
      const int step = std::abs(s[i] - s[i - 1]);
      largest = std::max(largest, step);
      if (i < 2205 || i > n - 2205) nearJoin = std::max(nearJoin, step);
    }
    EXPECT_LE(join, largest);
    EXPECT_LE(join, nearJoin);
    // And no sudden silence or burst across it: the level just before the join is the level
    // just after it, within a factor of four.
    const std::vector<int> before(s.end() - 4410, s.end()), after(s.begin(), s.begin() + 4410);
    EXPECT_LT(rms(before), 4 * rms(after));
    EXPECT_LT(rms(after), 4 * rms(before));
  }
}

TEST(Music, TheLevelThemeIsQuieterThanTheMenuTheme) {
  const double menu = rms(samplesOf("menu")), level = rms(samplesOf("level"));
  EXPECT_GT(level, 0.01);
  EXPECT_LT(level, menu * 0.8) << "the level theme must leave the effects room";
}

TEST(MusicTool, RendersTheSameBytesEveryRun) {
  ScratchFolder scratch("bw_music_tool_same");
  for (const char* piece : Pieces) {
    SCOPED_TRACE(piece);
    const fs::path score = Scores / (std::string(piece) + ".txt");
    std::string out;
    for (const char* run : {"a", "b"}) {
      const fs::path wav = scratch.path / run / (std::string(piece) + ".wav");
      ASSERT_EQ(runTool("music " + score.string() + " " + wav.string(), out, scratch.path), 0)
          << out;
    }
    const std::string a = readAll(scratch.path / "a" / (std::string(piece) + ".wav"));
    EXPECT_GT(a.size(), 44u);
    EXPECT_TRUE(a == readAll(scratch.path / "b" / (std::string(piece) + ".wav")));
    EXPECT_TRUE(a == readAll(Built / (std::string(piece) + ".wav"))) << "unlike the build's";
  }
}

TEST(MusicTool, RefusesABrokenScoreNamingTheLine) {
  const struct {
    const char* name;
    const char* find;  // in menu.txt, its first occurrence
    const char* replace;
    const char* message;  // part of what the tool must say
  } faults[] = {
      {"unknown note", "| D2 A1 D2 A1 |", "| D2 H1 D2 A1 |", "'H1' is not a note"},
      {"octave out of range", "| D2 A1 D2 A1 |", "| D2 A9 D2 A1 |", "is not a note"},
      {"unknown instrument", "voice tuba    tuba ", "voice tuba    sousaphone ",
       "no instrument named 'sousaphone'"},
      {"unknown voice", "knock  | x . x_ . | x . x_ . | x . x_ . | x . x x |",
       "knack  | x . x_ . | x . x_ . | x . x_ . | x . x x |", "no voice named 'knack'"},
      {"a bar short", "| A1 B1 C#2 E2 |\n", "|\n", "bars, another has"},
      {"tie after silence", "| . D4+F4+A4 . D4+F4+A4 |", "| . - . D4+F4+A4 |", "a tie"},
      {"note on a drum", "| . x . x . x . x |", "| . x . C4 . x . x |", "plays 'x'"},
      {"unknown section", "play intro tune", "play intro tuna", "no section named 'tuna'"},
      {"tempo out of range", "tempo 120", "tempo 1200", "is not a number"},
  };
  ScratchFolder scratch("bw_music_tool_faults");
  const std::string original = readAll(Scores / "menu.txt");
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    std::string text = original;
    const size_t at = text.find(f.find);
    ASSERT_NE(at, std::string::npos) << "the fixture no longer matches menu.txt";
    text.replace(at, std::string(f.find).size(), f.replace);
    const fs::path score = scratch.path / "menu.txt";
    std::ofstream(score, std::ios::binary) << text;
    // The line the fault is on, as the tool names it.
    const int line = 1 + (int)std::count(text.begin(), text.begin() + (long)at, '\n');
    std::string out;
    const fs::path wav = scratch.path / "out.wav";
    EXPECT_NE(runTool("music " + score.string() + " " + wav.string(), out, scratch.path), 0);
    EXPECT_NE(out.find(f.message), std::string::npos) << out;
    if (std::string(f.name) != "a bar short") {
      EXPECT_NE(out.find("menu.txt:" + std::to_string(line) + ":"), std::string::npos) << out;
    }
    EXPECT_FALSE(fs::exists(wav)) << "a broken score left a file";
  }
}

}  // namespace
