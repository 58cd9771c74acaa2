// The software rasterizer's framebuffer, view transform and footprint geometry, and the filled
// rectangle. Both renderers draw through here, so both show exactly the same pixels.
//
// View: a point p of the virtual screen lands on the framebuffer at
//   m + zoom * rotate(angle) * (p + (offsetX, -offsetY) - m),  m = (400, 300),
// the rotation anticlockwise as seen on the screen (y runs down).
#include <cmath>
#include <cstring>
#include <utility>

#include "kit/kit.h"
#include "kit/raster.h"
#include "kit/raster_place.h"

namespace {

alignas(64) uint8_t frameBuffers[2][ScreenWidth * ScreenHeight * 4];
// Until the first present the picture shown is opaque black, as the window starts; it is made so
// only if someone looks at it.
bool shownIsDrawn = false;

}  // namespace

Framebuffer::Framebuffer() : pixels(frameBuffers[0]), shown(frameBuffers[1]) {}

Framebuffer rasterFrame;
PendingClear rasterPending;
DrawnSinceLayer rasterDrawn;
DrawnSinceLayer rasterShownDrawn;
WholeView rasterWholeView;

void rasterBlackOut(int y, int x0, int x1) {
  const uint8_t black[4] = {0, 0, 0, 255};
  uint8_t* d = rasterFrame.pixels + (size_t(y) * ScreenWidth + x0) * 4;
  for (int i = 0; i < x1 - x0; ++i) std::memcpy(d + 4 * i, black, 4);
}

namespace {

constexpr float CentreX = ScreenWidth / 2;
constexpr float CentreY = ScreenHeight / 2;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

struct View {
  float offsetX = 0, offsetY = 0, angle = 0, zoom = 1;
};
View view;

// The view's half of rasterLocalX / rasterLocalY for every framebuffer column and row, worked out
// once per view (the same float steps, so the same values), so a copy divides only by its own
// scale, and not at all at scale 1.
struct ViewMaps {
  float column[ScreenWidth];
  float row[ScreenHeight];
  bool valid = false;
};
ViewMaps viewMaps;

// Footprints are clamped to a little beyond the screen before any rounding, so huge or far-off
// rectangles never overflow an int and pixel decisions on the screen are unchanged.
float clampNearScreen(float v, float size) {
  if (v < -4.0f) return -4.0f;
  if (v > size + 4.0f) return size + 4.0f;
  return v;
}

// The first pixel index whose centre is at or beyond edge e, that is ceil(e - 0.5). For an edge
// already clamped near the screen, e - 0.5 is exact, so no centre is misjudged by rounding.
int firstCentreAtOrAfter(float e) {
  float t = e - 0.5f;
  int i = int(t);  // toward zero: the ceiling for t <= 0, one short of it for t > 0
  return float(i) < t ? i + 1 : i;
}

// Pixels [first, end) whose centres lie in [a, b) (or [b, a) when reversed), clipped to [0, size).
void centresInside(float a, float b, int size, int& first, int& end) {
  float lo = clampNearScreen(a < b ? a : b, float(size));
  float hi = clampNearScreen(a < b ? b : a, float(size));
  first = firstCentreAtOrAfter(lo);
  end = firstCentreAtOrAfter(hi);
  if (first < 0) first = 0;
  if (end > size) end = size;
}

bool finite(const RasterQuad& q) {
  return std::isfinite(q.left) && std::isfinite(q.top) && std::isfinite(q.w) &&
         std::isfinite(q.h) && std::isfinite(q.centreX) && std::isfinite(q.centreY) &&
         std::isfinite(q.scale) && std::isfinite(q.angle) && std::isfinite(view.offsetX) &&
         std::isfinite(view.offsetY) && std::isfinite(view.angle) && std::isfinite(view.zoom);
}

bool drawable(const RasterQuad& q) {
  return finite(q) && q.w > 0.0f && q.h > 0.0f && q.scale != 0.0f && view.zoom != 0.0f;
}

// Framebuffer position of the local point u of the quad (the full forward transform).
void forward(const RasterQuad& q, float ux, float uy, float& sx, float& sy) {
  float qc = std::cos(q.angle * DegreesToRadians), qs = std::sin(q.angle * DegreesToRadians);
  float vc = std::cos(view.angle * DegreesToRadians), vs = std::sin(view.angle * DegreesToRadians);
  float rx = q.left + ux - q.centreX, ry = q.top + uy - q.centreY;
  float px = q.centreX + q.scale * (rx * qc + ry * qs);
  float py = q.centreY + q.scale * (ry * qc - rx * qs);
  float wx = px + view.offsetX - CentreX, wy = py - view.offsetY - CentreY;
  sx = CentreX + view.zoom * (wx * vc + wy * vs);
  sy = CentreY + view.zoom * (wy * vc - wx * vs);
}

// Whole numbers and half-way values below this are exact in a float, and so are their sums and
// differences while these stay below four times it.
constexpr float WholeLimit = 1 << 20;

bool wholeSmall(float v) {
  return v > -WholeLimit && v < WholeLimit && float(int(v)) == v;
}

}  // namespace

