// The bitmap font (graphics\font.png with its advance widths in graphics\font.dat) and the 13 digit
// pictures of the status bars. All text of the game is drawn in font set 0.
#pragma once

#include <cstdint>

struct KitImage;

struct FontSheet {
  KitImage* image = nullptr;
  uint8_t advanceWidths[256] = {};
};

constexpr int DigitCount = 13;

struct DigitImages {
  KitImage* images[DigitCount] = {};
};

extern FontSheet fontSheet;
extern DigitImages digitImages;

// Loads the font sheet, its widths and the 13 digit pictures.
void loadFontAndDigits();
// Releases the font sheet and the digit pictures.
void freeFontAndDigits();
// Draws digit picture index (0..12) blended at (x, y) truncated; other indices draw nothing.
void drawDigit(uint8_t index, float x, float y);
// Draws value with at least minDigits digits; x is the left edge of the units digit.
void drawNumber(uint32_t value, uint8_t minDigits, float x, float y);
// Sum of the advance widths of the text's characters.
int32_t textWidth(const char* text, uint8_t fontSet);
// Draws text in the sheet's own colours, top-left of the first glyph at (x, y).
void drawText(const char* text, float x, float y, uint8_t fontSet);
// Draws text in black, keeping the glyphs' alpha.
void drawTextBlack(const char* text, float x, float y, uint8_t fontSet);
// Draws text with a black outline of four shifted copies.
void drawOutlinedText(const char* text, float x, float y, uint8_t fontSet);
// Draws outlined text centred horizontally on centreX.
void drawCentredText(const char* text, float centreX, float y, uint8_t fontSet);
