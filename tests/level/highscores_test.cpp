/*
 * Checks the high score table from placing a score to writing and reading its 40-byte file,
 * including saves that fail or are written over by another copy. The functions under test work on
 * one global table, highScores, so tests fill it through setTable or a load, act, and compare the
 * copy that table() takes. Expected file bytes come from littleEndian, built here rather than by
 * the code that saves.
 */
#include "level/highscores.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "kit/safe_file.h"
#include "level/temp_folder.h"

namespace {

using Entries = std::vector<uint32_t>;

// Resets the whole table first, so slots past the given entries hold 0. The loop checks no bound:
// pass at most ten entries.
void setTable(const Entries& entries) {
  highScores = HighScoreTable{};
  for (size_t i = 0; i < entries.size(); ++i) highScores.entries[i] = entries[i];
}

// Returns a copy, so a snapshot survives later changes to the global. Expected lists need all ten
// entries, trailing zeros included.
Entries table() {
  return Entries(highScores.entries, highScores.entries + 10);
}

// Shifts take the low byte first whatever the host's byte order: 258 (0x0102) becomes 02 01 00 00.
std::string littleEndian(const Entries& entries) {
  std::string bytes;
  for (uint32_t e : entries) {
    for (int b = 0; b < 4; ++b) bytes += char(e >> (8 * b));
  }
  return bytes;
}

using HighScoreTest = TempFolder;

TEST(HighScoreFilePath, NamesTheSlotInPlainDecimal) {
  EXPECT_EQ(highScoreFilePath(4), "maps\\map4.hsc");
  EXPECT_EQ(highScoreFilePath(10), "maps\\map10.hsc");
}

TEST(InsertHighScore, PlacesByUnsignedOrderWithOlderScoresFirst) {
  // The top bit is set, so a signed comparison would take this for a negative number and rank it
  // last.
  const uint32_t big = 0x80000000u;
  struct Case {
    const char* what;
    Entries before;
    uint32_t score;
    uint8_t placement;
    Entries after;
  };
  // Placement counts from 0: 400 entered into 500, 400, 400, 300 passes both older 400s, lands at
  // 3 and pushes 300 down to 4.
  const Case cases[] = {
      {"0 never enters", {}, 0, NotPlaced, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"1 enters an empty table", {}, 1, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a tie goes below the older equal scores",
       {500, 400, 400, 300},
       400,
       3,
       {500, 400, 400, 400, 300, 0, 0, 0, 0, 0}},
      {"a new best drops the old last entry",
       {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
       5000,
       0,
       {5000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      {"equal to the last entry of a full table",
       {900, 800, 700, 600, 500, 400, 300, 200, 150, 120},
       120,
       NotPlaced,
       {900, 800, 700, 600, 500, 400, 300, 200, 150, 120}},
      {"just above the last entry of a full table",
       {900, 800, 700, 600, 500, 400, 300, 200, 150, 120},
       121,
       9,
       {900, 800, 700, 600, 500, 400, 300, 200, 150, 121}},
      {"2^31 ranks above 2^31 - 1", {big - 1, 5}, big, 0, {big, big - 1, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"2^31 - 1 ranks below 2^31", {big, 5}, big - 1, 1, {big, big - 1, 5, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    setTable(c.before);
    EXPECT_EQ(insertHighScore(c.score), c.placement) << c.what;
    EXPECT_EQ(table(), c.after) << c.what;
  }
}

TEST_F(HighScoreTest, SavesTenLittleEndianEntriesAndLoadsThemBack) {
  const Entries entries = {0xFFFFFFFFu, 0x80000000u, 70000, 258, 1, 0, 0, 0, 0, 0};
  setTable(entries);
  saveHighScores(6);
  const std::string file = readFile(mapsPath("map6.hsc"));
  ASSERT_EQ(file.size(), 40u);
  // Entry 3 starts at byte 3 * 4 = 12. The explicit length is needed because the literal holds
  // zero bytes, where the string would otherwise end.
  EXPECT_EQ(file.substr(12, 4), std::string("\x02\x01\x00\x00", 4));
  EXPECT_EQ(file, littleEndian(entries));
  // Emptied first, so the comparison can't pass on values left from before the save.
  setTable({});
  loadHighScores(6);
  EXPECT_EQ(table(), entries);
}

TEST_F(HighScoreTest, LoadReadsWholeEntriesOnly) {
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
    Entries expected;
  };
  // Ten bytes of this are two whole entries and the low half of the third, 08 00; a reader that
  // kept partial entries would show 8 there instead of 0.
  const std::string full = littleEndian({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  const Case cases[] = {
      {"missing file", false, "", Entries(10, 0)},
      {"empty file", true, "", Entries(10, 0)},
      {"two entries and half of a third",
       true,
       full.substr(0, 10),
       {10, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"bytes past the tenth entry",
       true,
       full + littleEndian({99, 98}),
       {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    // Each case starts without the file, or the previous case's bytes would be loaded.
    std::filesystem::remove(mapsPath("map1.hsc"));
    if (c.present) writeFile(mapsPath("map1.hsc"), c.bytes);
    // The sevens stand for another level's scores: slots the file doesn't fill must become 0, not
    // keep them.
    setTable({7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    loadHighScores(1);
    EXPECT_EQ(table(), c.expected) << c.what;
  }
}

TEST_F(HighScoreTest, SaveThatCannotWriteKeepsTheTableAndLeavesNoFile) {
  setTable({300, 200});
  EXPECT_EQ(insertHighScore(250), 1);
  const Entries inMemory = table();

  // The folder doesn't exist, and the save must not create it.
  setProgramFolder(root + "/nowhere");
  saveHighScores(2);
  EXPECT_FALSE(std::filesystem::exists(root + "/nowhere"));
  setProgramFolder(root);
  // A read-only maps folder sends the save to the player's own folder: safe_save_test.cpp.
  EXPECT_EQ(table(), inMemory);
}

// Another copy that could not take the lock writes the table it read before this copy's win over
// this copy's, just after each save (here: as the save ends). The win is read back and entered
// again into what is there until it stays; when it never does, the save says so, and the table in
// memory keeps the score.
TEST_F(HighScoreTest, WinWrittenOverByAnotherCopyIsEnteredAgainOrSaidLost) {
  static int overwrites;
  safeWriteStepHook = [](const char* step, const std::string& path) {
    // Acts only once the rename has put the saved file in place; bytes written earlier would be
    // replaced by it. The counter lets the save after the last overwrite stand.
    if (std::strcmp(step, "renamed") != 0 || overwrites == 0) return;
    --overwrites;
    std::ofstream(path, std::ios::binary) << littleEndian({900, 800, 1, 1, 1, 1, 1, 1, 1, 1});
  };
  const struct {
    int overwrites;
    bool saved;
  } cases[] = {{1, true}, {5, true}, {1000, false}};
  // The other copy's table with 500 entered at index 2 and its last 1 dropped. Against the
  // starting file of ones 500 would place at 0, so a place of 2 shows it was found anew.
  const Entries merged = {900, 800, 500, 1, 1, 1, 1, 1, 1, 1};
  for (const auto& c : cases) {
    writeFile(mapsPath("map3.hsc"), littleEndian(Entries(10, 1)));
    overwrites = c.overwrites;
    bool saved = true;
    std::string reason;
    const uint8_t place = recordHighScore(3, 500, saved, reason);
    EXPECT_EQ(saved, c.saved) << c.overwrites << " overwrites";
    if (c.saved) {
      EXPECT_EQ(place, 2) << c.overwrites;
      EXPECT_EQ(readFile(mapsPath("map3.hsc")), littleEndian(merged)) << c.overwrites;
      EXPECT_EQ(table(), merged) << c.overwrites;
    } else {
      EXPECT_EQ(reason, "other copies kept replacing it");
      const Entries kept = table();
      EXPECT_NE(std::find(kept.begin(), kept.end(), 500u), kept.end());
    }
    // The listing holds the score file alone, so no helper file stays behind, even after the save
    // that gave up.
    EXPECT_EQ(mapsListing(), "map3.hsc ") << c.overwrites;
  }
  // The hook is global and would go on acting in later tests.
  safeWriteStepHook = nullptr;
}

}  // namespace
