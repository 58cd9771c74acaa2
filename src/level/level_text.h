// Levels as text: the form in which levels are written by hand and kept in data/levels. Four header
// lines, then one character per cell, one line per row:
//
//   size 50 37
//   spawn 25 18
//   goal 75
//   fuse 5
//   ##################################################
//   #....B....2...
//
// data/levels/README.md holds the full character table. formatLevelText writes exactly the form
// parseLevelText reads back, so text -> map -> text gives the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "level/map_format.h"

// The character of a tile code, or 0 when the value is no tile code.
char tileCodeChar(uint8_t code);
// The tile code of a character, or -1 when the character stands for none.
int tileCodeOfChar(char c);

struct LevelTextError {
  size_t line = 0;  // counted from 1
  std::string message;
};

// Reads a level text. False, with the line and what is wrong there, when the text is malformed;
// out is then untouched.
bool parseLevelText(const std::string& text, MapFile& out, LevelTextError& error);
// Writes a map as level text. False with a message in error when a cell holds a value that is no
// tile code (such a cell has no character).
bool formatLevelText(const MapFile& map, std::string& out, std::string& error);
