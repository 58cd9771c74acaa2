/*
 * Turns six-digit hex texts into opaque colours, refusing any outside a fixed table of 32, and
 * builds the map of drawing letters from them. A bad line or colour stops the tool at once, so
 * apart from the transparent '.' a Legend that comes back holds palette colours only.
 */
#include "palette.h"

#include <cstdlib>

#include "source_text.h"

namespace {

const unsigned DawnBringer32[32] = {
    0x000000, 0x222034, 0x45283c, 0x663931, 0x8f563b, 0xdf7126, 0xd9a066, 0xeec39a,
    0xfbf236, 0x99e550, 0x6abe30, 0x37946e, 0x4b692f, 0x524b24, 0x323c39, 0x3f3f74,
    0x306082, 0x5b6ee1, 0x639bff, 0x5fcde4, 0xcbdbfc, 0xffffff, 0x9badb7, 0x847e87,
    0x696a6a, 0x595652, 0x76428a, 0xac3232, 0xd95763, 0xd77bba, 0x8f974a, 0x8a6f30,
};

bool parseHex(const std::string& hex, unsigned& value) {
  if (hex.size() != 6) return false;
  char* end = nullptr;
  value = unsigned(std::strtoul(hex.c_str(), &end, 16));
  return end == hex.c_str() + 6;
}

}  // namespace

bool inPalette(Rgba c) {
  // Packed as the table is, red highest: 0x22, 0x20, 0x34 becomes 0x222034.
  unsigned v = unsigned(c.r) << 16 | unsigned(c.g) << 8 | c.b;
  for (unsigned p : DawnBringer32)
    if (p == v) return true;
  return false;
}

Rgba paletteColour(const std::string& hex) {
  unsigned v = 0;
  if (!parseHex(hex, v)) fail("not a colour: " + hex);
  Rgba c{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
  if (!inPalette(c)) fail("colour " + hex + " is not one of the palette's 32");
  return c;
}

Legend readLegend(const std::string& path) {
  SourceFile file = readSource(path);
  Legend legend;
  // Set before the lines are read, so a line that redefines '.' counts as a letter used twice.
  legend['.'] = Rgba{};
  for (const SourceLine& line : file.lines) {
    std::vector<std::string> w = words(line.text);
    if (w.size() < 2 || w[0].size() != 1) failAt(file, line, "expected LETTER HEX");
    if (legend.count(w[0][0])) failAt(file, line, "letter used twice");
    legend[w[0][0]] = paletteColour(w[1]);
  }
  return legend;
}
