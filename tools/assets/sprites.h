// The 16 x 16 tile and actor pictures, drawn as text in data/art/sprites/NAME.txt.
//
// A drawing file holds, in any order before its rows:
//   kind tile | kind actor     tiles must be opaque; actors must show the ground somewhere
//   mirror OTHER               this picture is OTHER flipped left to right (then no rows)
//   colour LETTER HEX ALPHA    a drawing letter of this file only: a palette colour at an alpha
// and then 16 rows of 16 letters (see data/art/palette.txt; '.' is transparent).
#pragma once

#include <string>
#include <vector>

#include "picture.h"

struct Sprite {
  std::string name;  // file name without .txt; written as NAME.png
  bool tile = false;
  Picture picture;
};

// Reads every drawing in the folder, resolving mirrors; stops the tool on any fault.
std::vector<Sprite> readSprites(const std::string& artFolder);
// The drawing names, sorted, as the build expects them (for checking the list in CMake).
std::vector<std::string> spriteNames(const std::string& artFolder);
