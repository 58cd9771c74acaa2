/*
 * Exercises saving, loading, decorating and measuring the one global tileMap. A test builds a file
 * image with mapBytes, feeds it in through memory or through a numbered slot in maps/, then
 * compares the outcome with grid() or with mapFileBytes(), which covers header and cells together.
 * Loading redraws Floor, Wall and Wall2 cells from the shared random generator, so tests that want
 * exact bytes back leave those codes out, and tests about decoration seed the generator first. The
 * interrupted saves end a child process from inside safeWriteStepHook and then inspect what the
 * parent finds on disk.
 */
#include "level/tilemap.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/random.h"
#include "kit/safe_file.h"
#include "level/temp_folder.h"

namespace {

// Map file bytes with the given header and cells (reserved bytes zero).
std::string mapBytes(uint8_t w, uint8_t h, uint8_t sc, uint8_t sr, uint8_t goal, uint8_t fuse,
                     const std::vector<uint8_t>& cells) {
  // The header is 12 bytes: four for size and spawn cell, reserved 4 to 7, goal at 8, fuse at 9,
  // reserved 10 and 11. The braces build the string from a list of characters, so its zero bytes
  // are kept and do not end it.
  std::string bytes = {char(w), char(h), char(sc),   char(sr),   0, 0,
                       0,       0,       char(goal), char(fuse), 0, 0};
  bytes.append(cells.begin(), cells.end());
  return bytes;
}

bool loadBytes(const std::string& bytes) {
  return loadMapFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> grid() {
  // Needs a grid to exist. The length comes from the header, so after a failed load this also
  // reads as many cells as the header promises.
  return std::vector<uint8_t>(tileMap.cells, tileMap.cells + tileMap.width * tileMap.height);
}

// The generator's state after n draws from seed.
uint32_t stateAfterDraws(uint32_t seed, int n) {
  // The draws are replayed on the shared generator itself, so whatever state it held before is
  // lost.
  seedRandom(seed);
  for (int i = 0; i < n; ++i) drawRandom();
  return randomState();
}

class TileMapTest : public TempFolder {
 protected:
  void TearDown() override {
    // The hook and the map are globals that outlive the fixture, so both are put back before the
    // base class deletes the folder.
    safeWriteStepHook = nullptr;
    freeMap();
    TempFolder::TearDown();
  }
};

TEST(MapFilePath, NamesTheSlotInPlainDecimal) {
  // The name is spelt with a backslash, while the tests below reach the same files through
  // mapsPath with forward slashes.
  EXPECT_EQ(mapFilePath(0), "maps\\map0.map");
  EXPECT_EQ(mapFilePath(12), "maps\\map12.map");
  EXPECT_EQ(mapFilePath(255), "maps\\map255.map");
}

TEST_F(TileMapTest, ResetMapSavesAsTheDefaultFileLayout) {
  // A small map with other values in each field, so that resetMap has something to replace.
  loadBytes(mapBytes(3, 2, 0, 0, 10, 20, {Barrel, Barrel, Barrel, Wall, Wall, Wall}));
  // Read after the load, because the three Wall cells have just used up draws.
  const uint32_t state = randomState();
  resetMap();
  EXPECT_EQ(randomState(), state) << "reset must not decorate";
  saveMap(0);
  const std::string file = readFile(mapsPath("map0.map"));
  // 12 header bytes plus 50 x 37 = 1850 cells.
  ASSERT_EQ(file.size(), 1862u);
  // In decimal: 50 x 37, spawn cell (25, 18), goal 75, fuse 5. The explicit length 12 keeps the
  // string from ending at its first zero byte.
  EXPECT_EQ(file.substr(0, 12), std::string("\x32\x25\x19\x12\0\0\0\0\x4b\x05\0\0", 12));
  EXPECT_EQ(file.substr(12), std::string(1850, '\0'));
}

TEST_F(TileMapTest, LoadSaveRoundTripsByteForByte) {
  // No Floor or wall cells, which are redrawn on load; a value that is no tile code and a spawn
  // cell outside the grid must survive as they are.
  const std::string original = mapBytes(7, 2, 200, 9, 60, 12,
                                        {Barrel, Keg, TimesTwo, TimesFour, Gold, Floor2, Floor3,
                                         Floor4, FloorBoom, 12, 200, 255, Barrel, Gold});
  writeFile(mapsPath("map7.map"), original);
  loadMap(7);
  EXPECT_EQ(tileMap.spawnCol, 200);
  EXPECT_EQ(tileMap.spawnRow, 9);
  // Saved to a different slot than it was loaded from, so the file written by the test cannot pass
  // for the saved one.
  saveMap(19);
  EXPECT_EQ(readFile(mapsPath("map19.map")), original);
  // A finished save must leave no temporary file beside the map.
  EXPECT_EQ(mapsListing().find(".tmp"), std::string::npos) << mapsListing();
}

TEST_F(TileMapTest, ReservedBytesAreIgnoredAndWrittenAsZero) {
  std::string bytes = mapBytes(2, 1, 1, 0, 75, 5, {Barrel, Gold});
  const std::string clean = bytes;
  // These six positions are the whole reserved part of the header; goal and fuse at 8 and 9 stay
  // as they were.
  bytes[4] = bytes[5] = bytes[6] = bytes[7] = bytes[10] = bytes[11] = char(0xEE);
  ASSERT_TRUE(loadBytes(bytes));
  EXPECT_EQ(mapFileBytes(), clean);
}

TEST_F(TileMapTest, DecorationFollowsTheGeneratorInCellOrder) {
  // Seed 1 gives the draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464.
  const std::vector<uint8_t> stored = {Floor, Floor, Barrel, Wall2, Floor, Wall,
                                       Gold,  Floor, Wall,   Floor, Floor, Wall};
  // Barrel and Gold take no draw, so the draws skip over them: cell 3 (Wall2) gets the third,
  // 6334, and becomes Wall, while cell 5 (Wall) gets the fifth, 19169, and becomes Wall2. A stored
  // Wall2 is therefore redrawn just like a Wall.
  const std::vector<uint8_t> expected = {Floor2, Floor3, Barrel, Wall,  Floor4, Wall2,
                                         Gold,   Floor4, Wall,   Floor, Floor2, Wall};
  seedRandom(1);
  ASSERT_TRUE(loadBytes(mapBytes(4, 3, 0, 0, 75, 5, stored)));
  EXPECT_EQ(grid(), expected);
  // Twelve cells less the Barrel and the Gold make ten draws.
  EXPECT_EQ(randomState(), stateAfterDraws(1, 10));
}

TEST_F(TileMapTest, AllFloor2DrawsNothingAndStaysFloor2) {
  seedRandom(77);
  ASSERT_TRUE(loadBytes(mapBytes(50, 37, 25, 18, 75, 5, std::vector<uint8_t>(1850, Floor2))));
  // The state straight after seeding is the seed itself, so 77 means that no draw was made.
  EXPECT_EQ(randomState(), 77u);
  EXPECT_EQ(grid(), std::vector<uint8_t>(1850, Floor2));
}

TEST_F(TileMapTest, AllWallDrawsOncePerCellAndGivesBothPictures) {
  writeFile(mapsPath("map2.map"),
            mapBytes(50, 37, 25, 18, 75, 5, std::vector<uint8_t>(1850, Wall)));
  seedRandom(1234);
  loadMap(2);
  EXPECT_EQ(randomState(), stateAfterDraws(1234, 1850));
  const std::vector<uint8_t> cells = grid();
  const auto walls = std::count(cells.begin(), cells.end(), uint8_t(Wall));
  const auto walls2 = std::count(cells.begin(), cells.end(), uint8_t(Wall2));
  EXPECT_EQ(walls + walls2, 1850);
  // An even split would be 925 each. The bound of 700 allows for an uneven one but fails if either
  // picture is rarely chosen.
  EXPECT_GT(walls, 700);
  EXPECT_GT(walls2, 700);
}

TEST_F(TileMapTest, LoadingNeverChangesTheOtherCodes) {
  const std::vector<uint8_t> cells = {Barrel, Keg, TimesTwo, TimesFour, Gold, FloorBoom, 12, 255};
  seedRandom(5);
  ASSERT_TRUE(loadBytes(mapBytes(4, 2, 0, 0, 75, 5, cells)));
  EXPECT_EQ(grid(), cells);
  // Still the seed: these codes, including 12 and 255, use no draws.
  EXPECT_EQ(randomState(), 5u);
}

TEST_F(TileMapTest, RejectedFilesLeaveHeaderAndGridAsTheyWere) {
  const std::string good = mapBytes(3, 2, 1, 1, 40, 9, {Barrel, Gold, Keg, Barrel, Gold, Keg});
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The second case is 11 bytes, one short of a header. The last two have a full header but a zero
  // side, which would give a grid without cells.
  const Case cases[] = {
      {"empty file", ""},
      {"shorter than the header", mapBytes(3, 2, 0, 0, 1, 1, {}).substr(0, 11)},
      {"width 0", mapBytes(0, 2, 0, 0, 1, 1, {Barrel, Barrel})},
      {"height 0", mapBytes(2, 0, 0, 0, 1, 1, {Barrel, Barrel})},
  };
  for (const Case& c : cases) {
    // Loaded afresh for each case, so damage done by one rejected file cannot carry over into the
    // next check.
    ASSERT_TRUE(loadBytes(good));
    EXPECT_FALSE(loadBytes(c.bytes)) << c.what;
    EXPECT_EQ(mapFileBytes(), good) << c.what;
  }
}

TEST_F(TileMapTest, FailedLoadsStillLeaveAGridMatchingTheHeader) {
  // Missing and damaged files after freeMap: the grid must exist for drawing and play.
  ASSERT_TRUE(loadBytes(mapBytes(5, 4, 2, 2, 30, 8, std::vector<uint8_t>(20, Barrel))));
  // Drops the grid but must keep the header, since the 5 x 4 size and the goal and fuse are
  // expected again below.
  freeMap();
  loadMap(9);  // no such file
  ASSERT_NE(tileMap.cells, nullptr);
  EXPECT_EQ(tileMap.width, 5);
  EXPECT_EQ(tileMap.height, 4);
  EXPECT_EQ(tileMap.goalPercent, 30);
  EXPECT_EQ(tileMap.fuseSeconds, 8);
  EXPECT_EQ(grid(), std::vector<uint8_t>(20, Floor));

  freeMap();
  // Two bytes, too short for a header, so this file exists but is rejected.
  writeFile(mapsPath("map9.map"), "\x05\x04");
  loadMap(9);
  ASSERT_NE(tileMap.cells, nullptr);
  EXPECT_EQ(grid(), std::vector<uint8_t>(20, Floor));
}

TEST_F(TileMapTest, MissingCellsAreFloorAndExtraBytesAreIgnored) {
  seedRandom(3);
  ASSERT_TRUE(loadBytes(mapBytes(4, 3, 0, 0, 75, 5, {Barrel, Barrel, Barrel, Barrel, Barrel})));
  const std::vector<uint8_t> cells = grid();
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(std::vector<uint8_t>(cells.begin(), cells.begin() + 5),
            std::vector<uint8_t>(5, Barrel));
  // The filled-in cells start as Floor and are then decorated like stored ones, so each may be one
  // of the four floor pictures.
  for (size_t i = 5; i < 12; ++i) {
    EXPECT_TRUE(cells[i] == Floor || cells[i] == Floor2 || cells[i] == Floor3 || cells[i] == Floor4)
        << "cell " << i << " holds " << int(cells[i]);
  }
  EXPECT_EQ(randomState(), stateAfterDraws(3, 7)) << "the seven missing cells are decorated floor";

  // Two cells are wanted and five are given; the three Walls must reach neither the grid nor the
  // saved size of 12 + 2 bytes.
  ASSERT_TRUE(loadBytes(mapBytes(2, 1, 0, 0, 75, 5, {Gold, Keg, Wall, Wall, Wall})));
  EXPECT_EQ(grid(), (std::vector<uint8_t>{Gold, Keg}));
  EXPECT_EQ(mapFileBytes().size(), 14u);
}

TEST_F(TileMapTest, OccupiedBounds) {
  struct Case {
    std::vector<std::pair<int, int>> cells;  // (col, row) given a Barrel on the default map
    MapBounds bounds;
  };
  // Bounds are in pixels, 16 to a cell, with right and bottom just past the last cell: column 20
  // ends at 21 x 16 = 336. An empty map gives an inverted box, left 784 beyond right 16, which
  // callers can tell apart from a real one.
  const Case cases[] = {
      {{}, {784, 576, 16, 16}},
      {{{10, 5}}, {160, 80, 176, 96}},
      {{{3, 7}, {20, 2}}, {48, 32, 336, 128}},
      {{{0, 0}, {49, 36}}, {0, 0, 800, 592}},
  };
  for (const Case& c : cases) {
    resetMap();
    // All four floors count as empty.
    const uint8_t floors[4] = {Floor, Floor2, Floor3, Floor4};
    // Overwrites the whole default grid, so no Barrel from the previous case remains.
    for (size_t i = 0; i < 1850; ++i) tileMap.cells[i] = floors[i % 4];
    for (auto [col, row] : c.cells) cellAt(col, row) = Barrel;
    const MapBounds b = occupiedBounds();
    EXPECT_EQ(b.left, c.bounds.left);
    EXPECT_EQ(b.top, c.bounds.top);
    EXPECT_EQ(b.right, c.bounds.right);
    EXPECT_EQ(b.bottom, c.bounds.bottom);
  }
}

TEST_F(TileMapTest, OnlyWallsAndBarrelsBlock) {
  resetMap();
  // Runs through each value a cell byte can hold, so codes that name no tile are shown to be
  // passable too.
  for (int code = 0; code < 256; ++code) {
    cellAt(7, 3) = uint8_t(code);
    const bool blocks = code == Wall || code == Wall2 || code == Barrel;
    EXPECT_EQ(isPassable(7, 3), !blocks) << "code " << code;
  }
}

// Saving where nothing can be written: no file, no temporary file, the map in memory untouched.
TEST_F(TileMapTest, SaveIntoAFolderThatCannotBeWrittenChangesNothing) {
  ASSERT_TRUE(loadBytes(mapBytes(2, 2, 0, 1, 50, 3, {Barrel, Gold, Keg, FloorBoom})));
  const std::string before = mapFileBytes();

  // This folder does not exist, and a save must not create it.
  setProgramFolder(root + "/nowhere");
  saveMap(4);
  EXPECT_FALSE(std::filesystem::exists(root + "/nowhere"));

  // maps/ being a plain file stops every writer, even one running with full rights.
  std::filesystem::remove(root + "/maps");
  writeFile(root + "/maps", "not a folder");
  setProgramFolder(root);
  saveMap(4);
  EXPECT_EQ(readFile(root + "/maps"), "not a folder");
  std::filesystem::remove(root + "/maps");
  std::filesystem::create_directory(root + "/maps");
  // A read-only maps folder sends the save to the player's own folder: safe_save_test.cpp.
  EXPECT_EQ(mapFileBytes(), before);
}

// A save stopped at any step leaves either the whole old file or the whole new one.
TEST_F(TileMapTest, InterruptedSaveKeepsTheOldFileWhole) {
  const std::string oldFile = mapBytes(2, 1, 0, 0, 75, 5, {Barrel, Gold});
  const std::string newFile = mapBytes(3, 1, 1, 0, 60, 7, {Keg, Keg, Keg});
  // The old file must survive until the rename; from that step on the new one is in place.
  const struct {
    const char* step;
    const std::string* survivor;
  } cases[] = {{"opened", &oldFile},
               {"half-written", &oldFile},
               {"written", &oldFile},
               {"renamed", &newFile}};
  for (const auto& c : cases) {
    writeFile(mapsPath("map5.map"), oldFile);
    ASSERT_TRUE(loadBytes(newFile));
    // A lambda without captures can read a static but not a local. A static is initialised once,
    // so the step is assigned separately in each round.
    static const char* stopAt;
    stopAt = c.step;
    // The save runs in a child process, so the hook is never set in the parent and its own saveMap
    // below runs to the end. Exit code 3 also proves that the named step was reached.
    EXPECT_EXIT(
        {
          safeWriteStepHook = [](const char* step, const std::string&) {
            // Ends the process at once, without destructors or flushing, much as a crash would.
            if (std::strcmp(step, stopAt) == 0) _exit(3);
          };
          saveMap(5);
        },
        ::testing::ExitedWithCode(3), "")
        << c.step;
    EXPECT_EQ(readFile(mapsPath("map5.map")), *c.survivor) << c.step;
    // The next save completes beside the leftover temporary file, which the start-up clean-up
    // removes once it is old enough that no copy of the game can still be writing it.
    saveMap(5);
    EXPECT_EQ(readFile(mapsPath("map5.map")), newFile) << c.step;
    // This ages map5.map as well, so the clean-up must spare a real map however old it is.
    ageMapsFolder();
    removeStraySaveFiles();
    EXPECT_EQ(mapsListing(), "map5.map ") << c.step;
  }
}

}  // namespace
