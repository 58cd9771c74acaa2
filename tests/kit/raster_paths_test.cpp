// The rasterizer's row loops (column tables, whole-word pixels, repeated rows copied, table-free
// blending when untinted) must give exactly the pixels of the plain rule: every covered pixel
// centre mapped back on its own through rasterLocalX / rasterLocalY, and blended byte by byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/raster_place.h"

namespace {

struct Case {
  const char* what;
  float viewX, viewY, viewZoom;
  enum Kind { Opaque, Blended, Scaled, Fill } kind;
  float sx1, sy1, sx2, sy2;
  int dx, dy;
  float zoom, opacity;
  bool flipX, flipY;
  float tint[4];  // r, g, b, a; all 1 means untinted
};

// clang-format off
const Case cases[] = {
    {"tile at zoom 1", 0, 0, 1, Case::Opaque, 0, 0, 16, 16, 37, 45, 1, 1, false, false, {1, 1, 1, 1}},
    {"tile clipped at the right edge", 0, 0, 1, Case::Opaque, 2, 1, 18, 17, 790, 300, 1, 1, false, false, {1, 1, 1, 1}},
    {"tile flipped, clipped at the corner", 0, 0, 1, Case::Opaque, 2, 1, 18, 17, -5, 590, 1, 1, true, false, {1, 1, 1, 1}},
    {"tile under a fractional view", 13.5f, -7.25f, 2.37f, Case::Opaque, 0, 0, 16, 16, 300, 200, 1, 1, false, true, {1, 1, 1, 1}},
    {"tile at view zoom 4 (repeated rows)", 0, 0, 4, Case::Opaque, 0, 0, 16, 16, 380, 290, 1, 1, false, false, {1, 1, 1, 1}},
    {"block partly outside the picture", 0, 0, 1, Case::Opaque, -3, -2, 30, 25, 100, 100, 1, 1, false, false, {1, 1, 1, 1}},
    {"sprite under the menu's view", 0, 0.3f, 1, Case::Blended, 0, 0, 16, 16, 411, 77, 1, 1, false, false, {1, 1, 1, 1}},
    {"black glyph", 0, 0, 1, Case::Blended, 2, 0, 17, 18, 5, 7, 1, 1, false, false, {0, 0, 0, 1}},
    {"coloured see-through tint", 0, 0, 1.5f, Case::Blended, 0, 0, 20, 18, 120, 340, 1, 1, true, true, {0.3f, 0.8f, 0.5f, 0.6f}},
    {"debris at zoom 3, half faded", 0, 0, 1.25f, Case::Scaled, 0, 0, 16, 16, 200, 150, 3, 0.5f, false, false, {1, 1, 1, 1}},
    {"zoom 40 over the screen edge", 0, 0, 1, Case::Scaled, 0, 0, 16, 16, 392, 292, 40, 1, false, false, {1, 1, 1, 1}},
    {"shrunk and flipped", 7, 3, 0.8f, Case::Scaled, 0, 0, 16, 16, 600, 500, 0.35f, 0.9f, false, true, {0.9f, 0.2f, 1, 1}},
    {"half fill under a zoomed view", 0, 0, 1.7f, Case::Fill, 10.5f, 200.25f, 410, 380.5f, 0, 0, 1, 1, false, false, {0.5f, 0.25f, 0.75f, 0.5f}},
    {"opaque fill", 0, 0, 1, Case::Fill, 0, 588, 800, 600, 0, 0, 1, 1, false, false, {0.2f, 0.9f, 0.4f, 1}},
};
// clang-format on

// A picture of random colours with alphas of 0, 255 and everything between.
KitImage* testPicture() {
  static KitImage picture;
  if (picture.width == 0) {
    picture.width = 20;
    picture.height = 18;
    uint32_t seed = 12345;
    for (int i = 0; i < 20 * 18 * 4; ++i) {
      seed = seed * 1103515245u + 12345u;
      uint8_t v = uint8_t(seed >> 16);
      if (i % 4 == 3) v = (seed >> 24) % 3 == 0 ? 0 : ((seed >> 24) % 3 == 1 ? 255 : v);
      picture.rgba.push_back(v);
    }
  }
  return &picture;
}

void fillNoise() {
  uint8_t* fb = kitFramebuffer();
  uint32_t seed = 777;
  for (int i = 0; i < ScreenWidth * ScreenHeight * 4; ++i) {
    seed = seed * 1664525u + 1013904223u;
    fb[i] = i % 4 == 3 ? 255 : uint8_t(seed >> 24);
  }
}

int pictureIndex(int cell, int size, int base, bool flip, int limit) {
  int i = base + (flip ? size - 1 - cell : cell);
  return i < 0 ? 0 : (i < limit ? i : limit - 1);
}

// The plain rule, pixel by pixel, into frame.
void reference(const Case& c, const KitImage& image, std::vector<uint8_t>& frame) {
  RasterQuad quad;
  int w = 0, h = 0, baseX = 0, baseY = 0;
  if (c.kind == Case::Fill) {
    quad.left = quad.centreX = c.sx1;
    quad.top = quad.centreY = c.sy1;
    quad.w = c.sx2 - c.sx1;
    quad.h = c.sy2 - c.sy1;
  } else {
    w = int(c.sx2 - c.sx1);
    h = int(c.sy2 - c.sy1);
    baseX = int(std::floor(c.sx1));
    baseY = int(std::floor(c.sy1));
    quad.left = float(c.dx);
    quad.top = float(c.dy);
    quad.w = float(w);
    quad.h = float(h);
    quad.centreX = float(c.dx) + float(w) / 2.0f;
    quad.centreY = float(c.dy) + float(h) / 2.0f;
    quad.scale = c.kind == Case::Scaled ? c.zoom : 1.0f;
  }
  RasterSpan span;
  if (!rasterSpan(quad, span)) return;
  const bool tinted = !(c.tint[0] == 1 && c.tint[1] == 1 && c.tint[2] == 1 && c.tint[3] == 1);
  const float alpha = (tinted ? c.tint[3] : 1.0f) * (c.kind == Case::Scaled ? c.opacity : 1.0f);
  for (int Y = span.y0; Y < span.y1; ++Y) {
    for (int X = span.x0; X < span.x1; ++X) {
      uint8_t* d = &frame[(size_t(Y) * ScreenWidth + X) * 4];
      if (c.kind == Case::Fill) {
        const float a = c.tint[3];
        const uint32_t keep = 65536u - uint32_t(std::lround(a * 65536.0f));
        for (int k = 0; k < 3; ++k) {
          const uint32_t term = uint32_t(std::lround(c.tint[k] * a * 255.0f * 65536.0f));
          d[k] = uint8_t((term + d[k] * keep + 32768u) >> 16);
        }
        d[3] = 255;
        continue;
      }
      const int px =
          pictureIndex(rasterCell(rasterLocalX(quad, X), w), w, baseX, c.flipX, image.width);
      const int py =
          pictureIndex(rasterCell(rasterLocalY(quad, Y), h), h, baseY, c.flipY, image.height);
      const uint8_t* s = &image.rgba[(size_t(py) * image.width + px) * 4];
      if (c.kind == Case::Opaque) {
        std::memcpy(d, s, 3);
        d[3] = 255;
        continue;
      }
      const uint32_t weight = uint32_t(std::lround(float(s[3]) / 255.0f * alpha * 65536.0f));
      if (weight == 0) continue;
      for (int k = 0; k < 3; ++k) {
        const uint32_t v = uint32_t(std::lround(float(s[k]) * (tinted ? c.tint[k] : 1.0f)));
        d[k] = uint8_t((v * weight + d[k] * (65536u - weight) + 32768u) >> 16);
      }
      d[3] = 255;
    }
  }
}

// Draws the case over noise and checks every byte of the screen against the plain rule.
void checkCase(const Case& c, KitImage* picture = testPicture()) {
  static std::vector<uint8_t> expected(size_t(ScreenWidth) * ScreenHeight * 4),
      noise(expected.size());
  {
    setViewTransform(c.viewX, c.viewY, 0, c.viewZoom, false);
    fillNoise();
    std::memcpy(noise.data(), kitFramebuffer(), noise.size());
    expected = noise;
    reference(c, *picture, expected);
    setImageTint(picture, c.tint[0], c.tint[1], c.tint[2], c.tint[3]);
    switch (c.kind) {
      case Case::Opaque:
        drawImageRect(picture, c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, c.flipX, c.flipY);
        break;
      case Case::Blended:
        drawImageRectBlended(picture, c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, c.flipX, c.flipY);
        break;
      case Case::Scaled:
        drawImageRectEx(picture, c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, 0, c.zoom, c.opacity,
                        c.flipX, c.flipY);
        break;
      case Case::Fill:
        fillRect(c.sx1, c.sy1, c.sx2, c.sy2, c.tint[0], c.tint[1], c.tint[2], c.tint[3]);
        break;
    }
    setImageTint(picture, 1, 1, 1, 1);
    const uint8_t* got = kitFramebuffer();
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (got[i] != expected[i] && differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at pixel " << (first / 4) % ScreenWidth << ","
                             << (first / 4) / ScreenWidth;
    // The case must have changed the screen, or it proves nothing.
    EXPECT_NE(std::memcmp(noise.data(), expected.data(), noise.size()), 0);
  }
}

TEST(RasterPaths, RowLoopsGiveThePixelsOfThePlainRule) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    checkCase(c);
  }
  setViewTransform(0, 0, 0, 1, true);
}

