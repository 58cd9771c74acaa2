/*
 * Turns text drawings into a font sheet with its table of advance widths, and into thirteen
 * separate number pictures. Both makers read drawings with readGlyphBlocks, index them by code or
 * number, and check them before the first picture is saved. The font's spacing lines arrive
 * through a plain function pointer, so their values pass through two file-level variables that
 * makeFont resets before reading.
 */
#include "font.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "glyphs.h"
#include "kit/files.h"
#include "palette.h"

namespace {

// -1 marks a line not yet seen; 0 could not, because a gap of 0 is allowed.
int spaceAdvance = -1;
int letterGap = -1;

// The space advance is in sheet pixels and stored as it stands, while the gap is in font pixels
// and is scaled later with the glyph's width.
bool fontOtherLine(const std::vector<std::string>& w) {
  if (w.size() == 2 && w[0] == "space") {
    spaceAdvance = std::atoi(w[1].c_str());
    return spaceAdvance > 0 && spaceAdvance < FontDrawn;
  }
  if (w.size() == 2 && w[0] == "gap") {
    letterGap = std::atoi(w[1].c_str());
    return letterGap >= 0 && letterGap <= 4;
  }
  return false;
}

bool noOtherLine(const std::vector<std::string>&) {
  return false;
}

}  // namespace

void makeFont(const std::string& artFolder, const std::string& outFolder) {
  SourceFile file = readSource(artFolder + "/font.txt");
  spaceAdvance = -1;
  letterGap = -1;
  std::vector<GlyphDrawing> glyphs =
      readGlyphBlocks(file, "glyphs", FontRows, false, fontOtherLine);
  if (spaceAdvance < 0) fail(file.path + ": no space line");
  if (letterGap < 0) fail(file.path + ": no gap line");

  // Points into `glyphs`, which must not grow or move while the map is in use.
  std::map<int, const GlyphDrawing*> byCode;
  for (const GlyphDrawing& g : glyphs) {
    int c = (unsigned char)g.key[0];
    if (c <= 32 || c >= 127) fail(file.path + ": glyph for a character outside 33..126");
    if (byCode.count(c)) fail(file.path + ": two drawings of '" + g.key + "'");
    if (g.width() * FontScale > FontDrawn) fail(file.path + ": '" + g.key + "' is too wide");
    byCode[c] = &g;
  }
  for (int c = 33; c <= 126; ++c)
    if (!byCode.count(c)) fail(file.path + ": no drawing of '" + std::string(1, char(c)) + "'");

  // Both font sets hold the same glyphs: the game draws set 0 only, and a copy in set 1 keeps
  // anything drawn there legible rather than blank.
  Picture sheet(16 * FontCell, 16 * FontCell);
  uint8_t widths[256] = {};
  for (int set = 0; set < 2; ++set) {
    // Cell k stands for code k + 32, so a set's first entry is the space, which has a width but no
    // drawing.
    widths[128 * set] = uint8_t(spaceAdvance);
    for (const auto& [code, glyph] : byCode) {
      // 'A' (65) is cell 33 in set 0, at (32, 64), and cell 161 in set 1, at (32, 320). A glyph 5
      // wide with a gap of 1 advances 12 pixels.
      int k = 128 * set + code - 32;
      int cx = FontCell * (k % 16), cy = FontCell * (k / 16);
      // The fill ends at the baseline, so the two rows below it stay at the bottom colour.
      paintGlyph(sheet, *glyph, cx, cy + FontCapTop, FontScale, cy + FontCapTop,
                 cy + FontCapTop + FontCapRows * FontScale - 1);
      // The same gap after every glyph, so letters sit evenly apart.
      widths[k] = uint8_t((glyph->width() + letterGap) * FontScale);
    }
  }
  savePicture(sheet, outFolder + "/font.png");

  std::string datPath = outFolder + "/font.dat";
  std::string reason;
  if (!writeWholeFile(datPath, widths, sizeof widths, &reason))
    fail("cannot write " + datPath + ": " + reason);
}

void makeDigits(const std::string& artFolder, const std::string& outFolder) {
  SourceFile file = readSource(artFolder + "/digits.txt");
  std::vector<GlyphDrawing> pictures = readGlyphBlocks(file, "pictures", 7, true, noOtherLine);
  std::map<int, const GlyphDrawing*> byNumber;
  for (const GlyphDrawing& g : pictures) {
    char* end = nullptr;
    long n = std::strtol(g.key.c_str(), &end, 10);
    if (*end != 0 || n < 0 || n > 12 || byNumber.count(int(n)))
      fail(file.path + ": picture numbers are 0..12, each once");
    // 14 of the 16 columns leaves one free on each side for the outline.
    if (g.width() * FontScale > 14) fail(file.path + ": picture " + g.key + " is too wide");
    byNumber[int(n)] = &g;
  }
  // Keys are already limited to 0..12 without repeats, so a count of 13 proves none is absent.
  if (byNumber.size() != 13) fail(file.path + ": needs pictures 0..12");

  static const Rgba black = paletteColour("000000");
  for (const auto& [n, glyph] : byNumber) {
    Picture p(16, 16);
    int x = (16 - glyph->width() * FontScale) / 2;
    paintGlyph(p, *glyph, x, 1, FontScale, 1, 14);
    // The digits are drawn straight onto the map and the status strip, with no outline from
    // the game, so they bring their own.
    outline(p, 1, black);
    savePicture(p, outFolder + "/num" + std::to_string(n) + ".png");
  }
}
