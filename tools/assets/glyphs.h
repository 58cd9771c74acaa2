// Glyph drawings ('#' and '.') and the warm colouring shared by the font, the status-bar digits
// and the title logo, so the three read as one lettering.
#pragma once

#include <string>
#include <vector>

#include "picture.h"
#include "source_text.h"

struct GlyphDrawing {
  std::string key;                // the character, or the picture number
  std::vector<std::string> rows;  // all of one width
  int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
  bool ink(int x, int y) const {
    return y >= 0 && y < int(rows.size()) && x >= 0 && x < width() && rows[y][x] == '#';
  }
};

// Reads the drawings that follow each header line "<keyword> KEYS" in a file: `rowCount` rows,
// each with one drawing per key separated by single blanks. With `keysAreWords` the keys are
// blank-separated words, otherwise every character after the keyword is one key. Other lines
// are passed to `otherLine`, which returns false for a line it does not know.
std::vector<GlyphDrawing> readGlyphBlocks(const SourceFile& file, const std::string& keyword,
                                          int rowCount, bool keysAreWords,
                                          bool (*otherLine)(const std::vector<std::string>&));

// The lettering's fill at picture row y, for lettering whose ink runs from row top to bottom:
// yellow at the top into orange at the bottom.
Rgba warmFill(int y, int top, int bottom);
// A lighter edge for the top rim of each stroke.
Rgba warmRim(Rgba fill);

// Paints the drawing into dst, each cell a scale x scale block with its top-left at (x, y); the
// fill runs from row fillTop to fillBottom of dst; the top pixel row of a stroke gets the rim.
void paintGlyph(Picture& dst, const GlyphDrawing& glyph, int x, int y, int scale, int fillTop,
                int fillBottom);
// Surrounds every opaque pixel of src with `radius` pixels of `colour` (behind it), within src.
void outline(Picture& src, int radius, Rgba colour);
