// The font sheet (graphics/font.png and graphics/font.dat) and the status bar's digit pictures
// (graphics/num0.png .. num12.png).
#pragma once

#include <string>

// Writes font.png and font.dat into outFolder from data/art/font.txt.
void makeFont(const std::string& artFolder, const std::string& outFolder);
// Writes num0.png .. num12.png into outFolder from data/art/digits.txt.
void makeDigits(const std::string& artFolder, const std::string& outFolder);

constexpr int FontCell = 32;   // a glyph cell is 32 x 32 pixels, 16 cells to a row
constexpr int FontDrawn = 30;  // only the top-left 30 x 30 of a cell is ever drawn
constexpr int FontScale = 2;   // each font pixel is a 2 x 2 block
constexpr int FontCapTop = 4;  // pixel row of the capitals' top in a cell
constexpr int FontRows = 11;   // drawing rows: nine above the baseline, two below
constexpr int FontCapRows = 9;
