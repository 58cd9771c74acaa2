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
// Writes the table to the slot's file (safely: a temporary file renamed over the old one).
void saveHighScores(uint8_t slot);
// Enters score at its place (0..9), or gives NotPlaced; equal scores rank below older ones.
uint8_t insertHighScore(uint32_t score);
