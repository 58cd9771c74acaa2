// The software rasterizer: which framebuffer pixels each copy and fill covers, which picture pixel
// each shows, how blending rounds, and that nothing lands outside the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "kit/kit.h"
#include "kit/raster.h"

namespace {

// The member order matches the red, green, blue, alpha byte order of the framebuffer and of a
// picture's pixels, and makeImage and fillScreen copy the struct into them as four raw bytes.
// Adding or reordering a member would break both copies.
struct Rgba {
  uint8_t r, g, b, a;
  // Alpha is compared too, so a draw that leaves the right colour with the wrong alpha still
  // fails.
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Lets test failures print a colour as numbers. Without the casts to int each uint8_t would be
// streamed as a character.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// Picture pixel (x, y) has a colour of its own, so any wrong mapping shows.
Rgba patternColour(int x, int y) {
  // The offset of 20 and the fixed blue keep every pattern colour apart from Black. Colours stay
  // distinct only for coordinates up to 235, since 20 + x wraps past 255 in a byte.
  return {uint8_t(20 + x), uint8_t(20 + y), 200, 255};
}

using Image = std::unique_ptr<KitImage, void (*)(KitImage*)>;

// Builds a picture by writing its size and pixels directly, with no file involved. The returned
// pointer owns the picture and frees it through destroyKitImage, so raw pointers taken from it are
// valid only while it lives.
Image makeImage(int w, int h, std::function<Rgba(int, int)> colour = patternColour) {
  Image image(createKitImage(), destroyKitImage);
  image->width = w;
  image->height = h;
  image->rgba.resize(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = colour(x, y);
      // Pixels are stored row by row from the top with four bytes each: in a picture 16 wide,
      // pixel (2, 1) starts at byte (1 * 16 + 2) * 4 = 72.
      std::memcpy(&image->rgba[(size_t(y) * w + x) * 4], &c, 4);
    }
  return image;
}

// With every pixel alike, a blending test depends on the arithmetic alone and not on which picture
// pixel is read.
Image solidImage(Rgba c, int w = 4, int h = 4) {
  return makeImage(w, h, [c](int, int) { return c; });
}

// Asks for the framebuffer at each call, which also finishes a clear that is still pending.
// Nothing checks the range, so X must be in 0 to ScreenWidth - 1 and Y in 0 to ScreenHeight - 1.
Rgba pixel(int X, int Y) {
  const uint8_t* p = kitFramebuffer() + (size_t(Y) * ScreenWidth + X) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Writes the bytes directly, alpha included, so the view transform has no part in it. Tests use it
// to give a blend a known destination.
void fillScreen(Rgba c) {
  for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) std::memcpy(kitFramebuffer() + i * 4, &c, 4);
}

// What a cleared screen holds: the alpha is 255 because a clear gives opaque black, not zeroed
// bytes.
const Rgba Black{0, 0, 0, 255};

// Every test starts on a cleared screen with an unzoomed, unshifted, unturned view. The view is
// global to the kit, so it is put back afterwards and a test may change it freely.
class Raster : public ::testing::Test {
 protected:
  void SetUp() override { setViewTransform(0, 0, 0, 1, true); }
  void TearDown() override { setViewTransform(0, 0, 0, 1, false); }
};

// A copy of the pattern picture whose footprint's unclipped top-left corner is (left, top), each
// picture pixel a scale x scale block: every screen pixel must match, inside and out.
::testing::AssertionResult framebufferShowsBlocks(int left, int top, int right, int bottom,
                                                  double scale) {
  for (int Y = 0; Y < ScreenHeight; ++Y)
    for (int X = 0; X < ScreenWidth; ++X) {
      // The right and bottom edges are exclusive, so an empty footprint such as (0, 0, 0, 0) asks
      // for a wholly black screen.
      bool inside = X >= left && X < right && Y >= top && Y < bottom;
      // Picture pixels are counted from the unclipped corner, so clipping must not shift them:
      // with left at -9 and scale 1, screen column 0 shows picture column floor(9.5) = 9. At scale
      // 0.5 with left at 104, columns 104 and 105 show picture columns 1 and 3.
      Rgba want = Black;
      if (inside)
        want = patternColour(int(std::floor((X + 0.5 - left) / scale)),
                             int(std::floor((Y + 0.5 - top) / scale)));
      if (!(pixel(X, Y) == want))
        return ::testing::AssertionFailure()
               << "pixel (" << X << "," << Y << ") is " << pixel(X, Y) << ", want " << want;
    }
  return ::testing::AssertionSuccess();
}

TEST_F(Raster, CopiesCoverTheirFootprintWithSolidBlocks) {
  Image picture = makeImage(16, 16);
  // The lambdas below keep this raw pointer, so the picture must outlive the whole table.
  KitImage* p = picture.get();
  struct Case {
    const char* name;
    std::function<void()> draw;
    // Zoom keeps the centre of the unzoomed copy in place. For "zoom 2" at (15, 230) the centre is
    // (23, 238) and half the zoomed size is 16, giving 7 to 39 across and 222 to 254 down.
    int left, top, right, bottom;  // unclipped footprint
    double scale;
  } cases[] = {
      {"opaque copy", [p] { drawImageRect(p, 0, 0, 16, 16, 31, 0, false, false); }, 31, 0, 47, 16,
       1},
      {"blended copy", [p] { drawImageRectBlended(p, 0, 0, 16, 16, 5, 7, false, false); }, 5, 7, 21,
       23, 1},
      {"zoom 1", [p] { drawImageRectEx(p, 0, 0, 16, 16, 100, 50, 0, 1, 1, false, false); }, 100, 50,
       116, 66, 1},
      {"zoom 2", [p] { drawImageRectEx(p, 0, 0, 16, 16, 15, 230, 0, 2, 1, false, false); }, 7, 222,
       39, 254, 2},
      {"zoom 3", [p] { drawImageRectEx(p, 0, 0, 16, 16, 100, 100, 0, 3, 1, false, false); }, 84, 84,
       132, 132, 3},
      {"zoom 0.5", [p] { drawImageRectEx(p, 0, 0, 16, 16, 100, 100, 0, 0.5f, 1, false, false); },
       104, 104, 112, 112, 0.5},
      {"zoom 40 past every edge",
       [p] { drawImageRectEx(p, 0, 0, 16, 16, 392, 292, 0, 40, 1, false, false); }, 80, -20, 720,
       620, 40},
      {"clipped left and top", [p] { drawImageRect(p, 0, 0, 16, 16, -9, -5, false, false); }, -9,
       -5, 7, 11, 1},
      {"clipped right and bottom",
       [p] { drawImageRectBlended(p, 0, 0, 16, 16, 790, 595, false, false); }, 790, 595, 806, 611,
       1},
      {"zoomed past the left",
       [p] { drawImageRectEx(p, 0, 0, 16, 16, -20, 300, 0, 4, 1, false, false); }, -44, 276, 20,
       340, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case drew, as the check covers the whole screen and would report
    // the leftovers.
    setViewTransform(0, 0, 0, 1, true);
    c.draw();
    EXPECT_TRUE(framebufferShowsBlocks(c.left, c.top, c.right, c.bottom, c.scale));
  }
}

TEST_F(Raster, EdgesThroughPixelCentresTakeTheLeftAndTopOnly) {
  // 3 x 3 at zoom 2 about (21.5, 11.5): edges at 18.5 and 24.5, 8.5 and 14.5, all pixel centres.
  Image picture = makeImage(3, 3);
  drawImageRectEx(picture.get(), 0, 0, 3, 3, 20, 10, 0, 2, 1, false, false);
  // The real left edge is 18.5, but passing 18 gives the same blocks: column 19 lies 0.5 / 2 from
  // the real edge and 1.5 / 2 from 18, both in picture column 0, and column 20 is in picture
  // column 1 either way.
  EXPECT_TRUE(framebufferShowsBlocks(18, 8, 24, 14, 2));
  // The same for a fill with half-pixel corners.
  setViewTransform(0, 0, 0, 1, true);
  // Across, the edges 10.5 and 12.5 take the centres of columns 10 and 11. Down, 20.5 and 21.5
  // take row 20 alone.
  fillRect(10.5f, 20.5f, 12.5f, 21.5f, 1, 1, 1, 1);
  for (int Y = 19; Y < 23; ++Y)
    for (int X = 9; X < 14; ++X)
      EXPECT_EQ(pixel(X, Y).r, (X == 10 || X == 11) && Y == 20 ? 255 : 0) << X << "," << Y;
}

// Any zoom of copy and view, against the pixel rule worked out in double precision pixel by pixel.
// Pixels whose centre falls within a hair of a cell edge could go either way and are skipped.
TEST_F(Raster, ScaledCopiesFollowThePixelRuleAtAnyZoom) {
  Image picture = makeImage(24, 20);
  // These must agree with the block (3, 2) to (16, 13) passed to drawImageRectEx below. The
  // picture extends past the block on each side with colours of its own, so reading one column or
  // row too far shows up instead of being hidden by clamping.
  const double sx1 = 3, sy1 = 2, w = 13, h = 11;  // a block inside the picture
  struct View {
    float zoom, offsetX, offsetY;
  } views[] = {{1, 0, 0}, {1.25f, 0, 0}, {2, 3, 0}, {0.8f, 0, 0.3f}};
  // A negative zoom mirrors the copy on both axes about its centre, because dividing by it changes
  // the sign of the distance from the centre.
  float zooms[] = {0.37f, 0.5f, 0.7f, 1, 1.3f, 1.5f, 2.7f, 3.3f, 7, 40, -1.5f};
  // One place well inside the screen, one over the left and bottom edges, one over the right and
  // top edges, and one centred on (400, 300) give or take the block's size.
  int positions[][2] = {{100, 80}, {-7, 590}, {793, -4}, {392, 292}};
  for (const View& v : views)
    for (float z : zooms)
      for (auto& pos : positions) {
        SCOPED_TRACE(::testing::Message() << "view zoom " << v.zoom << " copy zoom " << z << " at "
                                          << pos[0] << "," << pos[1]);
        setViewTransform(v.offsetX, v.offsetY, 0, v.zoom, true);
        drawImageRectEx(picture.get(), 3, 2, 16, 13, pos[0], pos[1], 0, z, 1, false, false);
        double cx = pos[0] + w / 2, cy = pos[1] + h / 2;
        // Both loops stop at three wrong pixels, so one broken mapping does not flood the output
        // with a failure for each pixel.
        int wrong = 0;
        for (int Y = 0; Y < ScreenHeight && wrong < 3; ++Y)
          for (int X = 0; X < ScreenWidth && wrong < 3; ++X) {
            // Undoes the view: the zoom is about the screen centre (400, 300), offsetX moves the
            // picture right and offsetY moves it up, hence the opposite signs. At zoom 2 with
            // offsetX 3, column 500 maps to 100.5 / 2 + 400 - 3 = 447.25.
            double px = (X + 0.5 - 400) / v.zoom + 400 - v.offsetX;
            double py = (Y + 0.5 - 300) / v.zoom + 300 + v.offsetY;
            // Undoes the copy's zoom about its centre, then measures from the block's corner. For
            // a copy at 100 with zoom 0.5 and no view change, cx is 106.5 and column 105 gives -1
            // / 0.5 + 6.5 = 4.5, so it shows picture column 3 + 4 = 7.
            double ux = (px - cx) / z + cx - pos[0], uy = (py - cy) / z + cy - pos[1];
            // Edges lying exactly on pixel centres are left to
            // EdgesThroughPixelCentresTakeTheLeftAndTopOnly, where the values are exact in binary.
            if (std::fabs(ux - std::round(ux)) < 1e-3 || std::fabs(uy - std::round(uy)) < 1e-3)
              continue;
            bool inside = ux >= 0 && ux < w && uy >= 0 && uy < h;
            Rgba want = inside ? patternColour(int(sx1 + std::floor(ux)), int(sy1 + std::floor(uy)))
                               : Black;
            if (!(pixel(X, Y) == want)) {
              ++wrong;
              ADD_FAILURE() << "pixel (" << X << "," << Y << ") is " << pixel(X, Y) << ", want "
                            << want;
            }
          }
      }
}

TEST_F(Raster, NothingIsDrawnForEmptyOrOffScreenCopies) {
  Image picture = makeImage(16, 16);
  // Its size and pixels are never set, so it stands for a picture that was created but not loaded.
  Image empty(createKitImage(), destroyKitImage);
  KitImage* p = picture.get();
  // The 16-pixel copies at -16, 800 and 600 only touch a screen edge, which by the exclusive right
  // and bottom edges must give no pixel. The NaN zoom is listed because ordinary comparisons with
  // NaN are false, so a check such as zoom <= 0 would let it through.
  std::function<void()> draws[] = {
      [p] { drawImageRectEx(p, 0, 0, 16, 16, 100, 100, 0, 0, 1, false, false); },
      [p] { drawImageRectEx(p, 0, 0, 16, 16, 100, 100, 0, 2, 0, false, false); },
      [p] { drawImageRectEx(p, 0, 0, 16, 16, 100, 100, 0, 2, -1, false, false); },
      [p] { drawImageRectEx(p, 0, 0, 16, 16, 100, 100, 0, NAN, 1, false, false); },
      [p] { drawImageRect(p, 0, 0, 16, 16, -16, 100, false, false); },
      [p] { drawImageRect(p, 0, 0, 16, 16, 800, 100, false, false); },
      [p] { drawImageRect(p, 0, 0, 16, 16, 100, -16, false, false); },
      [p] { drawImageRect(p, 0, 0, 16, 16, 100, 600, false, false); },
      [p] { drawImageRect(p, 0, 0, 16, 16, 32767, -32768, false, false); },
      [p] { drawImageRectEx(p, 0, 0, 16, 16, 30000, 30000, 0, 10, 1, false, false); },
      [p] { drawImageRect(p, 5, 5, 5, 20, 100, 100, false, false); },  // no width
      [p] { drawImageRect(p, 5, 20, 9, 5, 100, 100, false, false); },  // negative height
      [&empty] { drawImageRect(empty.get(), 0, 0, 16, 16, 100, 100, false, false); },
      [&empty] { drawImageRectBlended(empty.get(), 0, 0, 16, 16, 100, 100, false, false); },
      [] { drawImageRectBlended(nullptr, 0, 0, 16, 16, 100, 100, false, false); },
  };
  for (size_t i = 0; i < std::size(draws); ++i) {
    SCOPED_TRACE(i);
    setViewTransform(0, 0, 0, 1, true);
    draws[i]();
    // An empty footprint makes this a check that every screen pixel is still black.
    EXPECT_TRUE(framebufferShowsBlocks(0, 0, 0, 0, 1));
  }
  // A copy larger than the whole screen fills it exactly, and only it.
  drawImageRectEx(p, 0, 0, 16, 16, 392, 292, 0, 1e6f, 1, false, false);
  // The copy's centre is (400, 300), where picture pixels 7 and 8 meet. Each covers a million
  // screen pixels, so the screen's top-left quarter shows only (7, 7) and its bottom-right quarter
  // only (8, 8).
  EXPECT_EQ(pixel(0, 0), patternColour(7, 7));
  EXPECT_EQ(pixel(799, 599), patternColour(8, 8));
}

TEST_F(Raster, SourceBlocksBeyondThePictureTakeTheEdgePixelAndFlipsMirror) {
  Image picture = makeImage(4, 4);
  drawImageRect(picture.get(), 2, 1, 6, 3, 10, 10, false, false);
  EXPECT_EQ(pixel(10, 10), patternColour(2, 1));
  EXPECT_EQ(pixel(11, 11), patternColour(3, 2));
  EXPECT_EQ(pixel(13, 11), patternColour(3, 2));  // column 5 clamps to 3
  // Clamping changes which picture pixel is read, not the footprint: the block is 4 wide, so the
  // copy ends before column 14.
  EXPECT_EQ(pixel(14, 10), Black);
  drawImageRect(picture.get(), -2, 0, 2, 1, 20, 20, false, false);
  // The four screen columns ask for picture columns -2, -1, 0 and 1, and the first of them clamps
  // to 0.
  EXPECT_EQ(pixel(20, 20), patternColour(0, 0));
  EXPECT_EQ(pixel(23, 20), patternColour(1, 0));

  drawImageRect(picture.get(), 0, 0, 4, 4, 30, 30, true, false);
  drawImageRectEx(picture.get(), 0, 0, 4, 4, 50, 50, 0, 2, 1, false, true);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pixel(30 + i, 31), patternColour(3 - i, 1));
    // The zoomed copy covers 48 to 56 on both axes. Row 49 + 2i falls in block row i, which the
    // vertical flip turns into picture row 3 - i, while the column stays i.
    EXPECT_EQ(pixel(48 + 2 * i, 49 + 2 * i), patternColour(i, 3 - i));
  }
}

TEST_F(Raster, BlendingRoundsToNearestWithTintAndOpacity) {
  struct Case {
    const char* name;
    Rgba source, destination;
    float tint[4];  // (1, 1, 1, 1) is no tint
    float opacity;
    // For "tint alpha times opacity" the weight is 0.5 * 0.5 = 0.25, so red is 63.75, rounded to
    // 64, and the blue already there keeps 191.25, rounded to 191. Source alpha only sets the
    // weight; the screen's alpha stays 255.
    Rgba want;
  } cases[] = {
      {"opaque source replaces",
       {200, 100, 50, 255},
       {9, 9, 9, 255},
       {1, 1, 1, 1},
       1,
       {200, 100, 50, 255}},
      {"clear source keeps", {200, 100, 50, 0}, {9, 8, 7, 255}, {1, 1, 1, 1}, 1, {9, 8, 7, 255}},
      {"half white over black", {255, 255, 255, 128}, Black, {1, 1, 1, 1}, 1, {128, 128, 128, 255}},
      // 100 * 100/255 + 200 * 155/255 = 160.78: truncating would give 160.
      {"rounds to nearest",
       {100, 100, 100, 100},
       {200, 200, 200, 255},
       {1, 1, 1, 1},
       1,
       {161, 161, 161, 255}},
      {"black tint keeps alpha",
       {200, 100, 50, 128},
       {255, 255, 255, 255},
       {0, 0, 0, 1},
       1,
       {127, 127, 127, 255}},
      {"colour tint", {200, 200, 200, 255}, Black, {1, 0.5f, 0, 1}, 1, {200, 100, 0, 255}},
      {"tint alpha", {255, 255, 255, 255}, Black, {1, 1, 1, 0.5f}, 1, {128, 128, 128, 255}},
      {"opacity", {255, 255, 255, 255}, Black, {1, 1, 1, 1}, 0.5f, {128, 128, 128, 255}},
      {"opacity above 1 is 1", {10, 20, 30, 255}, Black, {1, 1, 1, 1}, 7, {10, 20, 30, 255}},
      {"tint alpha times opacity",
       {255, 0, 0, 255},
       {0, 0, 255, 255},
       {1, 1, 1, 0.5f},
       0.5f,
       {64, 0, 191, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new picture for each case keeps one case's tint from reaching the next.
    Image picture = solidImage(c.source);
    setImageTint(picture.get(), c.tint[0], c.tint[1], c.tint[2], c.tint[3]);
    fillScreen(c.destination);
    // Only drawImageRectEx takes an opacity, so the other cases use the plain blended copy and the
    // table exercises both entry points.
    if (c.opacity == 1)
      drawImageRectBlended(picture.get(), 0, 0, 4, 4, 10, 10, false, false);
    else
      drawImageRectEx(picture.get(), 0, 0, 4, 4, 10, 10, 0, 1, c.opacity, false, false);
    EXPECT_EQ(pixel(11, 12), c.want);
    // Column 14 is the first one past the 4-wide copy at 10, so it must keep the destination
    // colour.
    EXPECT_EQ(pixel(14, 12), c.destination);
  }
}

TEST_F(Raster, OpaqueCopyIgnoresAlphaAndTint) {
  Image picture = solidImage({10, 20, 30, 0});
  // If the tint were applied the copy would come out black, and if the picture's zero alpha were
  // used the white screen would show through.
  setImageTint(picture.get(), 0, 0, 0, 0.5f);
  fillScreen({255, 255, 255, 255});
  drawImageRect(picture.get(), 0, 0, 4, 4, 0, 0, false, false);
  EXPECT_EQ(pixel(3, 3), (Rgba{10, 20, 30, 255}));
}

TEST_F(Raster, ZoomOneExEqualsBlendedCopyWithFadedAlpha) {
  Image picture = makeImage(16, 16, [](int x, int y) {
    // x * 16 + y gives each alpha from 0 to 255 exactly once over the 16 x 16 pixels.
    return Rgba{uint8_t(x * 15), uint8_t(y * 15), 90, uint8_t(x * 16 + y)};
  });
  Image faded = makeImage(16, 16, [](int x, int y) {
    return Rgba{uint8_t(x * 15), uint8_t(y * 15), 90, uint8_t((x * 16 + y) / 2)};
  });
  fillScreen({40, 80, 120, 255});
  drawImageRectEx(picture.get(), 0, 0, 16, 16, 3, 4, 0, 1, 0.5f, false, false);
  // The second draw goes into the same framebuffer, so the first result has to be copied out
  // before the screen is refilled.
  std::vector<uint8_t> ex(kitFramebuffer(), kitFramebuffer() + ScreenWidth * ScreenHeight * 4);
  fillScreen({40, 80, 120, 255});
  drawImageRectBlended(faded.get(), 0, 0, 16, 16, 3, 4, false, false);
  // Halving an odd alpha loses half a step, so the two may differ by one at most.
  for (size_t i = 0; i < ex.size(); ++i) ASSERT_LE(std::abs(ex[i] - kitFramebuffer()[i]), 1) << i;
}

TEST_F(Raster, TintSwitchesOffOnlyAtExactlyOneAndClamps) {
  Image picture = solidImage(Black);
  KitImage* p = picture.get();
  EXPECT_FALSE(p->tint.on);
  // Each component is clamped to 0 to 1 when stored: 2 becomes 1 and -1 becomes 0.
  setImageTint(p, 2, -1, 0.5f, 1);
  EXPECT_TRUE(p->tint.on);
  EXPECT_EQ(p->tint.r, 1);
  EXPECT_EQ(p->tint.g, 0);
  EXPECT_EQ(p->tint.b, 0.5f);
  EXPECT_EQ(p->tint.a, 1);
  setImageTint(p, 1, 1, 1, 1);
  EXPECT_FALSE(p->tint.on);
  setImageTint(p, 1, 1, 1, 0.999f);
  EXPECT_TRUE(p->tint.on);
  setImageTint(p, 1, 1, 1, 3);  // clamps to (1, 1, 1, 1) yet stays on: only exact ones switch off
  EXPECT_TRUE(p->tint.on);
  EXPECT_EQ(p->tint.a, 1);
}

TEST_F(Raster, FillRectBlendsOverTheRowsItCovers) {
  Image empty(createKitImage(), destroyKitImage);
  for (Rgba background : {Black, Rgba{255, 255, 255, 255}}) {
    fillScreen(background);
    fillRect(0, 588, 800, 600, 0.5f, 0.5f, 0.5f, 0.7f);
    // Over white the sum is 0.35 * 255 + 0.3 * 255 = 165.75, which rounds up to 166; over black it
    // is 89.25, which rounds down to 89.
    uint8_t want = background.r == 0 ? 89 : 166;  // 0.35 and 0.65 of 255, rounded
    EXPECT_EQ(pixel(0, 588), (Rgba{want, want, want, 255}));
    EXPECT_EQ(pixel(799, 599), (Rgba{want, want, want, 255}));
    EXPECT_EQ(pixel(400, 587), background);
  }
  setViewTransform(0, 0, 0, 1, true);
  fillRect(10, 20, 13, 22, 1, 0.5f, 0, 1);
  // Green is 0.5 * 255 = 127.5, and the half rounds up to 128.
  EXPECT_EQ(pixel(10, 20), (Rgba{255, 128, 0, 255}));
  EXPECT_EQ(pixel(12, 21), (Rgba{255, 128, 0, 255}));
  EXPECT_EQ(pixel(13, 21), Black);
  EXPECT_EQ(pixel(12, 22), Black);
  EXPECT_EQ(pixel(9, 20), Black);
  fillRect(10, 20, 13, 22, 1, 1, 1, 0);  // no alpha: no change
  // Ends above the screen at -5 with corners far outside it, so clipping must leave nothing to
  // draw, not even in row 0.
  fillRect(-1e9f, -1e9f, 1e9f, -5, 1, 1, 1, 1);
  EXPECT_EQ(pixel(10, 20), (Rgba{255, 128, 0, 255}));
  EXPECT_EQ(pixel(0, 0), Black);
}

TEST_F(Raster, ViewTransformZoomsAboutTheCentreAndShifts) {
  Image dot = makeImage(1, 1);
  Image empty(createKitImage(), destroyKitImage);
  // At zoom 2 the world from (200, 150) to (600, 450) fills the screen.
  setViewTransform(0, 0, 0, 2, true);
  // World (200, 150) lands on (200 - 400) * 2 + 400 = 0 and (150 - 300) * 2 + 300 = 0, so this one
  // pixel becomes the 2 x 2 block in the top-left corner. The fill below lands on the last two
  // columns and rows in the same way.
  drawImageRect(dot.get(), 0, 0, 1, 1, 200, 150, false, false);
  fillRect(599, 449, 600, 450, 1, 1, 1, 1);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 3; ++X)
      EXPECT_EQ(pixel(X, Y), X < 2 && Y < 2 ? patternColour(0, 0) : Black) << X << "," << Y;
  EXPECT_EQ(pixel(798, 598), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixel(799, 599), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixel(797, 598), Black);

  // The menu's 0.3 pixel lift leaves whole-pixel copies and fills where they were.
  Image picture = makeImage(16, 16);
  // The top edge moves from 200 to 199.7, still between the centres 199.5 and 200.5, so the same
  // rows are covered. A lift of more than half a pixel would move the copy by a row.
  setViewTransform(0, 0.3f, 0, 1, true);
  drawImageRectBlended(picture.get(), 0, 0, 16, 16, 100, 200, false, false);
  EXPECT_TRUE(framebufferShowsBlocks(100, 200, 116, 216, 1));
  setViewTransform(0, 0.3f, 0, 1, true);
  fillRect(0, 588, 800, 600, 1, 1, 1, 1);
  EXPECT_EQ(pixel(5, 587), Black);
  EXPECT_EQ(pixel(5, 588), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixel(5, 599), (Rgba{255, 255, 255, 255}));

  // A positive offsetY moves the picture up, a positive offsetX to the right.
  setViewTransform(3, 2, 0, 1, true);
  drawImageRect(picture.get(), 0, 0, 16, 16, 100, 200, false, false);
  EXPECT_TRUE(framebufferShowsBlocks(103, 198, 119, 214, 1));

  // A clear fills opaque black; without clear the frame stays.
  fillScreen({1, 2, 3, 4});
  setViewTransform(0, 0, 0, 1, false);
  EXPECT_EQ(pixel(400, 300), (Rgba{1, 2, 3, 4}));
  setViewTransform(0, 0, 0, 1, true);
  EXPECT_EQ(pixel(400, 300), Black);
  EXPECT_EQ(kitFramebuffer(), rasterFramebuffer());
}

TEST_F(Raster, TurnedCopiesMapEveryPixelBack) {
  // A 16 x 4 bar turned 90 degrees anticlockwise about its centre (58, 52) stands 4 wide and 16
  // tall, its right end on top.
  Image bar = makeImage(16, 4);
  drawImageRectEx(bar.get(), 0, 0, 16, 4, 50, 50, 90, 1, 1, false, false);
  for (int Y = 40; Y < 66; ++Y)
    for (int X = 50; X < 66; ++X) {
      // The half sizes 8 and 2 swap places about the centre (58, 52), giving 56 to 60 across and
      // 44 to 60 down.
      bool inside = X >= 56 && X < 60 && Y >= 44 && Y < 60;
      // Row 44 shows picture column 15 and row 59 shows column 0, while the picture's top row
      // becomes the left side of the standing bar.
      Rgba want = inside ? patternColour(59 - Y, X - 56) : Black;
      ASSERT_EQ(pixel(X, Y), want) << X << "," << Y;
    }
  // The view turned half round puts the top-left corner of the world at the bottom-right.
  Image dot = makeImage(1, 1);
  Image empty(createKitImage(), destroyKitImage);
  setViewTransform(0, 0, 180, 1, true);
  drawImageRect(dot.get(), 0, 0, 1, 1, 0, 0, false, false);
  fillRect(0, 599, 1, 600, 1, 1, 1, 1);
  EXPECT_EQ(pixel(799, 599), patternColour(0, 0));
  EXPECT_EQ(pixel(799, 0), (Rgba{255, 255, 255, 255}));
  int touched = 0;
  // Counts pixels by their red byte, which is 20 for the dot, 255 for the fill and 0 for the
  // cleared screen. A total of 2 proves that the turned draws left no stray pixels elsewhere.
  for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) touched += kitFramebuffer()[i * 4] != 0;
  EXPECT_EQ(touched, 2);
}

}  // namespace
