// The pictures, font and sounds the build makes: every file the game opens is there, in the size
// and format the game reads, with transparency where the game blends and none where it copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "media/images.h"
#include "media/sound.h"

namespace {

std::string built(const std::string& relative) {
  return std::string(BW_BUILD_DIR) + "/" + relative;
}

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
  uint8_t alpha(int x, int y) const { return at(x, y)[3]; }
  bool sameColour(int x1, int y1, int x2, int y2) const {
    return std::equal(at(x1, y1), at(x1, y1) + 4, at(x2, y2));
  }
};

Pixels picture(const std::string& file) {
  Pixels p;
  EXPECT_TRUE(readPng(built("graphics/" + file), p.width, p.height, p.rgba)) << file;
  return p;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool isBarrel(int actor) {
  return std::string(actorFileName(actor)) == "barrel.png";
}

// ---- sprites ------------------------------------------------------------------------------------

TEST(TilePictures, HoldAnOpaqueSpriteInTheTopLeftCorner) {
  for (int i = 0; i < TileImageCount; ++i) {
    SCOPED_TRACE(tileFileName(i));
    Pixels p = picture(tileFileName(i));
    ASSERT_GE(p.width, 16);
    ASSERT_GE(p.height, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(p.alpha(x, y), 255) << x << "," << y;
  }
}

TEST(ActorPictures, LetTheGroundShowAroundTheirShape) {
  for (int i = 0; i < ActorImageCount; ++i) {
    SCOPED_TRACE(actorFileName(i));
    Pixels p = picture(actorFileName(i));
    ASSERT_GE(p.width, 16);
    ASSERT_GE(p.height, 16);
    int clear = 0, solid = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        clear += p.alpha(x, y) == 0;
        solid += p.alpha(x, y) == 255;
      }
    // The barrel is a tile as well and stands on its own floor.
    if (isBarrel(i)) continue;
    EXPECT_GT(solid, 0) << "nothing drawn";
    EXPECT_EQ(p.alpha(0, 0), 0);
    EXPECT_EQ(p.alpha(15, 0), 0);
    EXPECT_EQ(p.alpha(0, 15), 0);
    EXPECT_EQ(p.alpha(15, 15), 0);
    EXPECT_GE(clear, 60) << "too little ground shows";
  }
}

TEST(ActorPictures, MinerStandsOnTheBottomRowAndLeftFacingIsTheMirrorOfRightFacing) {
  const char* pairs[][2] = {{"guy_r1.png", "guy_l1.png"},
                            {"guy_r2.png", "guy_l2.png"},
                            {"guy_r1_nokeg.png", "guy_l1_nokeg.png"},
                            {"guy_r2_nokeg.png", "guy_l2_nokeg.png"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    Pixels right = picture(pair[0]), left = picture(pair[1]);
    bool feet = false;
    for (int x = 0; x < 16; ++x) feet |= right.alpha(x, 15) == 255;
    EXPECT_TRUE(feet) << "no foot on the bottom row";
    // About 12 pixels tall: the rows above his hat are empty.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(right.alpha(x, 0), 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_TRUE(std::equal(right.at(x, y), right.at(x, y) + 4, left.at(15 - x, y)))
            << x << "," << y;
  }
  // With and without the keg differ, and the two walk frames differ.
  EXPECT_NE(picture("guy_r1.png").rgba, picture("guy_r1_nokeg.png").rgba);
  EXPECT_NE(picture("guy_r1.png").rgba, picture("guy_r2.png").rgba);
}

TEST(ActorPictures, FireIsBrightInTheMiddleAndFadesTowardsItsRim) {
  Pixels fire = picture("fire.png");
  EXPECT_EQ(fire.alpha(8, 8), 255);
  int previous = 256;
  for (int x = 8; x < 16; ++x) {
    EXPECT_LE(fire.alpha(x, 8), previous) << "alpha rises again at x " << x;
    previous = fire.alpha(x, 8);
  }
  EXPECT_LT(fire.alpha(15, 8), 64);
  EXPECT_GT(fire.at(8, 8)[0] + fire.at(8, 8)[1], 400) << "the centre is not bright";
}

TEST(ActorPictures, PowderIsAFewDarkSpecksAboutTheCentre) {
  Pixels powder = picture("powder.png");
  int specks = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (powder.alpha(x, y) == 0) continue;
      ++specks;
      EXPECT_LT(powder.at(x, y)[0] + powder.at(x, y)[1] + powder.at(x, y)[2], 200) << "not dark";
      EXPECT_TRUE(x >= 5 && x <= 10 && y >= 5 && y <= 10) << "speck far from the grain's point";
    }
  EXPECT_GE(specks, 2);
  EXPECT_LE(specks, 4);
}

// The dropped keg has a picture of its own: squatter than the barrel and another colour, so that
// the player sees at a glance where the fire is heading. The contact sheet shows it at 4x in the
// cell beside the barrel's.
TEST(TilePictures, TheKegIsNoBarrelAndSitsBesideItOnTheContactSheet) {
  ASSERT_STREQ(tileFileName(3), "keg.png");
  const Pixels keg = picture("keg.png"), barrel = picture("barrel.png"),
               floor = picture("floor.png");
  // The rows that are not floor: the barrel stands nearly the whole height, the keg is squat.
  auto rowsNotFloor = [&floor](const Pixels& p) {
    int rows = 0;
    for (int y = 0; y < 16; ++y) {
      int differing = 0;
      for (int x = 0; x < 16; ++x)
        if (!std::equal(p.at(x, y), p.at(x, y) + 4, floor.at(x, y))) ++differing;
      if (differing > 4) ++rows;
    }
    return rows;
  };
  EXPECT_GE(rowsNotFloor(barrel), 14);
  EXPECT_LE(rowsNotFloor(keg), 11);
  // Painted red where the barrel is wood with a red mark: count the red pixels.
  auto redPixels = [](const Pixels& p) {
    int count = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (p.at(x, y)[0] > 150 && p.at(x, y)[1] < 100) ++count;
    return count;
  };
  EXPECT_GE(redPixels(keg), 40);
  EXPECT_LE(redPixels(barrel), 20);

  Pixels sheet;
  ASSERT_TRUE(readPng(built("contact_sheet.png"), sheet.width, sheet.height, sheet.rgba));
  // Sprite cells are 175 px apart, seven to a row, from (12, 48); the barrel is the eighth
  // picture (row 1, column 0) and the keg the ninth.
  auto shows = [&sheet](const Pixels& p, int left, int top) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (!std::equal(p.at(x / 4, y / 4), p.at(x / 4, y / 4) + 3, sheet.at(left + x, top + y)))
          return false;
    return true;
  };
  EXPECT_TRUE(shows(barrel, 12, 158));
  EXPECT_TRUE(shows(keg, 12 + 175, 158));
}

