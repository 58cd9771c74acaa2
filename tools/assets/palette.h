// The one palette every picture of the game is drawn from: DawnBringer's 32 colours. The letters
// that stand for them in the sprite drawings come from data/art/palette.txt.
#pragma once

#include <map>
#include <string>

#include "picture.h"

// True when the colour is one of the 32 (alpha aside).
bool inPalette(Rgba colour);
// The colour of a six-digit hex text; stops the tool when it is not a palette colour.
Rgba paletteColour(const std::string& hex);

// Drawing letter -> colour; '.' is always transparent.
using Legend = std::map<char, Rgba>;

// Reads data/art/palette.txt: lines "LETTER HEX [name ...]".
Legend readLegend(const std::string& path);
