// The picture's place in a window or on a whole screen, and the cursor mapped back to the game's
// 800 x 600 screen.
#include <gtest/gtest.h>

#include "kit/backend.h"

namespace {

TEST(ScreenFit, NewWindowFitsTheDesktopWithItsFrame) {
  struct Case {
    int usableW, usableH, frameW, frameH, chosen, width, height;
  } cases[] = {
      {1280, 1024, 3, 45, 0, 1277, 957},   // as large as fits, with room for the frame
      {1920, 1040, 2, 60, 0, 1306, 980},   // a 1080-line desktop less its panel
      {1700, 1300, 2, 60, 2, 1600, 1200},  // BLASTWICK_SCALE=2 fits: honoured
      {1024, 768, 2, 60, 9, 944, 708},     // BLASTWICK_SCALE=9 does not: as large as fits
      {1600, 1200, 2, 60, 2, 1520, 1140},  // 2x would fit the desktop but not with its frame
      {640, 480, 0, 0, 1, 640, 480},       // a screen smaller than the picture
  };
  for (const Case& c : cases) {
    const KitWindowSize size = kitWindowSizeFor(c.usableW, c.usableH, c.frameW, c.frameH, c.chosen);
    EXPECT_EQ(size.width, c.width) << c.usableW << "x" << c.usableH << " scale " << c.chosen;
    EXPECT_EQ(size.height, c.height) << c.usableW << "x" << c.usableH << " scale " << c.chosen;
  }
}

TEST(ScreenFit, WholeScaleAndItsOverride) {
  struct Case {
    int w, h, scale;
  } cases[] = {
      {1920, 1040, 1},  // a 1080-line desktop less its panel
      {1600, 1200, 2}, {2560, 1400, 2}, {3840, 2100, 3},
      {3840, 2160, 3}, {1599, 1200, 1},  // one point short is not enough
      {640, 480, 1},                     // never less than 1
      {0, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(kitWholeScale(c.w, c.h), c.scale) << c.w << "x" << c.h;

  const struct {
    const char* text;
    int scale;
  } overrides[] = {{"2", 2},  {"1", 1},  {"16", 16}, {nullptr, 0}, {"", 0},  {"0", 0},
                   {"-2", 0}, {"17", 0}, {"2x", 0},  {"two", 0},   {" 2", 2}};
  for (const auto& o : overrides)
    EXPECT_EQ(kitScaleOverride(o.text), o.scale) << (o.text ? o.text : "(none)");
}

TEST(ScreenFit, PictureCentredAndCursorMappedBack) {
  // A 2x window: the picture fills it, window point (16, 1180) is game pixel (8, 590).
  KitViewport twice = kitFitPicture(1600, 1200);
  EXPECT_EQ(twice.x, 0);
  EXPECT_EQ(twice.width, 1600);
  EXPECT_EQ(kitMapToScreenX(twice, 16), 8);
  EXPECT_EQ(kitMapToScreenY(twice, 1181), 590);
  EXPECT_EQ(kitMapToScreenX(twice, 1599), 799);
  EXPECT_EQ(kitMapToScreenX(twice, 1600), 800);
  // Left of and above the picture stays negative, a pixel at a time.
  EXPECT_EQ(kitMapToScreenX(twice, -1), -1);
  EXPECT_EQ(kitMapToScreenX(twice, -2), -1);
  EXPECT_EQ(kitMapToScreenY(twice, -3), -2);

  // Desktop fullscreen on 1920 x 1080: the whole height, black bars of 240 points at the sides,
  // blown up to 1x by whole pixels and smoothed from there.
  KitViewport full = kitFitPicture(1920, 1080);
  EXPECT_EQ(full.width, 1440);
  EXPECT_EQ(full.height, 1080);
  EXPECT_EQ(full.x, 240);
  EXPECT_EQ(full.y, 0);
  EXPECT_EQ(kitSharpStep(full), 1);
  EXPECT_FALSE(kitWholeMultiple(full));
  EXPECT_EQ(kitMapToScreenX(full, 240), 0);
  EXPECT_EQ(kitMapToScreenX(full, 239), -1);
  EXPECT_EQ(kitMapToScreenX(full, 240 + 1439), 799);
  EXPECT_EQ(kitMapToScreenY(full, 1079), 599);
  // 1280 x 1024, narrower than 4:3: the whole width, bars of 32 above and below.
  KitViewport square = kitFitPicture(1280, 1024);
  EXPECT_EQ(square.width, 1280);
  EXPECT_EQ(square.height, 960);
  EXPECT_EQ(square.y, 32);
  EXPECT_EQ(kitMapToScreenY(square, 32 + 944), 590);  // the editor's bar: 944 / 1.6
  // 3840 x 2160: 2880 x 2160 drawn 2x by whole pixels first; the 2x window needs no smoothing.
  KitViewport four = kitFitPicture(3840, 2160);
  EXPECT_EQ(four.width, 2880);
  EXPECT_EQ(four.x, 480);
  EXPECT_EQ(kitSharpStep(four), 3);
  EXPECT_EQ(kitMapToScreenX(four, 480 + 1440), 400);
  EXPECT_TRUE(kitWholeMultiple(twice));
  EXPECT_EQ(kitSharpStep(twice), 2);
  // An odd window size keeps 4:3: 1001 x 677 holds 902 x 676 (677 * 4 / 3 rounded down would be
  // 902.67), centred with 49 points left and 0 above.
  KitViewport odd = kitFitPicture(1001, 677);
  EXPECT_EQ(odd.width, 902);
  EXPECT_EQ(odd.height, 677);
  EXPECT_EQ(odd.x, 49);
  EXPECT_EQ(kitMapToScreenX(odd, 49 + 901), 799);

  // A screen smaller than the picture shrinks it whole, still mapping to the 800 x 600 screen.
  KitViewport small = kitFitPicture(400, 400);
  EXPECT_EQ(small.width, 400);
  EXPECT_EQ(small.height, 300);
  EXPECT_EQ(small.y, 50);
  EXPECT_EQ(kitMapToScreenX(small, 399), 798);
  EXPECT_EQ(kitMapToScreenY(small, 50 + 299), 598);
}

}  // namespace
