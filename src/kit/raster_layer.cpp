// The kept layer: a whole-screen picture kept between frames, and the bookkeeping that lets showing
// it again rewrite only what was drawn over it since.
#include <cstring>

#include "kit/kit.h"
#include "kit/raster.h"
#include "kit/raster_place.h"

namespace {

constexpr size_t FrameBytes = size_t(ScreenWidth) * ScreenHeight * 4;
constexpr size_t RowBytes = size_t(ScreenWidth) * 4;

struct KeptLayer {
  uint8_t pixels[FrameBytes];
  bool kept = false;
};
KeptLayer layer;

// Nothing has been drawn over the layer: the framebuffer holds it exactly.
void markNothingDrawn() {
  for (uint32_t& b : rasterDrawn.blocks) b = 0;
  rasterDrawn.whole = false;
}

// A pending clear is dropped: every pixel it would black out is about to be overwritten.
void dropPendingClear() {
  if (!rasterPending.any) return;
  for (int& from : rasterPending.clearFrom) from = ScreenWidth;
  rasterPending.any = false;
}

}  // namespace

void keepFrameAsLayer() {
  rasterDrawNotedNow();
  std::memcpy(layer.pixels, rasterFramebuffer(), FrameBytes);
  layer.kept = true;
  markNothingDrawn();
  // The presented buffer, drawn next after a swap, holds some older picture.
  rasterShownDrawn.whole = true;
}

void keepFrameAreaInLayer(int x0, int y0, int x1, int y1) {
  rasterDrawNotedNow();
  if (!layer.kept) return;
  x0 = x0 < 0 ? 0 : x0;
  y0 = y0 < 0 ? 0 : y0;
  x1 = x1 > ScreenWidth ? ScreenWidth : x1;
  y1 = y1 > ScreenHeight ? ScreenHeight : y1;
  if (x0 >= x1 || y0 >= y1) return;
  // These pixels now agree in both; what was noted as drawn there may stay noted, which only
  // costs a copy later.
  const uint8_t* fb = rasterFramebuffer();
  // The presented buffer still holds the old pixels there.
  rasterMarkIn(rasterShownDrawn, x0, x1, y0, y1);
  for (int y = y0; y < y1; ++y) {
    const size_t at = size_t(y) * RowBytes + size_t(x0) * 4;
    std::memcpy(layer.pixels + at, fb + at, size_t(x1 - x0) * 4);
  }
}

bool showKeptLayer() {
  rasterDrawNotedNow();
  if (!layer.kept) return false;
  uint8_t* fb = rasterFrame.pixels;
  if (rasterDrawn.whole) {
    std::memcpy(fb, layer.pixels, FrameBytes);
  } else {
    for (int y = 0; y < ScreenHeight; ++y) {
      // Each run of touched blocks is put back with one copy.
      uint32_t bits = rasterDrawn.blocks[y];
      int block = 0;
      while (bits != 0) {
        while ((bits & 1u) == 0) {
          bits >>= 1;
          ++block;
        }
        const int first = block;
        while ((bits & 1u) != 0) {
          bits >>= 1;
          ++block;
        }
        const int from = first * DrawnBlock;
        const int to = block * DrawnBlock < ScreenWidth ? block * DrawnBlock : ScreenWidth;
        const size_t at = size_t(y) * RowBytes + size_t(from) * 4;
        std::memcpy(fb + at, layer.pixels + at, size_t(to - from) * 4);
      }
    }
  }
  // Whatever an older picture left in this buffer lay in the blocks just put back: it holds the
  // layer now, so it is no longer stale.
  rasterPending.stale = false;
  dropPendingClear();
  markNothingDrawn();
  return true;
}

void forgetKeptLayer() {
  layer.kept = false;
}

const uint8_t* keptLayerPixels() {
  return layer.kept ? layer.pixels : nullptr;
}

int compareRedrawnFrame(void (*draw)()) {
  static uint8_t first[FrameBytes];
  static DrawnSinceLayer drawn;
  std::memcpy(first, rasterFramebuffer(), FrameBytes);
  drawn = rasterDrawn;
  rasterDrawingAfresh = true;
  draw();
  rasterDrawingAfresh = false;
  const uint8_t* second = rasterFramebuffer();
  int differs = -1;
  if (std::memcmp(first, second, FrameBytes) != 0) {
    for (int i = 0; i < ScreenWidth * ScreenHeight && differs < 0; ++i)
      if (std::memcmp(first + 4 * size_t(i), second + 4 * size_t(i), 4) != 0) differs = i;
  }
  // The first drawing stands, with what it noted as drawn over the layer.
  std::memcpy(rasterFrame.pixels, first, FrameBytes);
  dropPendingClear();
  rasterDrawn = drawn;
  return differs;
}
