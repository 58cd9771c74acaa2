// The rectangle copies: opaque, blended (tinted) and scaled-faded. Each picks the framebuffer
// pixels its footprint covers, maps each pixel centre back to a picture pixel (nearest, clamped to
// the picture's edge) and writes or blends it.
//
// The axis-aligned path, the only one the game uses, clips first and then runs tight row loops
// over a table of source columns worked out once per copy; blending is integer arithmetic through
// small tables rebuilt only when the tint or the opacity changes.
#include <cmath>
#include <cstring>

#include "kit/kit.h"
#include "kit/raster.h"
#include "kit/raster_place.h"

namespace {

// A copy of the block of w x h picture pixels whose top-left picture pixel is (baseX, baseY).
struct CopySource {
  const KitImage* image;
  int baseX, baseY, w, h;
  bool flipX, flipY;
};

// Picture column (row) shown at local cell i of the block: flipped if asked, clamped to the
// picture's edge.
int pictureIndex(int cell, int size, int base, bool flip, int limit) {
  int i = base + (flip ? size - 1 - cell : cell);
  if (i < 0) return 0;
  return i < limit ? i : limit - 1;
}

// Blend tables: the tinted colour of every 8-bit value and the weight (16-bit fixed point, 65536
// is fully opaque) of every 8-bit alpha after the tint's alpha and the opacity.
struct BlendTables {
  uint8_t red[256], green[256], blue[256];
  uint32_t weight[256];
  bool valid = false;
  float key[5] = {0, 0, 0, 0, 0};
};

const BlendTables& blendTables(const KitTint& tint, float opacity) {
  static BlendTables tables;
  float r = tint.on ? tint.r : 1.0f, g = tint.on ? tint.g : 1.0f, b = tint.on ? tint.b : 1.0f;
  float a = (tint.on ? tint.a : 1.0f) * opacity;
  float key[5] = {r, g, b, a, 0};
  if (tables.valid && std::memcmp(key, tables.key, sizeof key) == 0) return tables;
  for (int v = 0; v < 256; ++v) {
    tables.red[v] = uint8_t(std::lround(float(v) * r));
    tables.green[v] = uint8_t(std::lround(float(v) * g));
    tables.blue[v] = uint8_t(std::lround(float(v) * b));
    tables.weight[v] = uint32_t(std::lround(float(v) / 255.0f * a * 65536.0f));
  }
  std::memcpy(tables.key, key, sizeof key);
  tables.valid = true;
  return tables;
}

// Writing one pixel: the opaque copy ignores alpha and leaves the screen opaque.
struct OpaqueWrite {
  void operator()(uint8_t* d, const uint8_t* s) const {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    d[3] = 255;
  }
};

struct BlendWrite {
  const BlendTables* t;
  void operator()(uint8_t* d, const uint8_t* s) const {
    uint32_t a = t->weight[s[3]];
    if (a == 0) return;
    uint32_t keep = 65536u - a;
    d[0] = uint8_t((t->red[s[0]] * a + d[0] * keep + 32768u) >> 16);
    d[1] = uint8_t((t->green[s[1]] * a + d[1] * keep + 32768u) >> 16);
    d[2] = uint8_t((t->blue[s[2]] * a + d[2] * keep + 32768u) >> 16);
    d[3] = 255;
  }
};

template <typename Write>
void copyAxisAligned(const CopySource& src, const RasterQuad& quad, Write write) {
  RasterSpan span;
  if (!rasterSpan(quad, span)) return;
  const KitImage& image = *src.image;
  const size_t pictureRow = size_t(image.width) * 4;

  // Source byte offset within a picture row for every covered column.
  int columns[ScreenWidth];
  int count = span.x1 - span.x0;
  for (int i = 0; i < count; ++i) {
    int cell = rasterCell(rasterLocalX(quad, span.x0 + i), src.w);
    columns[i] = pictureIndex(cell, src.w, src.baseX, src.flipX, image.width) * 4;
  }
  bool contiguous = true;
  for (int i = 1; i < count && contiguous; ++i) contiguous = columns[i] == columns[0] + 4 * i;

  uint8_t* fb = rasterFramebuffer();
  for (int Y = span.y0; Y < span.y1; ++Y) {
    int cell = rasterCell(rasterLocalY(quad, Y), src.h);
    int row = pictureIndex(cell, src.h, src.baseY, src.flipY, image.height);
    const uint8_t* s = image.rgba.data() + row * pictureRow;
    uint8_t* d = fb + (size_t(Y) * ScreenWidth + span.x0) * 4;
    if (contiguous) {
      s += columns[0];
      for (int i = 0; i < count; ++i, d += 4, s += 4) write(d, s);
    } else {
      for (int i = 0; i < count; ++i, d += 4) write(d, s + columns[i]);
    }
  }
}

// Any view or copy angle: every pixel of the bounding box is mapped back on its own.
template <typename Write>
void copyTurned(const CopySource& src, const RasterQuad& quad, Write write) {
  RasterSpan span;
  if (!rasterBounds(quad, span)) return;
  const KitImage& image = *src.image;
  RasterInverse inv = rasterInverse(quad);
  uint8_t* fb = rasterFramebuffer();
  for (int Y = span.y0; Y < span.y1; ++Y) {
    for (int X = span.x0; X < span.x1; ++X) {
      float ux, uy;
      rasterLocal(inv, X, Y, ux, uy);
      if (!(ux >= 0.0f && ux < quad.w && uy >= 0.0f && uy < quad.h)) continue;
      int px = pictureIndex(rasterCell(ux, src.w), src.w, src.baseX, src.flipX, image.width);
      int py = pictureIndex(rasterCell(uy, src.h), src.h, src.baseY, src.flipY, image.height);
      write(fb + (size_t(Y) * ScreenWidth + X) * 4,
            image.rgba.data() + (size_t(py) * image.width + px) * 4);
    }
  }
}

template <typename Write>
void copy(const CopySource& src, const RasterQuad& quad, Write write) {
  if (rasterAxisAligned(quad))
    copyAxisAligned(src, quad, write);
  else
    copyTurned(src, quad, write);
}

// Block sizes beyond this are treated as this; no picture or screen comes near it.
constexpr float MaxBlock = 1 << 24;

// Sets up the source block of a copy; false when nothing can be drawn.
bool copySource(const KitImage* image, float sx1, float sy1, float sx2, float sy2, bool flipX,
                bool flipY, CopySource& src) {
  if (image == nullptr || image->width <= 0 || image->height <= 0) return false;
  if (image->rgba.size() < size_t(image->width) * image->height * 4) return false;
  float w = sx2 - sx1, h = sy2 - sy1;
  if (!(w >= 1.0f && h >= 1.0f && std::isfinite(sx1) && std::isfinite(sy1))) return false;
  if (!(w < MaxBlock)) w = MaxBlock;
  if (!(h < MaxBlock)) h = MaxBlock;
  src.image = image;
  src.w = int(w);
  src.h = int(h);
  src.baseX = int(std::fmax(-MaxBlock, std::fmin(MaxBlock, std::floor(sx1))));
  src.baseY = int(std::fmax(-MaxBlock, std::fmin(MaxBlock, std::floor(sy1))));
  src.flipX = flipX;
  src.flipY = flipY;
  return true;
}

// The footprint of a copy at (dx, dy), scaled by zoom and turned by angle about its centre.
RasterQuad copyQuad(const CopySource& src, int dx, int dy, float angle, float zoom) {
  RasterQuad quad;
  quad.left = float(dx);
  quad.top = float(dy);
  quad.w = float(src.w);
  quad.h = float(src.h);
  quad.centreX = float(dx) + float(src.w) / 2.0f;
  quad.centreY = float(dy) + float(src.h) / 2.0f;
  quad.scale = zoom;
  quad.angle = angle;
  return quad;
}

}  // namespace

void drawImageRect(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                   bool flipX, bool flipY) {
  CopySource src;
  if (!copySource(image, sx1, sy1, sx2, sy2, flipX, flipY, src)) return;
  copy(src, copyQuad(src, dx, dy, 0.0f, 1.0f), OpaqueWrite());
}

void drawImageRectBlended(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx,
                          int dy, bool flipX, bool flipY) {
  CopySource src;
  if (!copySource(image, sx1, sy1, sx2, sy2, flipX, flipY, src)) return;
  copy(src, copyQuad(src, dx, dy, 0.0f, 1.0f), BlendWrite{&blendTables(image->tint, 1.0f)});
}

void drawImageRectEx(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                     float angle, float zoom, float opacity, bool flipX, bool flipY) {
  if (zoom == 0.0f || !(opacity > 0.0f)) return;
  if (opacity > 1.0f) opacity = 1.0f;
  CopySource src;
  if (!copySource(image, sx1, sy1, sx2, sy2, flipX, flipY, src)) return;
  copy(src, copyQuad(src, dx, dy, angle, zoom), BlendWrite{&blendTables(image->tint, opacity)});
}