uint8_t* rasterFramebuffer() {
  rasterDrawNotedNow();
  rasterFinishClear();
  return rasterFrame.pixels;
}

void rasterFinishClear() {
  if (!rasterPending.any) return;
  if (rasterPending.stale) rasterRestoreShown();
  for (int y = 0; y < ScreenHeight; ++y) {
    if (rasterPending.clearFrom[y] < ScreenWidth)
      rasterBlackOut(y, rasterPending.clearFrom[y], ScreenWidth);
    rasterPending.clearFrom[y] = ScreenWidth;
  }
  rasterPending.any = false;
}

void rasterRestoreShown() {
  std::memcpy(rasterFrame.pixels, rasterFrame.shown, sizeof frameBuffers[0]);
  // Its pixels are the presented ones now, and so is what in them differs from the kept layer.
  rasterDrawn = rasterShownDrawn;
  rasterPending.stale = false;
  rasterPending.any = false;
  for (int from : rasterPending.clearFrom) rasterPending.any |= from < ScreenWidth;
}

void rasterPresent() {
  rasterDrawNotedNow();
  rasterFinishClear();
  uint8_t* drawn = rasterFrame.pixels;
  rasterFrame.pixels = rasterFrame.shown;
  rasterFrame.shown = drawn;
  std::swap(rasterDrawn, rasterShownDrawn);
  rasterPending.stale = true;
  rasterPending.any = true;
  shownIsDrawn = true;
}

const uint8_t* rasterShownFrame() {
  if (!shownIsDrawn) {
    const uint8_t black[4] = {0, 0, 0, 255};
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
      std::memcpy(rasterFrame.shown + 4 * i, black, 4);
    shownIsDrawn = true;
  }
  return rasterFrame.shown;
}

uint8_t* kitFramebuffer() {
  uint8_t* pixels = rasterFramebuffer();
  // Whoever holds this pointer may write anything anywhere.
  rasterDrawn.whole = true;
  return pixels;
}

void rasterSetView(float offsetX, float offsetY, float angle, float zoom) {
  view.offsetX = offsetX;
  view.offsetY = offsetY;
  view.angle = angle;
  view.zoom = zoom;
  viewMaps.valid = false;
  rasterWholeView.whole =
      angle == 0.0f && zoom == 1.0f && wholeSmall(offsetX) && wholeSmall(offsetY);
  rasterWholeView.x = rasterWholeView.whole ? int(offsetX) : 0;
  rasterWholeView.y = rasterWholeView.whole ? int(offsetY) : 0;
  rasterWholeView.turned = angle != 0.0f;
}

void rasterClear() {
  rasterDrawn.whole = true;
  for (int& from : rasterPending.clearFrom) from = 0;
  rasterPending.any = true;
  // The whole frame is to be black: what the stale buffer held no longer matters.
  rasterPending.stale = false;
}

