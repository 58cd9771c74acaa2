#include "level/highscores.h"

#include <algorithm>

#include "kit/file_lock.h"
#include "kit/kit.h"
#include "kit/safe_file.h"

HighScoreTable highScores;

namespace {

constexpr size_t HighScoreFileSize = 40;
// How often a win is entered again into a table that another copy replaced meanwhile before the
// save counts as failed.
constexpr int MergeRounds = 8;

bool sameTable(const HighScoreTable& a, const HighScoreTable& b) {
  for (int i = 0; i < 10; ++i) {
    if (a.entries[i] != b.entries[i]) return false;
  }
  return true;
}

// Whether `now`, read back after `written` was saved, still holds the entered score: as often as
// `written` did, unless scores above it entered since have pushed it out of the ten places.
bool keepsScore(const HighScoreTable& now, const HighScoreTable& written, uint32_t score) {
  int above = 0, sameNow = 0, sameWritten = 0;
  for (int i = 0; i < 10; ++i) {
    above += now.entries[i] > score;
    sameNow += now.entries[i] == score;
    sameWritten += written.entries[i] == score;
  }
  return sameNow >= std::min(sameWritten, 10 - above);
}

uint8_t placeOf(const HighScoreTable& table, uint32_t score) {
  for (uint8_t i = 0; i < 10; ++i) {
    if (table.entries[i] == score) return i;
  }
  return NotPlaced;
}

}  // namespace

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

uint8_t recordHighScore(uint8_t slot, uint32_t score, bool& saved, std::string& reason,
                        void (*keepFirstPlace)(uint32_t score)) {
  // Another copy of the game may have saved a win of this level since this one read the table:
  // the table is read again under the lock, so that both wins stay.
  FileLock* lock = lockFileFor(resolveSavePath(highScoreFilePath(slot).c_str()));
  loadHighScores(slot);
  uint8_t place = insertHighScore(score);
  saved = false;
  reason.clear();
  // The table is read back after it is written. Under the lock it is always what was written; a
  // copy that had to go ahead without the lock (or whose lock was taken over while it was stopped)
  // may find another copy's table there instead, and enters the win again until it stays.
  for (int round = 0; round < MergeRounds; ++round) {
    const HighScoreTable written = highScores;
    if (!saveHighScores(slot, &reason)) break;
    loadHighScores(slot);
    if (sameTable(highScores, written)) {
      saved = true;
      break;
    }
    if (keepsScore(highScores, written, score)) {
      saved = true;
      place = placeOf(highScores, score);
      break;
    }
    place = insertHighScore(score);
  }
  if (!saved && reason.empty()) reason = "other copies kept replacing it";
  // Still under the lock: no other copy can take first place between the table and this.
  if (saved && place == 0 && keepFirstPlace != nullptr) keepFirstPlace(score);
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
