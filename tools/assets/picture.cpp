/*
 * Blends, scales, mirrors and fills pictures in memory and moves them to and from PNG files.
 * Drawing goes through Picture's get and set, which clip, so a shape may run over an edge. Loading
 * and saving walk the pixel array directly, four bytes a pixel in r, g, b, a order.
 */
#include "picture.h"

#include <cmath>

#include "kit/kit.h"
#include "source_text.h"

void blendPixel(Picture& dst, int x, int y, Rgba c) {
  if (!dst.inside(x, y) || c.a == 0) return;
  Rgba under = dst.get(x, y);
  // Over a fully transparent pixel c is stored as it is, so the colour hidden there does not bleed
  // in.
  if (c.a == 255 || under.a == 0) {
    dst.set(x, y, c);
    return;
  }
  // Straight-alpha "over": the result stays a proper RGBA pixel even over translucent ground.
  float sa = c.a / 255.0f, da = under.a / 255.0f;
  // c.a is above 0 here, so oa is too and can be divided by. Red 200 at alpha 128 over opaque red
  // 100 gives oa 1 and red 150.
  float oa = sa + da * (1 - sa);
  auto channel = [&](uint8_t s, uint8_t d) {
    return uint8_t(std::lround((s * sa + d * da * (1 - sa)) / oa));
  };
  dst.set(x, y,
          Rgba{channel(c.r, under.r), channel(c.g, under.g), channel(c.b, under.b),
               uint8_t(std::lround(oa * 255))});
}

void blitScaled(Picture& dst, const Picture& src, int x, int y, int scale) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) {
      Rgba c = src.get(sx, sy);
      // At scale 3 and x 10, source column 2 fills columns 16 to 18.
      for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i) blendPixel(dst, x + sx * scale + i, y + sy * scale + j, c);
    }
}

void fillBox(Picture& dst, int x1, int y1, int x2, int y2, Rgba c) {
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) dst.set(x, y, c);
}

Picture mirrored(const Picture& src) {
  Picture out(src.width, src.height);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) out.set(src.width - 1 - x, y, src.get(x, y));
  return out;
}

void savePicture(const Picture& picture, const std::string& path) {
  std::vector<uint8_t> bytes;
  bytes.reserve(picture.pixels.size() * 4);
  for (Rgba c : picture.pixels) {
    // A fully transparent pixel carries no colour, so every build writes the same bytes for it.
    if (c.a == 0) c = Rgba{};
    bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
  }
  std::string reason;
  if (!writePng(path, picture.width, picture.height, bytes.data(), &reason))
    fail("cannot write picture " + path + ": " + reason);
}

Picture loadPicture(const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> bytes;
  if (!readPng(path, w, h, bytes)) fail("cannot read picture " + path);
  Picture p(w, h);
  for (size_t i = 0; i < p.pixels.size(); ++i)
    p.pixels[i] = Rgba{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
  return p;
}

// The difference is an int and may be negative: 200 to 100 at t 0.25 gives 175.
Rgba mix(Rgba a, Rgba b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return Rgba{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}