void setViewTransform(float offsetX, float offsetY, float angle, float zoom, bool clear) {
  // A noted view is set all the same: the calls that follow are noted under it, and a frame shown
  // again from its kept picture leaves the view where drawing it would.
  if (rasterNoting && rasterNoteView(offsetX, offsetY, angle, zoom, clear)) {
    rasterSetView(offsetX, offsetY, angle, zoom);
    return;
  }
  rasterSetViewTransform(offsetX, offsetY, angle, zoom, clear);
}

void rasterSetViewTransform(float offsetX, float offsetY, float angle, float zoom, bool clear) {
  rasterSetView(offsetX, offsetY, angle, zoom);
  if (clear) rasterClear();
}

// ---- footprints ---------------------------------------------------------------------------------

bool rasterAxisAligned(const RasterQuad& quad) {
  return quad.angle == 0.0f && view.angle == 0.0f;
}

// Unturned, each axis maps on its own: s = m + zoom * (centre + scale * (edge - centre) + off - m).
static float forwardX(const RasterQuad& q, float ux) {
  float p = q.centreX + q.scale * (q.left + ux - q.centreX);
  return CentreX + view.zoom * (p + view.offsetX - CentreX);
}

static float forwardY(const RasterQuad& q, float uy) {
  float p = q.centreY + q.scale * (q.top + uy - q.centreY);
  return CentreY + view.zoom * (p - view.offsetY - CentreY);
}

bool rasterSpan(const RasterQuad& quad, RasterSpan& span) {
  const float x0 = forwardX(quad, 0.0f), x1 = forwardX(quad, quad.w);
  const float y0 = forwardY(quad, 0.0f), y1 = forwardY(quad, quad.h);
  // A rectangle lying more than a pixel beyond one edge of the screen (most of a zoomed-in
  // editor's map) is dropped before the finer checks; a NaN edge never is, and goes on to them.
  const float right = float(ScreenWidth) + 1.0f, bottom = float(ScreenHeight) + 1.0f;
  if ((x0 < -1.0f && x1 < -1.0f) || (x0 > right && x1 > right) || (y0 < -1.0f && y1 < -1.0f) ||
      (y0 > bottom && y1 > bottom))
    return false;
  if (!drawable(quad)) return false;
  centresInside(x0, x1, ScreenWidth, span.x0, span.x1);
  centresInside(y0, y1, ScreenHeight, span.y0, span.y1);
  return span.x0 < span.x1 && span.y0 < span.y1;
}

// Dividing by exactly 1 changes nothing, so skipping it keeps every value bit for bit.
static float divide(float a, float b) {
  return b == 1.0f ? a : a / b;
}

static const ViewMaps& currentViewMaps() {
  if (!viewMaps.valid) {
    for (int X = 0; X < ScreenWidth; ++X)
      viewMaps.column[X] = divide(float(X) + 0.5f - CentreX, view.zoom) + CentreX - view.offsetX;
    for (int Y = 0; Y < ScreenHeight; ++Y)
      viewMaps.row[Y] = divide(float(Y) + 0.5f - CentreY, view.zoom) + CentreY + view.offsetY;
    viewMaps.valid = true;
  }
  return viewMaps;
}

// rasterCell(divide(at[i] - centre, scale) + centre - left, size) for every i, written without
// branches so the compiler runs it side by side: a NaN or negative u gives cell 0, and u at or
// beyond size gives size - 1, just as rasterCell does.
template <bool Divide>
RASTER_INLINE void cellsOf(const float* at, float centre, float scale, float left, int count,
                           int size, int* cells) {
  const float end = float(size), last = float(size - 1);
  for (int i = 0; i < count; ++i) {
    const float d = at[i] - centre;
    const float u = (Divide ? d / scale : d) + centre - left;
    float v = u >= 0.0f ? u : 0.0f;
    v = v < end ? v : last;
    cells[i] = int(v);
  }
}

