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
  if (logo.word.empty()) fail(path + ": no word line");
  for (char c : logo.word)
    if (!logo.letters.count(c)) fail(path + ": no drawing of the letter " + std::string(1, c));
  return logo;
}

// Room to the right of the word for the fuse and its spark.
constexpr int FuseReach = 44;

// A point of the fuse's curve, s from 0 (at the word's foot) to 1 (the spark).
void fusePoint(int startX, float s, float& x, float& y) {
  // A quadratic curve: out along the ground, then up to the burning end.
  const float x0 = float(startX), y0 = 39, x1 = startX + 26.0f, y1 = 45, x2 = startX + 34.0f,
              y2 = 19;
  float a = (1 - s) * (1 - s), b = 2 * (1 - s) * s, c = s * s;
  x = a * x0 + b * x1 + c * x2;
  y = a * y0 + b * y1 + c * y2;
}

// The lit wick trailing from the last letter: a grey cord with a dark rim, burning at its end.
void drawFuse(Picture& logo, int startX) {
  const Rgba rim = paletteColour("222034"), cord = paletteColour("847e87"),
             cordLight = paletteColour("9badb7");
  Picture wick(logo.width, logo.height);
  for (int step = 0; step <= 200; ++step) {
    float x, y;
    fusePoint(startX, step / 200.0f, x, y);
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i) wick.set(int(x) + i, int(y) + j, j < 0 ? cordLight : cord);
  }
  outline(wick, 1, rim);
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x) blendPixel(logo, x, y, wick.get(x, y));

  // The spark: a white core, long yellow rays on the axes, short orange ones between, and a
  // few loose embers flying off.
  float sx, sy;
  fusePoint(startX, 1.0f, sx, sy);
  const int cx = int(sx), cy = int(sy) - 1;
  const Rgba white = paletteColour("ffffff"), yellow = paletteColour("fbf236"),
             orange = paletteColour("df7126"), red = paletteColour("ac3232");
  const int axes[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const int diagonals[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  // A glow behind the rays, so the spark reads as a burning point and not a thin cross.
  for (int j = -5; j <= 5; ++j)
    for (int i = -5; i <= 5; ++i) {
      int d2 = i * i + j * j;
      if (d2 <= 2)
        logo.set(cx + i, cy + j, white);
      else if (d2 <= 6)
        logo.set(cx + i, cy + j, yellow);
      else if (d2 <= 13)
        blendPixel(logo, cx + i, cy + j, Rgba{orange.r, orange.g, orange.b, 170});
      else if (d2 <= 22)
        blendPixel(logo, cx + i, cy + j, Rgba{red.r, red.g, red.b, 90});
    }
  for (const auto& d : axes)
    for (int r = 3; r <= 9; ++r) logo.set(cx + d[0] * r, cy + d[1] * r, r <= 6 ? yellow : orange);
  for (const auto& d : diagonals)
    for (int r = 2; r <= 5; ++r) logo.set(cx + d[0] * r, cy + d[1] * r, r <= 3 ? yellow : orange);
  const int embers[][2] = {{-6, -11}, {7, -10}, {12, 5}, {-10, 7}, {5, 11}, {12, -4}};
  for (const auto& e : embers) logo.set(cx + e[0], cy + e[1], e[1] < 0 ? yellow : orange);
}

Picture makeLogo(const LogoSource& source) {
  int cells = 0;
  for (char c : source.word) cells += source.letters.at(c).width() + 1;
  cells -= 1;
  const int width = cells * LogoCell;
  if (width + FuseReach + 2 * LogoOutline > TitleWidth) fail("the logo is wider than its region");
  Picture letters(TitleWidth, LogoHeight);
  int x = (TitleWidth - width - FuseReach) / 2;
  const int fillTop = LogoTop, fillBottom = LogoTop + LogoRows * LogoCell - 1;
  for (char c : source.word) {
    const GlyphDrawing& g = source.letters.at(c);
    paintGlyph(letters, g, x, LogoTop, LogoCell, fillTop, fillBottom);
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
  // The wick leaves from the foot of the last letter.
  drawFuse(shaded, x - LogoCell - 2);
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
