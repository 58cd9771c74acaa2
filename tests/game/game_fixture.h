// Shared set-up for the gameplay tests: the headless kit, a fresh temporary program folder, the
// sound bank (its files missing, so every sound is silent but still logged), and small maps typed
// as level-text rows ('.' floor, '#' wall, 'B' barrel, 'K' keg, '2' x2, '4' x4, 'G' gold).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "core/input.h"
#include "core/random.h"
#include "game/particles.h"
#include "game/run_record.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "level/level_text.h"
#include "level/map_format.h"
#include "level/tilemap.h"
#include "media/sound.h"
#include "portable.h"

class GameTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    kitUseHeadless();
    createGameWindow(RendererKind::SdlDefault);
  }

  void SetUp() override {
    folder = makeScratchFolder("bw_game");
    std::filesystem::create_directories(folder / "maps");
    std::filesystem::create_directories(folder / "graphics");
    setProgramFolder(folder.string());
    headlessReset();
    headlessSetPresentHook(nullptr);
    loadSoundBank();
    headlessClearSoundLog();
    seedRandom(1);
    clearParticles();
    levelRun = LevelRun{};
    runCarry = RunCarry{};
  }

  // Starts a case of a table afresh, as if it were a test of its own.
  void freshCase() {
    TearDown();
    SetUp();
  }

  void TearDown() override {
    headlessSetPresentHook(nullptr);
    headlessReleaseAll();
    freeSoundBank();
    freeMap();
    std::filesystem::remove_all(folder);
  }

  static std::vector<uint8_t> codesOf(const std::vector<std::string>& rows) {
    std::vector<uint8_t> cells;
    for (const std::string& row : rows) {
      for (char c : row) {
        int code = tileCodeOfChar(c);
        EXPECT_GE(code, 0) << "no tile code for '" << c << "'";
        cells.push_back((uint8_t)(code < 0 ? 0 : code));
      }
    }
    return cells;
  }

  // Puts the rows straight into the TileMap (no decoration, no random draws) and resets the run.
  static void setMap(const std::vector<std::string>& rows, int spawnCol, int spawnRow,
                     int fuseSeconds = 0, int goalPercent = 75) {
    freeMap();
    tileMap.width = (uint8_t)rows[0].size();
    tileMap.height = (uint8_t)rows.size();
    tileMap.spawnCol = (uint8_t)spawnCol;
    tileMap.spawnRow = (uint8_t)spawnRow;
    tileMap.fuseSeconds = (uint8_t)fuseSeconds;
    tileMap.goalPercent = (uint8_t)goalPercent;
    std::vector<uint8_t> cells = codesOf(rows);
    tileMap.cells = new uint8_t[cells.size()];
    std::copy(cells.begin(), cells.end(), tileMap.cells);
    resetRun();
  }

  // An open floor of the given size with the miner in the middle.
  static void setOpenMap(int width, int height, int fuseSeconds = 0) {
    setMap(std::vector<std::string>((size_t)height, std::string((size_t)width, '.')), width / 2,
           height / 2, fuseSeconds);
  }

  // Writes the rows as the map file of a slot in the temporary program folder.
  static void writeMapFile(uint8_t slot, const std::vector<std::string>& rows, int spawnCol,
                           int spawnRow, int fuseSeconds, int goalPercent) {
    MapFile file;
    file.width = (uint8_t)rows[0].size();
    file.height = (uint8_t)rows.size();
    file.spawnCol = (uint8_t)spawnCol;
    file.spawnRow = (uint8_t)spawnRow;
    file.fuseSeconds = (uint8_t)fuseSeconds;
    file.goalPercent = (uint8_t)goalPercent;
    file.cells = codesOf(rows);
    writeBytes(resolveDataPath(mapFilePath(slot).c_str()), encodeMapFile(file));
  }

  static void writeBytes(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  // The whole file, or "<missing>".
  static std::string readBytes(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return "<missing>";
    std::string bytes;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
    return bytes;
  }

  // Exactly these keys are held from now on.
  static void holdKeys(std::initializer_list<KeyId> keys) {
    headlessReleaseAll();
    for (KeyId key : keys) headlessSetKey(virtualKeyOf(key), true);
  }

  // The sound ids played so far, in order.
  static std::vector<int> sounds() {
    std::vector<int> ids;
    for (const auto& entry : headlessSoundLog()) ids.push_back(entry.second);
    return ids;
  }

  static int countSounds(int low, int high) {
    int count = 0;
    for (int id : sounds()) count += (id >= low && id <= high) ? 1 : 0;
    return count;
  }

  static int countKind(uint8_t kind) {
    int count = 0;
    for (const Particle& p : particlePool.slots) count += p.kind == kind ? 1 : 0;
    return count;
  }

  // Puts a particle straight into a slot.
  static Particle& placeParticle(int slot, uint8_t kind, float x, float y, uint8_t timer) {
    Particle& p = particlePool.slots[slot];
    p = Particle{};
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.timer = timer;
    return p;
  }

  std::filesystem::path folder;
};