RASTER_WIDE void cellsOf(const float* at, float centre, float scale, float left, int count,
                         int size, int* cells) {
  if (scale == 1.0f)
    cellsOf<false>(at, centre, scale, left, count, size, cells);
  else
    cellsOf<true>(at, centre, scale, left, count, size, cells);
}

void rasterCellsX(const RasterQuad& q, int X0, int count, int size, int* cells) {
  cellsOf(currentViewMaps().column + X0, q.centreX, q.scale, q.left, count, size, cells);
}

void rasterCellsY(const RasterQuad& q, int Y0, int count, int size, int* cells) {
  cellsOf(currentViewMaps().row + Y0, q.centreY, q.scale, q.top, count, size, cells);
}

float rasterLocalX(const RasterQuad& q, int X) {
  float p = (float(X) + 0.5f - CentreX) / view.zoom + CentreX - view.offsetX;
  return (p - q.centreX) / q.scale + q.centreX - q.left;
}

float rasterLocalY(const RasterQuad& q, int Y) {
  float p = (float(Y) + 0.5f - CentreY) / view.zoom + CentreY + view.offsetY;
  return (p - q.centreY) / q.scale + q.centreY - q.top;
}

bool rasterBounds(const RasterQuad& quad, RasterSpan& span) {
  if (!drawable(quad)) return false;
  float xs[4], ys[4];
  forward(quad, 0, 0, xs[0], ys[0]);
  forward(quad, quad.w, 0, xs[1], ys[1]);
  forward(quad, 0, quad.h, xs[2], ys[2]);
  forward(quad, quad.w, quad.h, xs[3], ys[3]);
  float minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
  for (int i = 1; i < 4; ++i) {
    minX = std::fmin(minX, xs[i]);
    maxX = std::fmax(maxX, xs[i]);
    minY = std::fmin(minY, ys[i]);
    maxY = std::fmax(maxY, ys[i]);
  }
  // One pixel of margin: the exact test is made per pixel in local coordinates.
  centresInside(minX - 1.0f, maxX + 1.0f, ScreenWidth, span.x0, span.x1);
  centresInside(minY - 1.0f, maxY + 1.0f, ScreenHeight, span.y0, span.y1);
  return span.x0 < span.x1 && span.y0 < span.y1;
}

RasterInverse rasterInverse(const RasterQuad& quad) {
  RasterInverse inv;
  inv.viewCos = std::cos(view.angle * DegreesToRadians);
  inv.viewSin = std::sin(view.angle * DegreesToRadians);
  inv.viewZoom = view.zoom;
  inv.offsetX = view.offsetX;
  inv.offsetY = view.offsetY;
  inv.quadCos = std::cos(quad.angle * DegreesToRadians);
  inv.quadSin = std::sin(quad.angle * DegreesToRadians);
  inv.quad = &quad;
  return inv;
}

// Undoes forward() step by step: the inverse of a rotation is its transpose.
void rasterLocal(const RasterInverse& inv, int X, int Y, float& ux, float& uy) {
  const RasterQuad& q = *inv.quad;
  float sx = (float(X) + 0.5f - CentreX) / inv.viewZoom;
  float sy = (float(Y) + 0.5f - CentreY) / inv.viewZoom;
  float px = sx * inv.viewCos - sy * inv.viewSin + CentreX - inv.offsetX;
  float py = sx * inv.viewSin + sy * inv.viewCos + CentreY + inv.offsetY;
  float rx = (px - q.centreX) / q.scale, ry = (py - q.centreY) / q.scale;
  ux = rx * inv.quadCos - ry * inv.quadSin + q.centreX - q.left;
  uy = rx * inv.quadSin + ry * inv.quadCos + q.centreY - q.top;
}

// ---- filled rectangle ---------------------------------------------------------------------------