// Blending takes a table-free path when the tint's and the opacity's tables follow integer
// formulas, and the tables where they do not; every opacity and a spread of tints must give the
// plain rule's pixels either way, unscaled and scaled.
TEST(RasterPaths, EveryOpacityAndTintKeepsThePlainRule) {
  const float tints[][4] = {{1, 1, 1, 1},
                            {0, 0, 0, 1},
                            {0.5f, 0.5f, 0.5f, 1},
                            {1, 0.25f, 0, 0.75f},
                            {0.3f, 0.8f, 0.5f, 0.6f},
                            {0.9f, 0.1f, 0.7f, 0.33f}};
  for (const auto& tint : tints) {
    for (int step = 1; step <= 64; ++step) {
      for (float zoom : {1.0f, 2.0f}) {
        Case c{"sweep",
               0,
               0,
               1,
               Case::Scaled,
               0,
               0,
               20,
               18,
               333,
               222,
               zoom,
               float(step) / 64.0f,
               false,
               false,
               {tint[0], tint[1], tint[2], tint[3]}};
        SCOPED_TRACE(::testing::Message()
                     << "tint " << tint[0] << "," << tint[1] << "," << tint[2] << "," << tint[3]
                     << " opacity " << c.opacity << " zoom " << zoom);
        checkCase(c);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
  setViewTransform(0, 0, 0, 1, true);
}

// Scaled copies keep their blend lines for the copies after them. Whatever changes between two
// copies (a picture pixel, the opacity, the tint, the alignment, the rows of the block), every
// copy must still give the plain rule's pixels.
TEST(RasterPaths, KeptBlendLinesFollowEveryChange) {
  KitImage* picture = testPicture();
  const std::vector<uint8_t> original = picture->rgba;
  Case c{"debris", 0,   0,   1.25f, Case::Scaled, 0,     0,     16,
         16,       200, 150, 3,     0.5f,         false, false, {1, 1, 1, 1}};
  checkCase(c);
  checkCase(c);  // the same copy again, from its kept lines
  uint8_t* pixel = &picture->rgba[(size_t(5) * picture->width + 7) * 4];
  pixel[0] ^= 0x5A;
  pixel[3] = 200;
  checkCase(c);  // one picture pixel changed in place
  std::memcpy(&picture->rgba[(size_t(2) * picture->width) * 4],
              &picture->rgba[(size_t(3) * picture->width) * 4], size_t(picture->width) * 4);
  c.sy1 = 1;
  c.sy2 = 17;
  checkCase(c);  // the block one row lower, over a picture with two rows alike
  c.opacity = 0.75f;
  checkCase(c);
  c.tint[0] = 0.3f;
  c.tint[3] = 0.6f;
  checkCase(c);
  for (int shift = 1; shift <= 5; ++shift) {
    c.dx = 200 + shift;  // another alignment under the view's zoom
    checkCase(c);
  }
  picture->rgba = original;
  setViewTransform(0, 0, 0, 1, true);
}

// A loaded picture's lines are known by its load serial and the row they show; pixels changed by
// the kit (a new serial) must be read again, and the same rows of an unchanged load reused.
TEST(RasterPaths, KeptBlendLinesOfALoadedPictureFollowItsReloads) {
  KitImage loaded = *testPicture();
  picturePixelsChange(&loaded);
  Case c{"debris", 0,   0,   1.25f, Case::Scaled, 0,     0,     16,
         16,       200, 150, 3,     0.5f,         false, false, {1, 1, 1, 1}};
  checkCase(c, &loaded);
  checkCase(c, &loaded);  // kept, by serial and row
  for (int row = 0; row < loaded.height; ++row) {
    uint8_t* pixel = &loaded.rgba[(size_t(row) * loaded.width + (row % 16)) * 4];
    pixel[1] ^= 0x33;
    pixel[3] = uint8_t(128 + row);
  }
  picturePixelsChange(&loaded);  // as a reload gives
  checkCase(c, &loaded);
  c.sy1 = 2;
  c.sy2 = 18;
  checkCase(c, &loaded);  // the block lower: each line to another row of the same load
  setViewTransform(0, 0, 0, 1, true);
}

// A picture wider than one mask word, shaped like a glyph sheet: a wholly see-through row, and
// rows whose only seen pixels sit at the ends or on either side of a 64-column boundary. Every
// pixel of it changes with `seed`; alpha 0 marks the see-through ones.
void fillSheet(KitImage& sheet, uint32_t seed) {
  const int seen[][2] = {{-1, -1}, {63, 64}, {0, 149}, {127, 128}, {70, 70}, {1, 148}};
  sheet.width = 150;
  sheet.height = 6;
  sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 0);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      uint8_t* p = &sheet.rgba[(size_t(y) * sheet.width + x) * 4];
      const bool last = y == sheet.height - 1;  // every alpha, see-through ones among them
      const bool end = x == seen[y][0] || x == seen[y][1];
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(seed >> (8 + 4 * k));
      p[3] = last ? uint8_t(seed >> 24) % 3 == 0 ? 0 : uint8_t(seed >> 20) : (end ? 255 : 0);
    }
  }
}

