// The name a level maker gives a level of their own: a line of text in a small file beside its
// map, maps\map<N>.name. The file comes from wherever the player's files come from, so it is read
// as carefully as a map: anything but a short line of plain characters is no name, and the level
// keeps its "Custom level N".
#pragma once

#include <cstdint>
#include <string>

// The longest name, in characters; it fits the menu's boxes and its score panel.
constexpr size_t LevelNameMaxLength = 24;

// The relative path of the slot's name file, "maps\map<N>.name".
std::string levelNamePath(uint8_t slot);
// True for a character a name may hold: the font's printable ones, space included.
bool levelNameCharacter(char c);
// The slot's name; false (and name empty) when the file is missing, empty, too long or holds
// anything but one line of name characters.
bool readLevelName(uint8_t slot, std::string& name);
// Writes the name file (an empty name takes the name away); false with a reason for the player
// ("the disk is full") when it cannot be written.
bool writeLevelName(uint8_t slot, const std::string& name, std::string& reason);
