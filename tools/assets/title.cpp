#include "title.h"

#include <cstdlib>
#include <map>

#include "glyphs.h"
#include "noise.h"
#include "palette.h"
#include "picture.h"
#include "source_text.h"

namespace {

constexpr int LogoCell = 4;  // one logo drawing cell is 4 x 4 pixels
constexpr int LogoTop = 6;   // leaves room above for the outline and the spark
constexpr int LogoRows = 9;
constexpr int LogoOutline = 3;

// ---- logo ---------------------------------------------------------------------------------------

struct LogoSource {
  std::string word;
  char fuseLetter = 0;
  std::map<char, GlyphDrawing> letters;
};

LogoSource readLogo(const std::string& path) {
  SourceFile file = readSource(path);
  LogoSource logo;
  const auto& lines = file.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> w = words(lines[i].text);
    if (w.size() == 2 && w[0] == "word") {
      logo.word = w[1];
    } else if (w.size() == 2 && w[0] == "fuse" && w[1].size() == 1) {
      logo.fuseLetter = w[1][0];
    } else if (w.size() == 2 && w[0] == "letter" && w[1].size() == 1) {
      GlyphDrawing g{w[1], {}};
      for (int r = 0; r < LogoRows; ++r) {
        if (i + 1 >= lines.size()) failAt(file, lines[i], "the letter ends early");
        const SourceLine& row = lines[++i];
        if (row.text.find_first_not_of(".#") != std::string::npos ||
            (!g.rows.empty() && row.text.size() != g.rows[0].size()))
          failAt(file, row, "a letter row is . and # of one width");
        g.rows.push_back(row.text);
      }
      logo.letters[w[1][0]] = g;
    } else {
      failAt(file, lines[i], "unknown line");
    }
  }
  for (char c : logo.word)
    if (!logo.letters.count(c)) fail(path + ": no drawing of the letter " + std::string(1, c));
  if (logo.word.find(logo.fuseLetter) == std::string::npos)
    fail(path + ": the fuse letter is not in the word");
  return logo;
}

// The lit fuse: a short cord curling up from the top of a letter to a spark.
void drawFuse(Picture& logo, int letterCentreX) {
  static const Rgba cord = paletteColour("847e87");
  static const Rgba cordDark = paletteColour("595652");
  // Cord cells (2 x 2 pixels) from the letter's top upward and to the right.
  const int path[][2] = {{0, 4}, {1, 3}, {2, 2}, {4, 1}, {6, 1}, {8, 2}};
  for (const auto& p : path)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        logo.set(letterCentreX - 1 + p[0] + i, LogoTop - 6 + p[1] + j, j == 0 ? cord : cordDark);
  static const char* spark[] = {
      "o..y..o", ".o.y.o.", "..yWy..", "yyWWWyy", "..yWy..", ".o.y.o.", "o..y..o",
  };
  const Rgba white = paletteColour("ffffff"), yellow = paletteColour("fbf236"),
             orange = paletteColour("df7126");
  int sx = letterCentreX - 1 + 10 - 3, sy = LogoTop - 6 + 2 - 3;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      char c = spark[y][x];
      if (c != '.') logo.set(sx + x, sy + y, c == 'W' ? white : c == 'y' ? yellow : orange);
    }
}

Picture makeLogo(const LogoSource& source) {
  int cells = 0;
  for (char c : source.word) cells += source.letters.at(c).width() + 1;
  cells -= 1;
  int width = cells * LogoCell;
  if (width + 2 * LogoOutline > TitleWidth) fail("the logo is wider than its region");
  Picture letters(TitleWidth, LogoHeight);
  int x = (TitleWidth - width) / 2;
  int fuseX = -1;
  int fillTop = LogoTop, fillBottom = LogoTop + LogoRows * LogoCell - 1;
  for (char c : source.word) {
    const GlyphDrawing& g = source.letters.at(c);
    paintGlyph(letters, g, x, LogoTop, LogoCell, fillTop, fillBottom);
    if (c == source.fuseLetter && fuseX < 0) fuseX = x + g.width() * LogoCell / 2;
    x += (g.width() + 1) * LogoCell;
  }
  // A darker foot on every stroke gives the letters some weight.
  static const Rgba foot = paletteColour("ac3232");
  Picture shaded = letters;
  for (int py = 0; py < letters.height; ++py)
    for (int px = 0; px < letters.width; ++px)
      if (letters.get(px, py).a && !letters.get(px, py + 1).a && !letters.get(px, py + 2).a &&
          letters.get(px, py - 1).a)
        shaded.set(px, py, mix(letters.get(px, py), foot, 0.6f));
  outline(shaded, LogoOutline, paletteColour("222034"));
  drawFuse(shaded, fuseX);
  return shaded;
}