namespace {

float unit(float v) {
  return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// result = colour * a + destination * (1 - a) in 16-bit fixed point, rounded to nearest.
struct FillColour {
  uint32_t term[3];  // colour * a, without the rounding half
  uint32_t keep;
  // One pixel, for fills that are turned.
  void blend(uint8_t* d) const {
    uint32_t p;
    std::memcpy(&p, d, 4);
    p = rasterBlend(p, term[0] + RasterHalf, term[1] + RasterHalf, term[2] + RasterHalf, keep);
    std::memcpy(d, &p, 4);
  }
  // A row of n pixels. Each pixel's bytes are worked as one 32-bit word, so the loop has no
  // byte-wise stores for the compiler to keep apart and can run side by side.
  RASTER_INLINE void blendRow(uint8_t* d, int n) const {
    // Locals, so the stores through d cannot be taken to change them.
    const uint32_t tr = term[0] + RasterHalf, tg = term[1] + RasterHalf, tb = term[2] + RasterHalf;
    const uint32_t keep = this->keep;
    for (int i = 0; i < n; ++i) {
      uint32_t p;
      std::memcpy(&p, d + 4 * i, 4);
      p = rasterBlend(p, tr, tg, tb, keep);
      std::memcpy(d + 4 * i, &p, 4);
    }
  }
  // Fully opaque: every pixel of the row becomes the one colour.
  RASTER_INLINE void cover(uint8_t* d, int n) const {
    uint8_t pixel[4] = {0, 0, 0, 255};
    for (int c = 0; c < 3; ++c) pixel[c] = uint8_t((term[c] + RasterHalf) >> 16);
    uint32_t word;
    std::memcpy(&word, pixel, 4);
    for (int i = 0; i < n; ++i) std::memcpy(d + 4 * i, &word, 4);
  }
};

RASTER_WIDE void fillRows(const FillColour& colour, const RasterSpan& span) {
  uint8_t* fb = rasterFrame.pixels;
  const int count = span.x1 - span.x0;
  for (int Y = span.y0; Y < span.y1; ++Y) {
    uint8_t* d = fb + (size_t(Y) * ScreenWidth + span.x0) * 4;
    if (colour.keep == 0)
      colour.cover(d, count);
    else
      colour.blendRow(d, count);
  }
}

FillColour fillColour(float r, float g, float b, float a) {
  a = unit(a);
  FillColour c;
  float rgb[3] = {unit(r), unit(g), unit(b)};
  for (int i = 0; i < 3; ++i) c.term[i] = uint32_t(std::lround(rgb[i] * a * 255.0f * 65536.0f));
  c.keep = RasterWhole - uint32_t(std::lround(a * 65536.0f));
  return c;
}

}  // namespace

void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  const float corners[4] = {x1, y1, x2, y2}, colour[4] = {r, g, b, a};
  if (rasterNoting && rasterNoteFill(corners, colour)) return;
  rasterFillRect(x1, y1, x2, y2, r, g, b, a);
}

void rasterFillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  if (!(a > 0.0f)) return;
  if (!std::isfinite(r) || !std::isfinite(g) || !std::isfinite(b)) return;
  RasterQuad quad;
  quad.left = x1;
  quad.top = y1;
  quad.w = x2 - x1;
  quad.h = y2 - y1;
  quad.centreX = x1;
  quad.centreY = y1;
  FillColour colour = fillColour(r, g, b, a);
  RasterSpan span;
  if (rasterAxisAligned(quad)) {
    if (!rasterSpan(quad, span)) return;
    rasterTouch(span.x0, span.x1, span.y0, span.y1, colour.keep == 0);
    fillRows(colour, span);
    return;
  }
  if (!rasterBounds(quad, span)) return;
  uint8_t* fb = rasterFramebuffer();
  rasterMarkDrawn(span.x0, span.x1, span.y0, span.y1);
  RasterInverse inv = rasterInverse(quad);
  for (int Y = span.y0; Y < span.y1; ++Y) {
    for (int X = span.x0; X < span.x1; ++X) {
      float ux, uy;
      rasterLocal(inv, X, Y, ux, uy);
      if (ux >= 0.0f && ux < quad.w && uy >= 0.0f && uy < quad.h)
        colour.blend(fb + (size_t(Y) * ScreenWidth + X) * 4);
    }
  }
}
