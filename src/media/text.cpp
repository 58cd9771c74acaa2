// The bitmap font and the digit pictures. A glyph's shape is its alpha: text is always drawn
// blended, and the black outline copies keep each glyph's alpha through the sheet's tint.
#include "media/text.h"

#include <cstdio>
#include <string>

#include "kit/files.h"
#include "kit/kit.h"
#include "media/images.h"

FontSheet fontSheet;
DigitImages digitImages;

namespace {

constexpr int CellSize = 32;
constexpr float GlyphSize = 30.0f;
constexpr float DigitSize = 16.0f;

// The glyph cell of a character of a font set, or -1 for a byte with no cell in its set
// (outside 32..127), so no text can reach outside the sheet or the width table.
int glyphCell(unsigned char c, uint8_t fontSet) {
  if (c < 32 || c > 127 || fontSet > 1) return -1;
  return 128 * fontSet + (c - 32);
}

void readAdvanceWidths() {
  std::FILE* file = openRegularFile(resolveDataPath("graphics\\font.dat"));
  if (file == nullptr) return;
  // A short file sets only the widths it holds; the rest stay as they were (0).
  size_t got = std::fread(fontSheet.advanceWidths, 1, sizeof fontSheet.advanceWidths, file);
  (void)got;
  std::fclose(file);
}

// Draws the text's glyphs with the sheet's current tint.
void drawGlyphs(const char* text, float x, float y, uint8_t fontSet) {
  if (text == nullptr || fontSheet.image == nullptr) return;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
    int k = glyphCell(*c, fontSet);
    if (k < 0) continue;
    float sx = float(CellSize * (k % 16)), sy = float(CellSize * (k / 16));
    drawImageRectBlended(fontSheet.image, sx, sy, sx + GlyphSize, sy + GlyphSize, wholePixel(x),
                         wholePixel(y), false, false);
    x += float(fontSheet.advanceWidths[k]);
  }
}

}  // namespace

void loadFontAndDigits() {
  fontSheet.image = createKitImage();
  loadImage(fontSheet.image, resolveDataPath("graphics\\font.png"), true, true);
  readAdvanceWidths();
  for (int i = 0; i < DigitCount; ++i) {
    char relative[32];
    std::snprintf(relative, sizeof relative, "graphics\\num%d.png", i);
    digitImages.images[i] = createKitImage();
    loadImage(digitImages.images[i], resolveDataPath(relative), true, true);
  }
}

void freeFontAndDigits() {
  destroyKitImage(fontSheet.image);
  fontSheet.image = nullptr;
  for (KitImage*& image : digitImages.images) {
    destroyKitImage(image);
    image = nullptr;
  }
}

void drawDigit(uint8_t index, float x, float y) {
  if (index >= DigitCount || digitImages.images[index] == nullptr) return;
  drawImageRectBlended(digitImages.images[index], 0, 0, DigitSize, DigitSize, wholePixel(x),
                       wholePixel(y), false, false);
}

void drawNumber(uint32_t value, uint8_t minDigits, float x, float y) {
  for (int count = 0; count < minDigits || value != 0; ++count) {
    drawDigit(uint8_t(value % 10), x, y);
    x -= DigitSize;
    value /= 10;
  }
}

int32_t textWidth(const char* text, uint8_t fontSet) {
  if (text == nullptr) return 0;
  int32_t width = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
    int k = glyphCell(*c, fontSet);
    if (k >= 0) width += fontSheet.advanceWidths[k];
  }
  return width;
}

void drawText(const char* text, float x, float y, uint8_t fontSet) {
  if (fontSheet.image == nullptr) return;
  setImageTint(fontSheet.image, 1, 1, 1, 1);
  drawGlyphs(text, x, y, fontSet);
}

void drawTextBlack(const char* text, float x, float y, uint8_t fontSet) {
  if (fontSheet.image == nullptr) return;
  setImageTint(fontSheet.image, 0, 0, 0, 1);
  drawGlyphs(text, x, y, fontSet);
}

void drawOutlinedText(const char* text, float x, float y, uint8_t fontSet) {
  drawTextBlack(text, x - 2, y, fontSet);
  drawTextBlack(text, x + 2, y, fontSet);
  drawTextBlack(text, x, y + 2, fontSet);
  drawTextBlack(text, x, y - 2, fontSet);
  drawText(text, x, y, fontSet);
}

void drawCentredText(const char* text, float centreX, float y, uint8_t fontSet) {
  int32_t half = textWidth(text, fontSet) / 2;
  drawOutlinedText(text, centreX - float(half), y, fontSet);
}