// ---- brick strips -------------------------------------------------------------------------------

struct StripSource {
  std::vector<int> upper, lower;
};

std::map<std::string, StripSource> readBricks(const std::string& path) {
  SourceFile file = readSource(path);
  std::map<std::string, StripSource> strips;
  std::string current;
  for (const SourceLine& line : file.lines) {
    std::vector<std::string> w = words(line.text);
    if (w.size() == 2 && w[0] == "strip") {
      current = w[1];
      continue;
    }
    if (current.empty() || w.size() < 3 || (w[0] != "upper" && w[0] != "lower"))
      failAt(file, line, "expected strip NAME, upper LENGTHS or lower LENGTHS");
    std::vector<int>& lengths = w[0] == "upper" ? strips[current].upper : strips[current].lower;
    int total = 0;
    for (size_t i = 1; i < w.size(); ++i) {
      int n = std::atoi(w[i].c_str());
      if (n < 2 || n > 60) failAt(file, line, "brick lengths are 2..60");
      lengths.push_back(n);
      total += n + 1;
    }
    if (w[0] == "lower") total -= 1;  // the last brick runs on into the next strip
    if (total != StripWidth)
      failAt(file, line, "a course is " + std::to_string(total) + " wide, not 243");
  }
  if (strips.size() != 2 || !strips.count("A") || !strips.count("B"))
    fail(path + ": needs strips A and B");
  const StripSource &a = strips["A"], &b = strips["B"];
  if (a.upper.empty() || a.lower.empty() || b.upper.empty() || b.lower.empty())
    fail(path + ": each strip needs both courses");
  if (a.lower.front() != b.lower.front() || a.lower.back() != b.lower.back())
    fail(path + ": both strips must split the straddling brick alike, or they show a seam");
  return strips;
}

struct BrickTones {
  Rgba light, body, dark;
};

// One brick from x to x + length (exclusive), rows top..top + height. openLeft / openRight mark a
// brick cut by the strip's edge: no lit or shaded edge there, since it runs on into the next strip.
void drawBrick(Picture& p, int x, int top, int length, int height, const BrickTones& tones,
               bool openLeft, bool openRight, Noise& noise) {
  static const Rgba chip = paletteColour("45283c");
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < length; ++i) {
      Rgba c = tones.body;
      if (j == 0 || (i == 0 && !openLeft)) c = tones.light;
      if (j == height - 1 || (i == length - 1 && !openRight)) c = tones.dark;
      if (c == tones.body && noise.below(0.06f)) c = chip;
      p.set(x + i, top + j, c);
    }
}

void drawStrip(Picture& p, int top, const StripSource& s, uint32_t seed) {
  static const Rgba mortar = paletteColour("323c39");
  const BrickTones tones[] = {
      {paletteColour("8f563b"), paletteColour("663931"), paletteColour("45283c")},
      {paletteColour("663931"), paletteColour("45283c"), paletteColour("222034")},
      {paletteColour("8a6f30"), paletteColour("663931"), paletteColour("45283c")},
  };
  fillBox(p, 0, top, StripWidth, top + StripHeight, mortar);
  Noise noise(seed);
  int x = 0;
  for (int length : s.upper) {
    drawBrick(p, x, top, length, 11,
              tones[noise.below(0.3f)   ? 1
                    : noise.below(0.2f) ? 2
                                        : 0],
              false, false, noise);
    x += length + 1;
  }
  // The straddling brick of the lower course is always the plain tone with the same chips, so its
  // two halves match whichever strips meet.
  x = 0;
  for (size_t i = 0; i < s.lower.size(); ++i) {
    bool head = i == 0, tail = i + 1 == s.lower.size();
    if (head || tail) {
      Noise fixed(head ? 7u : 11u);
      drawBrick(p, x, top + 12, s.lower[i], 12, tones[0], head, tail, fixed);
    } else {
      drawBrick(p, x, top + 12, s.lower[i], 12,
                tones[noise.below(0.3f)   ? 1
                      : noise.below(0.2f) ? 2
                                          : 0],
                false, false, noise);
    }
    x += s.lower[i] + 1;
  }
}

}  // namespace

void makeTitle(const std::string& artFolder, const std::string& outFolder) {
  Picture title(TitleWidth, TitleHeight);
  Picture logo = makeLogo(readLogo(artFolder + "/logo.txt"));
  for (int y = 0; y < LogoHeight; ++y)
    for (int x = 0; x < TitleWidth; ++x) title.set(x, y, logo.get(x, y));
  auto strips = readBricks(artFolder + "/bricks.txt");
  drawStrip(title, LogoHeight, strips["A"], 0x5eed0001u);
  drawStrip(title, LogoHeight + StripHeight, strips["B"], 0x5eed0002u);
  savePicture(title, outFolder + "/title.png");
}