// Rows read straight along a loaded picture are cut to their seen ends through a mask of the
// picture's see-through pixels, kept for as long as its load. Every span of columns, on either
// side of a mask word's edge, must give the plain rule's pixels, and a new load of the same
// picture object, with other pixels, must too.
TEST(RasterPaths, SeeThroughEndsOfLoadedPicturesFollowEveryLoad) {
  static KitImage sheet;
  // Narrow spans (64 columns or fewer) are cut from one or two mask words at once: inside one
  // word, ending on a word's edge, across an edge, and reaching the row's last word.
  const float spans[][2] = {{0, 150}, {60, 70},  {64, 128}, {65, 150},
                            {0, 64},  {62, 130}, {34, 64},  {100, 150}};
  for (uint32_t load : {1u, 2u}) {
    fillSheet(sheet, 1000u * load);
    picturePixelsChange(&sheet);  // what the kit does at every load
    for (const auto& span : spans) {
      for (float black : {0.0f, 1.0f}) {
        Case c{"sheet", 0, 0,     1,     Case::Blended,           span[0], 0, span[1], 6, 300, 200,
               1,       1, false, false, {black, black, black, 1}};
        SCOPED_TRACE(::testing::Message() << "load " << load << " columns " << span[0] << " to "
                                          << span[1] << (black == 0 ? " black" : ""));
        checkCase(c, &sheet);
      }
    }
  }
  setViewTransform(0, 0, 0, 1, true);
}

