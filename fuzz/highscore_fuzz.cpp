// A score file from anywhere: loaded, a score inserted, saved, and read back.
#include <string>

#include "fuzz_world.h"
#include "level/highscores.h"

namespace {

constexpr uint8_t FuzzSlot = 3;

uint32_t littleEndian(const uint8_t* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

bool nonIncreasing(const HighScoreTable& table) {
  for (int i = 1; i < 10; ++i) {
    if (table.entries[i] > table.entries[i - 1]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzFolder() + "/maps/map" + std::to_string(FuzzSlot) + ".hsc";
  FUZZ_CHECK(fuzzWriteFile(path, data, size));
  highScores.entries[4] = 12345;  // nothing of an earlier table may survive a load
  loadHighScores(FuzzSlot);
  // Whole entries come from the file, the rest are empty places.
  for (size_t i = 0; i < 10; ++i) {
    const uint32_t want = 4 * i + 4 <= size ? littleEndian(data + 4 * i) : 0;
    FUZZ_CHECK(highScores.entries[i] == want);
  }

  // The score to enter: the four bytes after the table when the input has them.
  const uint32_t score = size >= 44 ? littleEndian(data + 40) : uint32_t(size) * 2654435761u;
  const HighScoreTable before = highScores;
  const uint8_t place = insertHighScore(score);
  if (place == NotPlaced) {
    for (int i = 0; i < 10; ++i) FUZZ_CHECK(highScores.entries[i] == before.entries[i]);
    FUZZ_CHECK(!(score > before.entries[9]) || !nonIncreasing(before));
  } else {
    FUZZ_CHECK(place < 10 && highScores.entries[place] == score);
    for (int i = 0; i < place; ++i) FUZZ_CHECK(highScores.entries[i] == before.entries[i]);
    for (int i = place + 1; i < 10; ++i) {
      FUZZ_CHECK(highScores.entries[i] == before.entries[i - 1]);
    }
    FUZZ_CHECK(before.entries[place] < score);
  }
  if (nonIncreasing(before)) FUZZ_CHECK(nonIncreasing(highScores));

  const HighScoreTable saved = highScores;
  saveHighScores(FuzzSlot);
  std::string bytes;
  FUZZ_CHECK(fuzzReadFile(path, bytes) && bytes.size() == 40);
  loadHighScores(FuzzSlot);
  for (int i = 0; i < 10; ++i) FUZZ_CHECK(highScores.entries[i] == saved.entries[i]);
  return 0;
}
