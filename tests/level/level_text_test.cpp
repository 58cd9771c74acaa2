/*
 * Checks the text form of a level: each tile code pairs with one visible character, and a level
 * survives the trip from text through MapFile and the encoded map bytes back to the same text.
 * Rejected input is covered in both directions: a failed parse names the line and leaves the map
 * alone, and a failed format leaves the output string alone.
 */
#include "level/level_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "level/tilemap.h"

namespace {

// Binary mode keeps line ends as they are, since the round trip compares exact bytes. A file that
// can't be opened gives an empty string, which the caller must check for.
std::string fixture(const char* name) {
  std::ifstream in(std::string(BW_SOURCE_DIR) + "/tests/level/fixtures/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LevelText, EveryTileCodeHasItsOwnCharacter) {
  std::set<char> seen;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int code = 0; code < 256; ++code) {
    const char c = tileCodeChar(uint8_t(code));
    if (code >= TileCodeCount) {
      EXPECT_EQ(c, 0) << "code " << code << " is no tile and must have no character";
      continue;
    }
    ASSERT_NE(c, 0) << "code " << code;
    EXPECT_TRUE(c > ' ' && c < 127) << "code " << code << " needs a visible character";
    EXPECT_TRUE(seen.insert(c).second) << "code " << code << " shares '" << c << "'";
    EXPECT_EQ(tileCodeOfChar(c), code);
  }
  EXPECT_EQ(tileCodeOfChar('x'), -1);
  // 0 is what tileCodeChar gives for a code that is no tile, so it must not lead back to a tile.
  EXPECT_EQ(tileCodeOfChar('\0'), -1);
}

TEST(LevelText, TextToMapFileToTextGivesTheSameText) {
  const std::string text = fixture("every_tile.txt");
  ASSERT_FALSE(text.empty());
  MapFile map;
  LevelTextError error;
  ASSERT_TRUE(parseLevelText(text, map, error)) << error.line << ": " << error.message;
  EXPECT_EQ(map.width, 12);
  EXPECT_EQ(map.height, 6);
  EXPECT_EQ(map.spawnCol, 2);
  EXPECT_EQ(map.spawnRow, 3);
  EXPECT_EQ(map.goalPercent, 75);
  EXPECT_EQ(map.fuseSeconds, 5);
  // Every code appears in the fixture, so every character takes part in the round trip.
  EXPECT_EQ(std::set<uint8_t>(map.cells.begin(), map.cells.end()).size(), size_t(TileCodeCount));
  // Cells lie row by row: column 3 of row 1 is index 1 * 12 + 3 = 15.
  EXPECT_EQ(map.cells[1 * 12 + 3], Barrel);

  const std::string bytes = encodeMapFile(map);
  // One byte for each of the 12 by 6 cells, 72 in all, and 12 bytes besides.
  ASSERT_EQ(bytes.size(), 12u + 72u);
  MapFile decoded;
  ASSERT_TRUE(decodeMapFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), decoded));
  std::string back, formatError;
  ASSERT_TRUE(formatLevelText(decoded, back, formatError)) << formatError;
  EXPECT_EQ(back, text);
}

TEST(LevelText, WindowsLineEndsAndAMissingLastLineEndAreAccepted) {
  const std::string text = "size 2 2\nspawn 0 1\ngoal 50\nfuse 3\n#B\n.G\n";
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // One variant has CRLF line ends, the other lacks the final newline; both must format back to
  // the plain text with its last line end.
  for (const std::string& variant : {crlf, text.substr(0, text.size() - 1)}) {
    MapFile map;
    LevelTextError error;
    ASSERT_TRUE(parseLevelText(variant, map, error)) << error.line << ": " << error.message;
    std::string back, formatError;
    ASSERT_TRUE(formatLevelText(map, back, formatError));
    EXPECT_EQ(back, text);
  }
}

TEST(LevelText, MalformedTextNamesTheLine) {
  const std::string header = "size 3 2\nspawn 1 1\ngoal 75\nfuse 5\n";
  struct Case {
    std::string text;
    size_t line;
    const char* says;
  };
  // The format is strict: 075 is refused though 75 is in range, and so are a doubled space, an
  // extra number and header lines out of order.
  const Case cases[] = {
      {header + "#x#\n...\n", 5, "'x'"},
      {header + "###\n..\n", 6, "this row has 2"},
      {header + "###\n....\n", 6, "this row has 4"},
      {header + "###\n", 6, "the grid has 1"},
      {header + "###\n...\n...\n", 7, "the grid has 3"},
      {header + "###\n.\t.\n", 6, "byte 0x09"},
      {"size 3 2\nspawn 1 1\ngoal 75\n", 4, "missing header line \"fuse N\""},
      {"size 3 2\ngoal 75\nspawn 1 1\nfuse 5\n###\n...\n", 2, "expected \"spawn A B\""},
      {"size 0 2\nspawn 1 1\ngoal 75\nfuse 5\n", 1, "at least 1 by 1"},
      {"size 3 2\nspawn 1 1\ngoal 256\nfuse 5\n###\n...\n", 3, "0 to 255"},
      {"size 3 2\nspawn 1 1\ngoal 075\nfuse 5\n###\n...\n", 3, "0 to 255"},
      {"size 3 2\nspawn 1  1\ngoal 75\nfuse 5\n###\n...\n", 2, "expected"},
      {"size 3 2 1\nspawn 1 1\ngoal 75\nfuse 5\n###\n...\n", 1, "expected"},
      {"", 1, "missing header line \"size A B\""},
  };
  for (const Case& c : cases) {
    MapFile map;
    // A marker value no case's text contains, so a parser that wrote the width before failing
    // would be caught.
    map.width = 99;
    LevelTextError error;
    EXPECT_FALSE(parseLevelText(c.text, map, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << "\n-> " << error.message;
    EXPECT_EQ(map.width, 99) << "a rejected text must leave the map alone";
  }
}

TEST(LevelText, ValuesThatAreNoTileCannotBeWritten) {
  MapFile map;
  map.width = 3;
  map.height = 1;
  // The 12 is no tile code. It sits at index 1 of a one-row map, which the message gives as (1,
  // 0), column first.
  map.cells = {Floor, 12, Wall};
  std::string out = "unchanged", error;
  EXPECT_FALSE(formatLevelText(map, out, error));
  EXPECT_EQ(out, "unchanged");
  EXPECT_NE(error.find("cell (1, 0) holds 12"), std::string::npos) << error;
}

}  // namespace
