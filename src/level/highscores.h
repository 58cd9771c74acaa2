// The ten best scores of a level, kept in maps\map<N>.hsc as ten little-endian 32-bit numbers.
#pragma once

#include <cstdint>
#include <string>

constexpr uint8_t NotPlaced = 255;

struct HighScoreTable {
  uint32_t entries[10] = {};
};

extern HighScoreTable highScores;

// The relative path of a slot's score file, "maps\map<N>.hsc".
std::string highScoreFilePath(uint8_t slot);
// Fills the table from the slot's file; a missing file gives ten zeros.
void loadHighScores(uint8_t slot);
// Writes the table to the slot's file (safely: a temporary file renamed over the old one); false,
// with a short reason for the player when `reason` is given, when it could not.
bool saveHighScores(uint8_t slot, std::string* reason = nullptr);
// Enters a won run's score into the slot's table as it is on disk now and writes the table:
// under the slot's lock (file_lock.h) the file is read again (another running copy of the game may
// have saved a win since this one loaded the table), the score entered and the table written, so
// wins at the same time all stay. The table is read back, and the win entered again into another
// copy's table found there (one that went ahead without the lock) until it stays. Gives the
// placement; `saved` false, with a short reason, when the file could not be written or the win
// would not stay (the table in memory keeps the score). When the run took first place and the
// table was saved, keepFirstPlace (when given) is called with the score while the lock is still
// held, so that what it writes (the best run's replay) agrees with the table.
uint8_t recordHighScore(uint8_t slot, uint32_t score, bool& saved, std::string& reason,
                        void (*keepFirstPlace)(uint32_t score) = nullptr);
// Enters score at its place (0..9), or gives NotPlaced; equal scores rank below older ones.
uint8_t insertHighScore(uint32_t score);
// The best score in the slot's file (0 when none is kept), read without touching the table in
// memory: the level list shows every level's progress while the panel holds one table.
uint32_t readBestScore(uint8_t slot);
