#include "level/highscores.h"

#include "kit/file_lock.h"
#include "kit/kit.h"
#include "kit/safe_file.h"

HighScoreTable highScores;

namespace {
constexpr size_t HighScoreFileSize = 40;
}

std::string highScoreFilePath(uint8_t slot) {
  return "maps\\map" + std::to_string(slot) + ".hsc";
}

void loadHighScores(uint8_t slot) {
  highScores = HighScoreTable{};
  std::string bytes;
  if (!readFileStart(resolveDataPath(highScoreFilePath(slot).c_str()), bytes, HighScoreFileSize)) {
    return;
  }
  // A short file gives the entries it holds in full; the rest stay empty places.
  for (size_t i = 0; i < 10 && 4 * i + 4 <= bytes.size(); ++i) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data()) + 4 * i;
    highScores.entries[i] =
        uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
}

bool saveHighScores(uint8_t slot, std::string* reason) {
  uint8_t bytes[HighScoreFileSize];
  for (size_t i = 0; i < 10; ++i) {
    const uint32_t score = highScores.entries[i];
    bytes[4 * i] = uint8_t(score);
    bytes[4 * i + 1] = uint8_t(score >> 8);
    bytes[4 * i + 2] = uint8_t(score >> 16);
    bytes[4 * i + 3] = uint8_t(score >> 24);
  }
  return writeFileSafely(resolveSavePath(highScoreFilePath(slot).c_str()), bytes, sizeof bytes,
                         reason);
}

uint8_t recordHighScore(uint8_t slot, uint32_t score, bool& saved, std::string& reason) {
  // Another copy of the game may have saved a win of this level since this one read the table:
  // the table is read again under the lock, so that both wins stay.
  FileLock* lock = lockFileFor(resolveSavePath(highScoreFilePath(slot).c_str()));
  loadHighScores(slot);
  const uint8_t place = insertHighScore(score);
  saved = saveHighScores(slot, &reason);
  unlockFile(lock);
  return place;
}

uint8_t insertHighScore(uint32_t score) {
  for (uint8_t i = 0; i < 10; ++i) {
    // Strictly less: an equal score goes below the older one.
    if (highScores.entries[i] < score) {
      for (int j = 9; j > i; --j) highScores.entries[j] = highScores.entries[j - 1];
      highScores.entries[i] = score;
      return i;
    }
  }
  return NotPlaced;
}

uint32_t readBestScore(uint8_t slot) {
  std::string bytes;
  if (!readFileStart(resolveDataPath(highScoreFilePath(slot).c_str()), bytes, 4) ||
      bytes.size() < 4) {
    return 0;
  }
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