TEST(TilePictures, BothWallsShareTheirEdgesSoTheyTileWithEachOther) {
  Pixels a = picture("wall.png"), b = picture("wall2.png");
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(std::equal(a.at(0, i), a.at(0, i) + 4, b.at(0, i))) << "left column, row " << i;
    EXPECT_TRUE(std::equal(a.at(15, i), a.at(15, i) + 4, b.at(15, i))) << "right column, row " << i;
    EXPECT_TRUE(std::equal(a.at(i, 15), a.at(i, 15) + 4, b.at(i, 15)))
        << "bottom row, column " << i;
  }
}

// ---- title --------------------------------------------------------------------------------------

TEST(TitlePicture, HoldsATransparentLogoOverTwoOpaqueBrickStripsThatJoinInAnyOrder) {
  Pixels t = picture("title.png");
  ASSERT_GE(t.width, 389);
  ASSERT_GE(t.height, 96);
  int logoClear = 0, logoSolid = 0;
  for (int y = 0; y < 46; ++y)
    for (int x = 0; x < 389; ++x) {
      logoClear += t.alpha(x, y) == 0;
      logoSolid += t.alpha(x, y) == 255;
    }
  EXPECT_GT(logoClear, 389 * 46 / 4) << "the logo should show the wall behind it";
  EXPECT_GT(logoSolid, 389 * 46 / 4) << "the logo is too faint";
  for (int y = 46; y < 96; ++y)
    for (int x = 0; x < 243; ++x) ASSERT_EQ(t.alpha(x, y), 255) << x << "," << y;
  // Strip A spans rows 46..70 and B 71..95. Strips are laid side by side in any order, so both
  // must start alike and end alike; courses sit on each other, so each ends in one mortar line.
  for (int row = 0; row < 25; ++row) {
    EXPECT_TRUE(t.sameColour(0, 46 + row, 0, 71 + row)) << "first column, row " << row;
    EXPECT_TRUE(t.sameColour(242, 46 + row, 242, 71 + row)) << "last column, row " << row;
  }
  for (int strip : {46, 71})
    for (int x = 1; x < 243; ++x) ASSERT_TRUE(t.sameColour(0, strip + 24, x, strip + 24)) << x;
}