// Rows read straight along a picture find their seen ends a batch of rows at a time before they
// blend: a copy taller than a batch, with wholly see-through rows among its seen ones, must keep
// every row in its place, whether its ends come from a mask (a loaded picture) or its pixels.
TEST(RasterPaths, TallCopiesReadAlongKeepEveryRow) {
  static KitImage tall;
  tall.width = 24;
  tall.height = 150;
  tall.rgba.assign(size_t(tall.width) * tall.height * 4, 0);
  uint32_t seed = 99;
  for (int y = 0; y < tall.height; ++y) {
    for (int x = 0; x < tall.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      uint8_t* p = &tall.rgba[(size_t(y) * tall.width + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(seed >> (8 + 4 * k));
      // Every seventh row wholly see-through, the rest seen between ends that move row by row.
      const bool seen = y % 7 != 3 && x >= y % 5 && x < tall.width - y % 4;
      p[3] = seen ? uint8_t(128 + (seed >> 25)) : 0;
    }
  }
  for (bool loaded : {false, true}) {
    tall.pixelsSerial = 0;
    if (loaded) picturePixelsChange(&tall);
    for (float black : {0.0f, 1.0f}) {
      Case c{"tall", 0, 0,     1,     Case::Blended,           0, 0, 24, 150, 400, 130,
             1,      1, false, false, {black, black, black, 1}};
      SCOPED_TRACE(::testing::Message()
                   << (loaded ? "loaded" : "no mask") << (black == 0 ? ", black" : ""));
      checkCase(c, &tall);
    }
  }
  setViewTransform(0, 0, 0, 1, true);
}

}  // namespace

namespace {

// A frame's worth of draws over a cleared screen: opaque copies with gaps between them and out of
// order, blends and fills over cleared and drawn parts, a scaled copy and a turned one.
void drawMixedFrame() {
  KitImage* picture = testPicture();
  drawImageRect(picture, 0, 0, 16, 16, 100, 40, false, false);
  drawImageRect(picture, 0, 0, 16, 16, 140, 44, false, false);  // a gap after the first
  drawImageRect(picture, 0, 0, 16, 16, 60, 48, true, false);    // left of both
  drawImageRectBlended(picture, 0, 0, 20, 18, 110, 30, false, false);
  drawImageRectBlended(picture, 0, 0, 20, 18, 400, 300, false, true);  // over cleared pixels only
  fillRect(10, 200, 300, 260, 0.2f, 0.4f, 0.6f, 1.0f);
  fillRect(250, 230, 500, 290, 0.9f, 0.1f, 0.1f, 0.5f);
  drawImageRectEx(picture, 0, 0, 16, 16, 600, 100, 0, 3, 0.7f, false, false);
  drawImageRect(picture, 0, 0, 16, 16, 790, 590, false, false);  // clipped at the corner
  drawImageRectEx(picture, 0, 0, 16, 16, 500, 450, 30, 2, 1, false, false);
}

}  // namespace

// A clear is finished lazily, row by row, as draws reach it. Whatever the draws, the frame must
// be the one an immediate clear gives.
TEST(RasterPaths, PendingClearGivesTheFrameOfAnImmediateOne) {
  std::vector<uint8_t> immediate(size_t(ScreenWidth) * ScreenHeight * 4);
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    fillNoise();
    setViewTransform(0, 0, 0, zoom, true);
    kitFramebuffer();  // finishes the clear before any draw
    drawMixedFrame();
    std::memcpy(immediate.data(), kitFramebuffer(), immediate.size());
    fillNoise();
    setViewTransform(0, 0, 0, zoom, true);
    drawMixedFrame();
    EXPECT_EQ(std::memcmp(immediate.data(), kitFramebuffer(), immediate.size()), 0);
    // Untouched parts of the screen are black, so the clear did happen.
    const uint8_t* corner = kitFramebuffer();
    EXPECT_EQ(corner[0] | corner[1] | corner[2], 0);
  }
  setViewTransform(0, 0, 0, 1, true);
}
