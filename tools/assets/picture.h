// Pictures the asset tool builds in memory before writing them as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline bool operator==(Rgba x, Rgba y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// An RGBA picture, row 0 at the top. Reads and writes outside it are ignored or give transparent.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Picture() = default;
  Picture(int w, int h, Rgba fill = Rgba{}) : width(w), height(h), pixels(size_t(w) * h, fill) {}

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgba get(int x, int y) const { return inside(x, y) ? pixels[size_t(y) * width + x] : Rgba{}; }
  void set(int x, int y, Rgba c) {
    if (inside(x, y)) pixels[size_t(y) * width + x] = c;
  }
};

// Copies src onto dst with its top-left corner at (x, y), every pixel scaled up by `scale`.
// Transparent source pixels leave dst alone; others are blended over it.
void blitScaled(Picture& dst, const Picture& src, int x, int y, int scale);
// Blends c over the pixel at (x, y) with c's alpha.
void blendPixel(Picture& dst, int x, int y, Rgba c);
// Fills a rectangle (right and bottom edges excluded) opaquely.
void fillBox(Picture& dst, int x1, int y1, int x2, int y2, Rgba c);
// The picture flipped left to right.
Picture mirrored(const Picture& src);
// Writes the picture as a PNG file; stops the tool with a message when that fails.
void savePicture(const Picture& picture, const std::string& path);
// Reads a PNG file; stops the tool with a message when that fails.
Picture loadPicture(const std::string& path);

// A colour partway from a to b, t in 0..1, rounded per channel.
Rgba mix(Rgba a, Rgba b, float t);
