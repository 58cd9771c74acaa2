// Inside the rasterizer: where a drawn rectangle lands on the screen.
//
// Every copy and fill is a rectangle of local coordinates u in [0, w) x [0, h), standing on the
// 800 x 600 virtual screen with its top-left corner at (left, top), scaled by `scale` and turned
// by `angle` degrees about (centreX, centreY); the view transform then maps the virtual screen to
// the framebuffer. A framebuffer pixel belongs to the rectangle when its centre maps back inside
// it (left and top edges in, right and bottom out).
#pragma once

#include <cstdint>
#include <cstring>

#include "kit/kit.h"

// ---- shared state (raster.cpp owns it) ---------------------------------------------------------

// Two buffers: the one being drawn and the one presented last. A present swaps them instead of
// copying 1.9 MB; the buffer then drawn holds an older picture, which no one may see: the first
// write or read brings it up to the presented one (a copy), unless a clear comes first, and every
// frame of the game starts with one.
struct Framebuffer {
  uint8_t* pixels;  // being drawn
  uint8_t* shown;   // presented last
  Framebuffer();
};
// The framebuffer as the drawing code writes it: a clear may still be pending, so every write
// first calls rasterTouch for the rectangle it is about to change. Anyone else reads it through
// rasterFramebuffer(), which finishes the clear first.
extern Framebuffer rasterFrame;

// A clear is not done at once: most frames cover the screen with opaque tiles straight after it,
// and blacking out pixels only to overwrite them is the largest waste a frame has. Row y is black
// from column clearFrom[y] on, whatever its bytes say.
struct PendingClear {
  int clearFrom[ScreenHeight];
  bool any = false;  // some row has a pending part, or the buffer is stale
  // Since the last swap the buffer being drawn holds an older picture than the presented one; it
  // keeps `any` set so that the first write finds it on the path it already takes.
  bool stale = false;
  // The framebuffer starts black, as after a clear: its whole clear pending, so that the start
  // of the program writes no pixel it does not draw.
  PendingClear() : any(true) {
    for (int& from : clearFrom) from = 0;
  }
};
extern PendingClear rasterPending;

// The view when it is unturned, at zoom 1 and offset by whole pixels (x, y), all small enough for
// the footprint arithmetic to be exact; and whether it is turned at all.
struct WholeView {
  bool whole = true;
  int x = 0, y = 0;
  bool turned = false;
};
extern WholeView rasterWholeView;

// What the drawing has written since the kept layer was last shown or kept: per row, a bit for
// each block of DrawnBlock columns any write touched, or, when `whole`, possibly anything (a clear,
// a write through kitFramebuffer, nothing kept yet). Outside of it the framebuffer still holds the
// kept layer, so showing the layer again has only these blocks to put back. Blocks rather than
// one span per row: particles scattered over a row would otherwise put back the whole row.
constexpr int DrawnBlock = 32;
static_assert((ScreenWidth + DrawnBlock - 1) / DrawnBlock <= 32, "a row's blocks fit one word");
struct DrawnSinceLayer {
  uint32_t blocks[ScreenHeight];
  bool whole = true;
  DrawnSinceLayer() {
    for (uint32_t& b : blocks) b = 0;
  }
};
// rasterDrawn is the bookkeeping of the buffer being drawn; a present swaps the two buffers, so
// the presented one keeps its own: what in its pixels may differ from the kept layer.
extern DrawnSinceLayer rasterDrawn;
extern DrawnSinceLayer rasterShownDrawn;

// Notes columns [x0, x1) of rows [y0, y1) of `drawn` as differing from the layer (clipped to the
// screen by the caller).
inline void rasterMarkIn(DrawnSinceLayer& drawn, int x0, int x1, int y0, int y1) {
  if (drawn.whole || x0 >= x1) return;
  const int first = x0 / DrawnBlock, last = (x1 - 1) / DrawnBlock;
  const uint32_t bits = (last >= 31 ? ~0u : (2u << last) - 1u) & ~((1u << first) - 1u);
  for (int y = y0; y < y1; ++y) drawn.blocks[y] |= bits;
}

// Notes columns [x0, x1) of rows [y0, y1) as written (clipped to the screen by the caller).
inline void rasterMarkDrawn(int x0, int x1, int y0, int y1) {
  rasterMarkIn(rasterDrawn, x0, x1, y0, y1);
}

// ---- still frames (raster_still.cpp) ------------------------------------------------------------

