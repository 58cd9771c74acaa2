// A font width table (graphics/font.dat) and text from anywhere: loaded with the build's glyph
// sheet and digits, then the text drawn plain, outlined, black and centred, and measured.
//
// Input: byte 0 gives the length of the width file (255 stands for a full 256 bytes), the next
// bytes are that file, the two after it the text's position, and the rest is the text.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_world.h"
#include "kit/kit.h"
#include "media/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzzFolder();
  fuzzOpenHeadlessWindow();
  if (size == 0) return 0;
  const size_t widthBytes = std::min(size - 1, data[0] == 255 ? size_t(256) : size_t(data[0]));
  const uint8_t* widths = data + 1;
  FUZZ_CHECK(fuzzWriteFile(folder + "/graphics/font.dat", widths, widthBytes) ||
             fuzzDataFolder().empty());
  size_t at = 1 + widthBytes;
  float x = 400.0f, y = 300.0f;
  if (size - at >= 2) {
    // Anywhere from well off the left and top to well off the right and bottom.
    x = float(int(data[at]) * 8 - 1024);
    y = float(int(data[at + 1]) * 6 - 768);
    at += 2;
  }
  const std::string text(reinterpret_cast<const char*>(data + at), size - at);
  const char* cText = text.c_str();  // stops at the first zero byte, as the game's strings do

  loadFontAndDigits();
  // A file shorter than 256 bytes sets the widths it holds; the rest stay zero.
  if (!fuzzDataFolder().empty()) {
    const size_t held = std::min(widthBytes, size_t(256));
    FUZZ_CHECK(std::memcmp(fontSheet.advanceWidths, widths, held) == 0);
    for (size_t i = held; i < 256; ++i) FUZZ_CHECK(fontSheet.advanceWidths[i] == 0);
  }
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, true);
  int32_t expected = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(cText); *c != 0; ++c) {
    if (*c >= 32 && *c <= 127) expected += fontSheet.advanceWidths[*c - 32];
  }
  FUZZ_CHECK(textWidth(cText, 0) == expected);
  for (uint8_t set = 0; set < 3; ++set) {
    textWidth(cText, set);
    drawText(cText, x, y, set);
    drawTextBlack(cText, x, y + 20.0f, set);
    drawOutlinedText(cText, x, y + 40.0f, set);
    drawCentredText(cText, x, y + 60.0f, set);
  }
  for (uint32_t value : {0u, 7u, uint32_t(text.size()), 4294967295u}) {
    drawNumber(value, uint8_t(data[0] % 12), x, y);
  }
  freeFontAndDigits();
  std::memset(fontSheet.advanceWidths, 0, sizeof fontSheet.advanceWidths);
  return 0;
}
