// Text and numbers, drawn from a glyph sheet and digit pictures made here so that every glyph and
// digit shows where it landed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "media/text.h"
#include "media_fixture.h"

namespace {

constexpr Rgba Margin{255, 0, 255, 255};  // never drawn: outside every glyph's 30 x 30 block

// The red channel holds the cell number, so a single pixel tells which glyph was drawn there.
Rgba glyphColour(int cell) {
  return {uint8_t(cell), 77, 99, 255};
}
Rgba digitColour(int i) {
  return {uint8_t(10 * i + 5), 200, 100, 255};
}

class Text : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    writePicture("font.png", 512, 512, [](int x, int y) {
      // The sheet is 16 cells of 32 pixels across. Pixel (40, 70) lies in row 2, column 1, so cell
      // 33, which is 'A' (65 - 32), at (8, 6) inside it.
      int cell = (y / 32) * 16 + x / 32, cx = x % 32, cy = y % 32;
      if (cx >= 30 || cy >= 30) return Margin;
      Rgba c = glyphColour(cell);
      if (cell == 1) c.a = cx == 0 && cy == 0 ? 255 : 0;  // '!' is one dot at its corner
      if (cell == 3) c.a = 128;                           // '#' is half see-through
      return c;
    });
    // The pictures are 18 x 18 with Margin beyond the first 16 pixels, so drawing too much of one
    // would raise the pixel counts.
    for (int i = 0; i < 13; ++i) {
      writePicture("num" + std::to_string(i) + ".png", 18, 18,
                   [i](int x, int y) { return x < 16 && y < 16 ? digitColour(i) : Margin; });
    }
    // Indexed by character code less 32, plus 128 for font set 1.
    uint8_t widths[256] = {};
    widths[1] = 45;        // '!'
    widths[33] = 33;       // 'A'
    widths[34] = 31;       // 'B'
    widths[128 + 33] = 7;  // 'A' of font set 1
    // Byte 0x80 less 32 is 96, so if that byte were let through, its 200 would show up in the
    // sums.
    widths[96] = 200;      // belongs to no character
    writeWidths(widths, sizeof widths);
    std::memset(fontSheet.advanceWidths, 0, sizeof fontSheet.advanceWidths);
    loadFontAndDigits();
  }
  void TearDown() override {
    freeFontAndDigits();
    DataFolder::TearDown();
  }
  void writeWidths(const uint8_t* bytes, size_t size) {
    std::FILE* f = std::fopen(path("graphics/font.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes, 1, size, f);
    std::fclose(f);
  }
};

TEST_F(Text, WidthsAddUpOverTheTextsCharacters) {
  EXPECT_EQ(textWidth("", 0), 0);
  // 33 + 31.
  EXPECT_EQ(textWidth("AB", 0), 64);
  EXPECT_EQ(textWidth("BA", 0), 64);
  EXPECT_EQ(textWidth("A", 1), 7);
  // Bytes outside 32..127 have no cell and add nothing, nor do font sets past the sheet.
  EXPECT_EQ(textWidth("A\x01\x1f\x80\xff", 0), 33);
  // Set 2 would begin at entry 256, past the end of the 256 widths.
  EXPECT_EQ(textWidth("A", 2), 0);
  EXPECT_EQ(textWidth(nullptr, 0), 0);
}

TEST_F(Text, GlyphsStandAtTruncatedPenPositions) {
  drawText("AB", 10.7f, 20, 0);
  // 'A' at 10; the pen moves to 43.7, so 'B' stands at 43.
  EXPECT_EQ(pixel(9, 20), Black);
  EXPECT_EQ(pixel(10, 20), glyphColour(33));
  // The far corner of the 30 x 30 block: 10 + 29 and 20 + 29. Column 40 next to it is Margin on
  // the sheet and must stay black.
  EXPECT_EQ(pixel(39, 49), glyphColour(33));
  EXPECT_EQ(pixel(40, 20), Black);
  EXPECT_EQ(pixel(42, 20), Black);
  EXPECT_EQ(pixel(43, 20), glyphColour(34));
  EXPECT_EQ(pixel(72, 49), glyphColour(34));
  EXPECT_EQ(pixel(73, 20), Black);
  EXPECT_EQ(pixel(43, 50), Black);
  EXPECT_EQ(pixelsDifferentFrom(Black), 2 * 30 * 30);

  // Font set 1 uses the second half of the sheet; unprintable bytes draw nothing.
  setViewTransform(0, 0, 0, 1, true);
  // The string is split because \x01A would be read as one hex escape. 'A' landing at exactly 100
  // shows that the byte before it did not move the pen.
  drawText(
      "\x01"
      "A\x80",
      100, 100, 1);
  EXPECT_EQ(pixel(100, 100), glyphColour(128 + 33));
  EXPECT_EQ(pixelsDifferentFrom(Black), 30 * 30);
}

TEST_F(Text, OutlineIsFourBlackCopiesThenTheText) {
  fillScreen(White);
  drawOutlinedText("!", 5, 50, 0);
  // The copies stand two pixels left, right, below and above. As '!' is a single dot, five changed
  // pixels account for the whole drawing.
  for (auto [x, y] : {std::pair{3, 50}, {7, 50}, {5, 52}, {5, 48}}) EXPECT_EQ(pixel(x, y), Black);
  EXPECT_EQ(pixel(5, 50), glyphColour(1));
  EXPECT_EQ(pixelsDifferentFrom(White), 5);

  // Width 45 centred on 400 starts at 400 - 22.
  fillScreen(White);
  // The width is halved as an integer; 400 - 22.5 would be cut to 377.
  drawCentredText("!", 400, 100, 0);
  EXPECT_EQ(pixel(378, 100), glyphColour(1));
  for (auto [x, y] : {std::pair{376, 100}, {380, 100}, {378, 102}, {378, 98}})
    EXPECT_EQ(pixel(x, y), Black);
  EXPECT_EQ(pixelsDifferentFrom(White), 5);
}

TEST_F(Text, BlackTextKeepsTheGlyphsAlphaAndItsTintStays) {
  fillScreen(White);
  drawTextBlack("#", 0, 0, 0);
  // Black at alpha 128 leaves 127/255 of the white.
  EXPECT_EQ(pixel(0, 0), (Rgba{127, 127, 127, 255}));
  // The black tint stays on the shared image after the call, so drawText has to switch it off
  // itself or its text would come out black.
  EXPECT_TRUE(fontSheet.image->tint.on);
  fillScreen(White);
  drawText("#", 0, 0, 0);
  EXPECT_FALSE(fontSheet.image->tint.on);
  // The glyph's own (3, 77, 99) at alpha 128 over white: for green, 77 x 128/255 + 127 is about
  // 165.7, giving 166.
  EXPECT_EQ(pixel(0, 0), (Rgba{129, 166, 177, 255}));
}

TEST_F(Text, NumbersRunLeftwardFromTheUnitsDigit) {
  // minDigits pads with zeros but never cuts: 1234567 keeps seven digits at a minimum of 6. Zero
  // with a minimum of 0 draws nothing at all, and the last case pads beyond the ten digits of the
  // largest 32-bit value.
  struct Case {
    uint32_t value;
    uint8_t minDigits;
    float x;
    const char* digits;
  } cases[] = {{7, 3, 100, "007"},
               {1234567, 6, 784, "1234567"},
               {0, 0, 300, ""},
               {0, 1, 300, "0"},
               {42, 0, 300, "42"},
               {4294967295u, 0, 784, "4294967295"},
               {5, 12, 784, "000000000005"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    // The count below covers the whole screen, so each case has to start from a black frame.
    setViewTransform(0, 0, 0, 1, true);
    drawNumber(c.value, c.minDigits, c.x, 584);
    int n = int(std::strlen(c.digits));
    for (int k = 0; k < n; ++k) {
      // k counts from the units digit, which stands at x itself. For "007" at 100 the 7 is at 100
      // and the zeros at 84 and 68.
      int x = int(c.x) - 16 * k, digit = c.digits[n - 1 - k] - '0';
      EXPECT_EQ(pixel(x, 584), digitColour(digit)) << "digit " << k;
      EXPECT_EQ(pixel(x + 15, 599), digitColour(digit)) << "digit " << k;
    }
    EXPECT_EQ(pixelsDifferentFrom(Black), n * 16 * 16);
  }
  setViewTransform(0, 0, 0, 1, true);
  drawDigit(12, 20.9f, 30.2f);
  EXPECT_EQ(pixel(20, 30), digitColour(12));
  // Pictures 0 to 12 exist; indices past them draw nothing, so the count stays at one digit.
  drawDigit(13, 100, 100);
  drawDigit(255, 100, 100);
  EXPECT_EQ(pixelsDifferentFrom(Black), 16 * 16);
}

TEST_F(Text, AShortOrMissingWidthFileSetsOnlyWhatItHolds) {
  freeFontAndDigits();
  uint8_t three[3] = {4, 5, 6};
  writeWidths(three, sizeof three);
  // Zeroed by hand so that widths from the load in SetUp cannot slip into the sum.
  std::memset(fontSheet.advanceWidths, 0, sizeof fontSheet.advanceWidths);
  loadFontAndDigits();
  // The three bytes belong to space, '!' and '"', so 4 + 5 + 6, and 'A' adds nothing.
  EXPECT_EQ(textWidth(" !\"A", 0), 15);

  freeFontAndDigits();
  // 44 bytes more than the table has entries; the last entry must still get its value.
  std::vector<uint8_t> long300(300, 9);
  writeWidths(long300.data(), long300.size());
  loadFontAndDigits();
  EXPECT_EQ(fontSheet.advanceWidths[255], 9);

  freeFontAndDigits();
  std::remove(path("graphics/font.dat").c_str());
  std::memset(fontSheet.advanceWidths, 0, sizeof fontSheet.advanceWidths);
  loadFontAndDigits();
  EXPECT_EQ(textWidth("AB!", 0), 0);
  // All glyphs collapse onto the first pen position.
  drawText("AB", 10, 10, 0);
  // With zero widths the pen never moves, so 'B', drawn second, covers 'A'.
  EXPECT_EQ(pixel(10, 10), glyphColour(34));
  EXPECT_EQ(pixelsDifferentFrom(Black), 30 * 30);
}

TEST_F(Text, NothingIsDrawnWithoutTheFontOrDigits) {
  // Frees the pictures loaded in SetUp, so that the reload has to look for the files removed here.
  freeFontAndDigits();
  std::remove(path("graphics/font.png").c_str());
  std::remove(path("graphics/num7.png").c_str());
  loadFontAndDigits();
  drawOutlinedText("AB", 10, 10, 0);
  drawCentredText("AB", 400, 10, 0);
  drawNumber(7, 1, 100, 100);
  EXPECT_EQ(pixelsDifferentFrom(Black), 0);
  // A missing digit picture affects that digit alone; 8 is still drawn.
  drawNumber(8, 1, 100, 100);
  EXPECT_EQ(pixelsDifferentFrom(Black), 16 * 16);
}

}  // namespace
