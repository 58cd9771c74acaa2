// The ten levels the game comes with. Besides its own copy in maps\, which the editor may save
// over, the build puts a pristine copy of each into shipped\ beside the data folder; the game only
// ever reads that folder, so a level replaced in maps\ can always be got back.
#pragma once

#include <cstdint>
#include <string>

constexpr int ShippedLevelCount = 10;

// The shipped level's name as the menu shows it ("Trial Run"); null for a slot of no shipped level.
const char* shippedLevelName(int slot);
// The relative path of the pristine copy of a shipped level, "shipped\map<N>.map".
std::string shippedLevelPath(int slot);
// Reads the pristine copy (at most a level's largest size); false when it cannot be read.
bool readShippedLevel(int slot, std::string& bytes);
// The shipped level whose pristine copy holds exactly these bytes, or -1.
int shippedLevelWithBytes(const std::string& bytes);