// ---- font and digits ----------------------------------------------------------------------------

struct Font {
  Pixels sheet = picture("font.png");
  std::vector<uint8_t> widths = fileBytes(built("graphics/font.dat"));
  // The ink columns of character c (set 0): first and one past the last, or {0, 0} when blank.
  std::pair<int, int> inkColumns(int c) const {
    int k = c - 32, cx = 32 * (k % 16), cy = 32 * (k / 16);
    int first = 32, last = -1;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (sheet.alpha(cx + x, cy + y)) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return last < 0 ? std::make_pair(0, 0) : std::make_pair(first, last + 1);
  }
};

TEST(FontSheet, HasAGlyphForEveryPrintableCharacterWithinTheDrawnBlockOfItsCell) {
  Font f;
  ASSERT_EQ(f.widths.size(), 256u);
  ASSERT_GE(f.sheet.width, 512);
  ASSERT_GE(f.sheet.height, 192);
  for (int c = 32; c <= 126; ++c) {
    SCOPED_TRACE(std::string(1, char(c)));
    int k = c - 32, cx = 32 * (k % 16), cy = 32 * (k / 16);
    EXPECT_GT(f.widths[k], 0);
    // Only the 30 x 30 top-left block of a cell is ever drawn.
    for (int i = 0; i < 32; ++i)
      for (int edge : {30, 31}) {
        ASSERT_EQ(f.sheet.alpha(cx + edge, cy + i), 0);
        ASSERT_EQ(f.sheet.alpha(cx + i, cy + edge), 0);
      }
    auto [first, end] = f.inkColumns(c);
    if (c == ' ') {
      EXPECT_EQ(end, 0) << "the space has ink";
      continue;
    }
    EXPECT_GT(end, 0) << "no glyph";
    EXPECT_EQ(first, 0) << "glyphs start at the pen";
  }
}

TEST(FontSheet, GlyphsAreWarmAndOpaqueWithAnEvenGapAndAHalfWidthSpace) {
  Font f;
  std::set<int> gaps;
  for (int c = 33; c <= 126; ++c) {
    auto [first, end] = f.inkColumns(c);
    gaps.insert(f.widths[c - 32] - end);
    int k = c - 32, cx = 32 * (k % 16), cy = 32 * (k / 16);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        if (!f.sheet.alpha(cx + x, cy + y)) continue;
        const uint8_t* p = f.sheet.at(cx + x, cy + y);
        // The game outlines text in black: the fill itself must be bright and warm to read.
        ASSERT_EQ(p[3], 255) << char(c);
        ASSERT_GE(p[0], 200) << char(c);
        ASSERT_TRUE(p[0] >= p[1] && p[1] >= p[2]) << char(c);
      }
  }
  EXPECT_EQ(gaps.size(), 1u) << "letters are not spaced evenly";
  EXPECT_GE(*gaps.begin(), 2);
  EXPECT_LE(*gaps.begin(), 4);
  double capital = f.inkColumns('H').second;
  EXPECT_GE(f.widths[0], capital * 0.4);
  EXPECT_LE(f.widths[0], capital * 0.7);
}