// True while drawStillFrame notes the calls of a frame instead of drawing them.
extern bool rasterNoting;

// What a noted copy was: drawImageRect, drawImageRectBlended or drawImageRectEx.
enum class RasterCopyKind : uint32_t { Opaque, Blended, Scaled };

// Note a call while rasterNoting: false when it cannot be noted, and then what was noted so far
// has been drawn and noting has stopped, so the caller draws this call at once.
bool rasterNoteView(float offsetX, float offsetY, float angle, float zoom, bool clear);
bool rasterNoteCopy(RasterCopyKind kind, KitImage* image, const float source[4], int dx, int dy,
                    float angle, float zoom, float opacity, bool flipX, bool flipY);
bool rasterNoteFill(const float corners[4], const float colour[4]);
// Draws what has been noted so far and stops noting (nothing when not noting): for whatever must
// see or change the framebuffer or a picture now.
void rasterDrawNotedNow();
// Whether compareRedrawnFrame is drawing its second frame, which must be drawn afresh.
extern bool rasterDrawingAfresh;

// The drawing functions of kit.h as they draw at once, without the noting (the public ones are
// these behind a check; the still frames draw what they noted through these).
void rasterSetViewTransform(float offsetX, float offsetY, float angle, float zoom, bool clear);
void rasterFillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
void rasterCopy(RasterCopyKind kind, KitImage* image, const float source[4], int dx, int dy,
                float angle, float zoom, float opacity, bool flipX, bool flipY);

// Columns [x0, x1) of row y made black.
void rasterBlackOut(int y, int x0, int x1);
// Finishes every pending clear (the turned paths, which write pixel by pixel, start with this).
void rasterFinishClear();
// Makes a stale buffer being drawn the presented picture again (a copy); `any` then says whether
// some clear is still pending.
void rasterRestoreShown();

// Brings columns [x0, x1) of rows [y0, y1) up to date for a write: a pending clear is done there,
// except where `overwrites` says every one of those pixels is about to be written whatever it held.
inline void rasterTouch(int x0, int x1, int y0, int y1, bool overwrites) {
  // A stale buffer is brought up to the presented picture first, bookkeeping included, so this
  // write is noted on top of what the presented picture already differs in.
  if (rasterPending.stale) rasterRestoreShown();
  rasterMarkDrawn(x0, x1, y0, y1);
  if (!rasterPending.any) return;
  for (int y = y0; y < y1; ++y) {
    const int from = rasterPending.clearFrom[y];
    if (from >= x1) continue;
    // Black out what lies before the write; under an opaque write the rest is covered anyway.
    const int end = overwrites ? (x0 > from ? x0 : from) : x1;
    if (end > from) rasterBlackOut(y, from, end);
    rasterPending.clearFrom[y] = x1;
  }
}

// True when a copy of a w x h block drawn at (dx, dy), unscaled and unturned, lands pixel for
// pixel on whole framebuffer pixels. Local cell (i, j) then covers framebuffer pixel
// (X0 + i, Y0 + j), just as rasterSpan and rasterCellsX/Y would place it: at scale 1 the copy has
// left = dx, top = dy and centre (dx + w / 2, dy + h / 2), and under a whole view with all of
// these below 2^20 every value those functions work out is a whole or half-way number below 2^22,
// so each float step is exact. The left edge lands at dx + x, and the centre of column X maps back
// to local X + 0.5 - x - dx, whose cell is X - X0; the same holds down the rows with dy - y.
inline bool rasterWholeOrigin(int dx, int dy, int w, int h, int& X0, int& Y0) {
  constexpr int Limit = 1 << 20;
  if (!rasterWholeView.whole || dx <= -Limit || dx >= Limit || dy <= -Limit || dy >= Limit)
    return false;
  if (w <= 0 || w >= Limit || h <= 0 || h >= Limit) return false;
  X0 = dx + rasterWholeView.x;
  Y0 = dy - rasterWholeView.y;
  return true;
}

// True when the view is turned, so no copy is axis-aligned.
inline bool rasterViewTurned() {
  return rasterWholeView.turned;
}

struct RasterQuad {
  float left = 0, top = 0, w = 0, h = 0;
  float centreX = 0, centreY = 0;
  float scale = 1, angle = 0;
};

