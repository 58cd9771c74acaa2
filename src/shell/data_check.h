// The check of the game's data before anything opens: without its pictures or its font the game
// would show empty boxes and a black level, and the player would never learn why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every file the game cannot run without, relative to the program folder ("graphics\font.png").
std::vector<std::string> requiredDataFiles();
// The required files that are missing or cannot be read (a picture that does not decode counts).
std::vector<std::string> unreadableDataFiles();
// The memory the required pictures take decoded, all loaded at once (a file named in several rows
// counts once for each), against PictureMemoryBudget. Reads only the pictures' headers.
struct PictureBudgetCheck {
  uint64_t totalBytes = 0;
  bool fits = true;
  std::string largest;        // the file with the largest share ("graphics\floor.png")
  uint64_t largestBytes = 0;  // and its share
};
PictureBudgetCheck checkPictureBudget();
// Checks the data; when something is missing or the pictures are too large for the memory budget,
// tells the player which file and which folder was searched, and gives false. Every picture it
// decodes is kept for the game's first load of it (decodePictureAhead).
bool checkGameData();
