// The check of the game's data before anything opens: without its pictures or its font the game
// would show empty boxes and a black level, and the player would never learn why.
#pragma once

#include <string>
#include <vector>

// Every file the game cannot run without, relative to the program folder ("graphics\font.png").
std::vector<std::string> requiredDataFiles();
// The required files that are missing or cannot be read (a picture that does not decode counts).
std::vector<std::string> unreadableDataFiles();
// Checks the data; when something is missing, tells the player which file and which folder was
// searched, and gives false.
bool checkGameData();