TEST(DigitPictures, AreSixteenSquareWithInkOnTransparency) {
  for (int n = 0; n <= 12; ++n) {
    SCOPED_TRACE(n);
    Pixels p = picture("num" + std::to_string(n) + ".png");
    ASSERT_GE(p.width, 16);
    ASSERT_GE(p.height, 16);
    EXPECT_EQ(p.alpha(0, 0), 0);
    EXPECT_EQ(p.alpha(15, 15), 0);
    int bright = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) bright += p.alpha(x, y) == 255 && p.at(x, y)[0] >= 200;
    EXPECT_GE(bright, 16);
  }
  // Ten digits and three signs, all different.
  std::set<std::vector<uint8_t>> distinct;
  for (int n = 0; n <= 12; ++n) distinct.insert(picture("num" + std::to_string(n) + ".png").rgba);
  EXPECT_EQ(distinct.size(), 13u);
}

// ---- sounds -------------------------------------------------------------------------------------

struct Wave {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  bool ok = false;
};

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

Wave readWave(const std::string& path) {
  Wave w;
  std::vector<uint8_t> b = fileBytes(path);
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || le(b, 4, 4) + 8 != b.size())
    return w;
  bool fmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string tag(b.begin() + at, b.begin() + at + 4);
    size_t size = le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return w;
    if (tag == "fmt ") {
      w.format = int(le(b, at + 8, 2));
      w.channels = int(le(b, at + 10, 2));
      w.rate = int(le(b, at + 12, 4));
      w.bits = int(le(b, at + 22, 2));
      fmt = true;
    } else if (tag == "data") {
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(le(b, at + 8 + i, 2)));
      w.ok = fmt;
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(SoundFiles, AreShortCleanMonoPcmLevelledBelowFullScale) {
  struct Length {
    const char* file;
    double shortest, longest;  // seconds
  };
  const Length lengths[] = {
      {"fizz.wav", 0.3, 0.8},         {"boom1.wav", 0.6, 1.2}, {"boom2.wav", 0.6, 1.2},
      {"boom3.wav", 0.6, 1.2},        {"x2.wav", 0.2, 0.4},    {"x4.wav", 0.2, 0.4},
      {"goldget.wav", 0.15, 0.4},     {"die.wav", 0.8, 1.5},   {"fail.wav", 0.8, 1.5},
      {"win.wav", 0.8, 1.5},          {"drop.wav", 0.1, 0.5},  {"menumove.wav", 0.02, 0.15},
      {"menuselect.wav", 0.02, 0.15},
  };
  std::set<std::string> opened;
  for (int id = 0; id < SoundCount; ++id) opened.insert(soundFileName(id));
  EXPECT_EQ(opened.size(), std::size(lengths)) << "the game opens a sound not listed here";
  for (const Length& l : lengths) {
    SCOPED_TRACE(l.file);
    EXPECT_TRUE(opened.count(l.file));
    Wave w = readWave(built(std::string("sound/") + l.file));
    ASSERT_TRUE(w.ok) << "not a RIFF WAVE file with fmt and data chunks";
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.bits, 16);
    double seconds = double(w.samples.size()) / 22050.0;
    EXPECT_GE(seconds, l.shortest);
    EXPECT_LE(seconds, l.longest);
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32767 * 3 / 4) << "above -2.5 dBFS: too close to clipping";
    EXPECT_GT(peak, 32767 * 2 / 5) << "below -8 dBFS: too quiet beside the others";
    // No click: the sound starts and ends at silence and fades in and out over some
    // milliseconds, rather than jumping.
    const size_t oneMs = 22;
    ASSERT_GT(w.samples.size(), 2 * oneMs);
    EXPECT_LT(std::abs(int(w.samples.front())), 330);
    EXPECT_LT(std::abs(int(w.samples.back())), 330);
    for (size_t i = 0; i < oneMs; ++i) {
      EXPECT_LT(std::abs(int(w.samples[i])), peak / 4) << "start, sample " << i;
      EXPECT_LT(std::abs(int(w.samples[w.samples.size() - 1 - i])), peak / 4)
          << "end, sample " << i;
    }
  }
  // Three different explosions.
  EXPECT_NE(fileBytes(built("sound/boom1.wav")), fileBytes(built("sound/boom2.wav")));
  EXPECT_NE(fileBytes(built("sound/boom2.wav")), fileBytes(built("sound/boom3.wav")));
}

}  // namespace