// The rectangle's footprint when nothing is turned: framebuffer columns [x0, x1) and rows
// [y0, y1), already clipped to the screen. rasterLocalX and rasterLocalY map a pixel centre back
// to the rectangle's own coordinates.
struct RasterSpan {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// True when neither the view nor the rectangle is turned, so rows and columns map separately.
bool rasterAxisAligned(const RasterQuad& quad);
// Axis-aligned footprint; false when nothing of the rectangle is on the screen. A rectangle lying
// wholly beyond an edge (most of a zoomed-in editor's map) is dropped before any finer work.
bool rasterSpan(const RasterQuad& quad, RasterSpan& span);
// Local x (y) of the centre of framebuffer column X (row Y); axis-aligned rectangles only.
float rasterLocalX(const RasterQuad& quad, int X);
float rasterLocalY(const RasterQuad& quad, int Y);

// rasterCell(rasterLocalX(quad, X0 + i), size) for i in [0, count), into cells; the same values,
// worked out far faster (axis-aligned rectangles only; X0 + count <= ScreenWidth).
void rasterCellsX(const RasterQuad& quad, int X0, int count, int size, int* cells);
// The same down the rows: rasterCell(rasterLocalY(quad, Y0 + i), size).
void rasterCellsY(const RasterQuad& quad, int Y0, int count, int size, int* cells);

// The row loops are built three times on x86-64 Linux with GCC, for plain x86-64, for AVX2 and for
// AVX-512 (x86-64-v4), and the program picks the widest the processor runs when it starts;
// elsewhere they are built once. What they compute is the same integer arithmetic either way.
// RASTER_INLINE is for the helpers of such loops, so they are built into each copy, and
// RASTER_RESTRICT tells the compiler that what a loop writes through a pointer is not read through
// any other.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define RASTER_WIDE __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define RASTER_WIDE
#endif
#if defined(__GNUC__)
#define RASTER_INLINE inline __attribute__((always_inline))
#define RASTER_RESTRICT __restrict__
#else
#define RASTER_INLINE inline
#define RASTER_RESTRICT
#endif

// A framebuffer pixel as one 32-bit word (its four bytes r, g, b, a in memory order): the word
// with only alpha at 255, and the bit position of byte c in the word.
RASTER_INLINE uint32_t rasterOpaqueAlpha() {
  const uint32_t probe = 1;
  uint8_t first;
  std::memcpy(&first, &probe, 1);
  return first == 1 ? 0xFF000000u : 0x000000FFu;
}
RASTER_INLINE int rasterChannelShift(int c) {
  const uint32_t probe = 1;
  uint8_t first;
  std::memcpy(&first, &probe, 1);
  return first == 1 ? 8 * c : 24 - 8 * c;
}

// Blending works in 16.16 fixed point: a weight of RasterWhole is the whole source, and a
// source's share carries RasterHalf so that the shift rounds to nearest.
constexpr uint32_t RasterWhole = 65536u, RasterHalf = 32768u;

// An opaque screen pixel p blended with a source: per channel, (term + screen * keep) >> 16, where
// keep = RasterWhole - weight is the screen's share and term = source * weight + RasterHalf the
// source's. Keep RasterWhole (term RasterHalf) gives p back; keep 0 gives the source alone. Every
// term + 255 * keep stays below 256 << 16, so no channel spills into the next.
RASTER_INLINE uint32_t rasterBlend(uint32_t p, uint32_t tr, uint32_t tg, uint32_t tb,
                                   uint32_t keep) {
  const int r = rasterChannelShift(0), g = rasterChannelShift(1), b = rasterChannelShift(2);
  return rasterOpaqueAlpha() | ((tr + ((p >> r) & 255u) * keep) >> 16) << r |
         ((tg + ((p >> g) & 255u) * keep) >> 16) << g |
         ((tb + ((p >> b) & 255u) * keep) >> 16) << b;
}

// The general (turned) case: the clipped bounding box of the footprint, and the local
// coordinates of any pixel centre. Slow, but the game never turns anything.
bool rasterBounds(const RasterQuad& quad, RasterSpan& span);
struct RasterInverse {
  float viewCos, viewSin, viewZoom, offsetX, offsetY;
  float quadCos, quadSin;
  const RasterQuad* quad;
};
RasterInverse rasterInverse(const RasterQuad& quad);
void rasterLocal(const RasterInverse& inv, int X, int Y, float& ux, float& uy);

// Whole local pixel index of a local coordinate, kept inside [0, size - 1].
inline int rasterCell(float u, int size) {
  if (!(u >= 0.0f)) return 0;
  if (u >= float(size)) return size - 1;
  int i = int(u);
  return i < size ? i : size - 1;
}
