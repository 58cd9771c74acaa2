// The rectangle copies: opaque, blended (tinted) and scaled-faded. Each picks the framebuffer
// pixels its footprint covers, maps each pixel centre back to a picture pixel (nearest, clamped to
// the picture's edge) and writes or blends it.
//
// The axis-aligned path, the only one the game uses, clips first and plans the copy once: which
// picture column and row every covered framebuffer column and row shows. The row loops then run
// branch-free integer arithmetic the compiler can widen; blending goes through small tables
// rebuilt only when the tint or the opacity changes, or through the integer formulas those
// tables follow, when they do.
#include <algorithm>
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
  bool identity = false;  // no tint: every colour table gives back its index
  // Every entry also comes out of integer arithmetic the row loops can run side by side:
  // weight[v] == (v * weightScale + 128) >> 8 and red[v] == (v * tintScale[0] + 32768) >> 16,
  // and so on. Checked value by value when the tables are built; where it does not hold (most
  // part-opacities), the loops read the tables.
  bool linear = false;
  uint32_t weightScale = 0;
  uint32_t tintScale[3] = {0, 0, 0};
  bool valid = false;
  float key[4] = {0, 0, 0, 0};
};

// Whether the tables of t follow the integer formulas, with their scales worked out.
void findLinearForm(BlendTables& t, float r, float g, float b, float a) {
  t.linear = false;
  const double weightScale = std::round(double(a) * 65536.0 * 256.0 / 255.0);
  if (!(weightScale >= 0.0 && weightScale <= 70000.0)) return;
  t.weightScale = uint32_t(weightScale);
  const float tint[3] = {r, g, b};
  const uint8_t* tables[3] = {t.red, t.green, t.blue};
  for (int c = 0; c < 3; ++c) {
    const double scale = std::round(double(tint[c]) * 65536.0);
    if (!(scale >= 0.0 && scale <= 65536.0)) return;
    t.tintScale[c] = uint32_t(scale);
  }
  for (uint32_t v = 0; v < 256; ++v) {
    if (((v * t.weightScale + 128u) >> 8) != t.weight[v]) return;
    for (int c = 0; c < 3; ++c)
      if (((v * t.tintScale[c] + 32768u) >> 16) != tables[c][v]) return;
  }
  t.linear = true;
}

// Outlined text swaps between two tints four times a line, so a few sets are kept, each built
// once; the oldest set is rebuilt when a new tint comes.
constexpr int BlendTableSets = 4;

const BlendTables& blendTables(const KitTint& tint, float opacity) {
  static BlendTables sets[BlendTableSets];
  static int oldest = 0;
  float r = tint.on ? tint.r : 1.0f, g = tint.on ? tint.g : 1.0f, b = tint.on ? tint.b : 1.0f;
  float a = (tint.on ? tint.a : 1.0f) * opacity;
  float key[4] = {r, g, b, a};
  for (const BlendTables& t : sets)
    if (t.valid && std::memcmp(key, t.key, sizeof key) == 0) return t;
  BlendTables& tables = sets[oldest];
  oldest = (oldest + 1) % BlendTableSets;
  for (int v = 0; v < 256; ++v) {
    tables.red[v] = uint8_t(std::lround(float(v) * r));
    tables.green[v] = uint8_t(std::lround(float(v) * g));
    tables.blue[v] = uint8_t(std::lround(float(v) * b));
    tables.weight[v] = uint32_t(std::lround(float(v) / 255.0f * a * 65536.0f));
  }
  tables.identity = r == 1.0f && g == 1.0f && b == 1.0f;
  findLinearForm(tables, r, g, b, a);
  std::memcpy(tables.key, key, sizeof key);
  tables.valid = true;
  return tables;
}

RASTER_INLINE uint32_t load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

RASTER_INLINE void store(uint8_t* p, uint32_t v) {
  std::memcpy(p, &v, 4);
}

RASTER_INLINE const uint8_t* pictureRow(const KitImage& image, int row) {
  return image.rgba.data() + size_t(row) * size_t(image.width) * 4;
}

// ---- planning -----------------------------------------------------------------------------------

// Which picture pixel each covered framebuffer pixel shows: framebuffer columns [x0, x1) and rows
// [y0, y1), the picture column of every covered column and the picture row of every covered row.
struct CopyPlan {
  int x0, x1, y0, y1;
  // columns[i] == columns[0] + i throughout: the row is read straight along. A plan made by
  // planWhole then fills in columns[0] alone.
  bool contiguous;
  // rows[i] == rows[0] + i throughout as well: the block is read straight down its picture.
  bool block;
  int columns[ScreenWidth];
  int rows[ScreenHeight];
};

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

// pictureIndex over a whole table of cells, in place; without branches, so the loop runs side by
// side.
RASTER_INLINE void pictureIndices(int* cells, int count, int size, int base, bool flip, int limit) {
  // Flipped, cell c shows base + size - 1 - c: the same sum with the cell's sign turned.
  const int offset = flip ? base + size - 1 : base, sign = flip ? -1 : 1;
  for (int i = 0; i < count; ++i) {
    const int at = offset + sign * cells[i];
    const int low = at < 0 ? 0 : at;
    cells[i] = low < limit ? low : limit - 1;
  }
}

// Turns the local cells in the plan into picture columns and rows, and sees whether the columns
// run along.
RASTER_WIDE void finishPlan(const CopySource& src, CopyPlan& plan) {
  const KitImage& image = *src.image;
  const int count = plan.x1 - plan.x0, rowCount = plan.y1 - plan.y0;
  pictureIndices(plan.columns, count, src.w, src.baseX, src.flipX, image.width);
  pictureIndices(plan.rows, rowCount, src.h, src.baseY, src.flipY, image.height);
  plan.contiguous = true;
  for (int i = 1; i < count && plan.contiguous; ++i)
    plan.contiguous = plan.columns[i] == plan.columns[0] + i;
  plan.block = false;
}

// Clipping first: only the covered columns and rows are ever worked out, each once per copy.
bool planCopy(const CopySource& src, const RasterQuad& quad, CopyPlan& plan) {
  RasterSpan span;
  if (!rasterSpan(quad, span)) return false;
  plan.x0 = span.x0;
  plan.x1 = span.x1;
  plan.y0 = span.y0;
  plan.y1 = span.y1;
  rasterCellsX(quad, span.x0, span.x1 - span.x0, src.w, plan.columns);
  rasterCellsY(quad, span.y0, span.y1 - span.y0, src.h, plan.rows);
  finishPlan(src, plan);
  return true;
}

// A copy whose local cell (i, j) covers framebuffer pixel (X0 + i, Y0 + j), placed with integers
// alone (the map and the menus at zoom 1). An unflipped block inside the picture runs along
// without a column table.
bool planWhole(const CopySource& src, int X0, int Y0, CopyPlan& plan) {
  const KitImage& image = *src.image;
  plan.x0 = X0 > 0 ? X0 : 0;
  plan.x1 = X0 + src.w < ScreenWidth ? X0 + src.w : ScreenWidth;
  plan.y0 = Y0 > 0 ? Y0 : 0;
  plan.y1 = Y0 + src.h < ScreenHeight ? Y0 + src.h : ScreenHeight;
  if (plan.x0 >= plan.x1 || plan.y0 >= plan.y1) return false;
  const int firstColumn = src.baseX + plan.x0 - X0, lastColumn = src.baseX + plan.x1 - 1 - X0;
  const int firstRow = src.baseY + plan.y0 - Y0, lastRow = src.baseY + plan.y1 - 1 - Y0;
  if (src.flipX || src.flipY || firstColumn < 0 || lastColumn >= image.width || firstRow < 0 ||
      lastRow >= image.height) {
    for (int X = plan.x0; X < plan.x1; ++X) plan.columns[X - plan.x0] = X - X0;
    for (int Y = plan.y0; Y < plan.y1; ++Y) plan.rows[Y - plan.y0] = Y - Y0;
    finishPlan(src, plan);
    return true;
  }
  plan.contiguous = true;
  plan.block = true;
  plan.columns[0] = firstColumn;
  for (int i = 0; i <= lastRow - firstRow; ++i) plan.rows[i] = firstRow + i;
  return true;
}

// Where an unturned copy at (dx, dy), scaled by zoom, lands; false when none of it is on the
// screen.
bool planUnturned(const CopySource& src, int dx, int dy, float zoom, CopyPlan& plan) {
  int X0, Y0;
  if (zoom == 1.0f && rasterWholeOrigin(dx, dy, src.w, src.h, X0, Y0))
    return planWhole(src, X0, Y0, plan);
  return planCopy(src, copyQuad(src, dx, dy, 0.0f, zoom), plan);
}

// ---- opaque copies ------------------------------------------------------------------------------

// The opaque copy ignores the picture's alpha and leaves the screen opaque.
RASTER_INLINE void opaqueRun(uint8_t* d, const uint8_t* s, int n) {
  const uint32_t alpha = rasterOpaqueAlpha();
  for (int i = 0; i < n; ++i) store(d + 4 * i, load(s + 4 * i) | alpha);
}

RASTER_INLINE void opaqueGather(uint8_t* d, const uint8_t* s, const int* columns, int n) {
  const uint32_t alpha = rasterOpaqueAlpha();
  for (int i = 0; i < n; ++i) store(d + 4 * i, load(s + 4 * columns[i]) | alpha);
}

// A block read straight along and down its picture (every tile at zoom 1): fixed strides, no
// tables. A tile row goes through a local word array, so the compiler sees it cannot overlap the
// screen and moves it as a whole.
RASTER_WIDE void copyOpaqueBlock(uint8_t* d, const uint8_t* s, size_t pictureStride, int count,
                                 int rows) {
  const uint32_t alpha = rasterOpaqueAlpha();
  constexpr size_t screenStride = size_t(ScreenWidth) * 4;
  if (count == 16) {
    for (int j = 0; j < rows; ++j, d += screenStride, s += pictureStride) {
      uint32_t words[16];
      std::memcpy(words, s, sizeof words);
      for (uint32_t& word : words) word |= alpha;
      std::memcpy(d, words, sizeof words);
    }
    return;
  }
  for (int j = 0; j < rows; ++j, d += screenStride, s += pictureStride) opaqueRun(d, s, count);
}

// A scaled or flipped row is gathered once into a line and the line copied to every framebuffer
// row that shows the same picture row; the line depends on the picture alone, never on the screen.
RASTER_WIDE void copyOpaqueRows(const CopySource& src, const CopyPlan& plan) {
  const KitImage& image = *src.image;
  const int count = plan.x1 - plan.x0;
  rasterTouch(plan.x0, plan.x1, plan.y0, plan.y1, true);
  uint8_t* fb = rasterFrame.pixels;
  if (plan.block) {
    copyOpaqueBlock(fb + (size_t(plan.y0) * ScreenWidth + plan.x0) * 4,
                    pictureRow(image, plan.rows[0]) + size_t(plan.columns[0]) * 4,
                    size_t(image.width) * 4, count, plan.y1 - plan.y0);
    return;
  }
  uint8_t line[ScreenWidth * 4];
  int lineRow = -1;
  for (int Y = plan.y0; Y < plan.y1; ++Y) {
    const int row = plan.rows[Y - plan.y0];
    uint8_t* d = fb + (size_t(Y) * ScreenWidth + plan.x0) * 4;
    if (plan.contiguous) {
      opaqueRun(d, pictureRow(image, row) + size_t(plan.columns[0]) * 4, count);
      continue;
    }
    if (row != lineRow) {
      opaqueGather(line, pictureRow(image, row), plan.columns, count);
      lineRow = row;
    }
    std::memcpy(d, line, size_t(count) * 4);
  }
}

// ---- blended copies -----------------------------------------------------------------------------

// result = tinted source * weight + destination * (1 - weight), 16-bit fixed point, rounded to
// nearest: rasterBlend with term = tinted source * weight + RasterHalf per channel. A weight of 0
// gives the destination back and a full weight exactly the tinted source, so the row loops need no
// branch on either and the compiler can run them side by side.

template <bool Tinted>
RASTER_INLINE uint32_t tinted(const BlendTables& t, int c, uint32_t v) {
  if (!Tinted) return v;
  return c == 0 ? t.red[v] : (c == 1 ? t.green[v] : t.blue[v]);
}

template <bool Tinted>
RASTER_INLINE uint32_t tintedPixel(const BlendTables& t, uint32_t p) {
  if (!Tinted) return p;
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const int shift = rasterChannelShift(c);
    out |= tinted<Tinted>(t, c, (p >> shift) & 255u) << shift;
  }
  return out;
}

// The blend loops run 16 pixels at a time and finish a row one pixel at a time, so a row whose
// see-through ends were cut off is grown back, within columns [0, columns), to a whole number of
// chunks where it fits. A see-through column blends to exactly the pixel that was there (every
// framebuffer pixel is opaque), so only the time changes.
constexpr int Chunk = 16;

RASTER_INLINE void wholeChunks(int& first, int& end, int columns) {
  const int chunks = (end - first + Chunk - 1) / Chunk * Chunk;
  if (end <= first || chunks > columns) return;
  end = first + chunks < columns ? first + chunks : columns;
  first = end - chunks;
}

// ---- see-through pixels of loaded pictures ------------------------------------------------------

// Which pixels of a loaded picture are not see-through, a bit each, row by row. Glyph rows are
// mostly see-through and outlined text reads every one of them five times, so a row's ends are
// looked up here instead of being found pixel by pixel. A mask belongs to one load of one picture
// (its pixelsSerial, never 0); the kit gives a picture a new serial whenever its pixels change, so
// a mask can never be stale. Pictures with no serial, or bigger than a slot holds, have none.
//
// A frame blends a dozen or more pictures (the font, every actor's own), so masks are kept by
// serial in a table of slots wider than the game's set of pictures: serials are handed out in
// turn, so two pictures share a slot only when that many loads came between them. The slots are
// fixed arrays, so a picture loaded again while the game runs costs its mask's rebuilding and no
// allocation; a slot's pages are only touched as far as its mask reaches.
constexpr int AlphaMaskWords = 4096;  // a picture of up to 512 x 512 pixels
constexpr size_t AlphaMaskSlots = 64;
constexpr uint64_t AllBits = ~uint64_t(0);

struct AlphaMask {
  uint64_t serial = 0;
  int wordsPerRow = 0;
  uint64_t bits[AlphaMaskWords];
};

const AlphaMask* alphaMask(const KitImage& image) {
  static AlphaMask masks[AlphaMaskSlots];
  const int wordsPerRow = (image.width + 63) / 64;
  if (image.pixelsSerial == 0 || image.height > AlphaMaskWords / wordsPerRow) return nullptr;
  AlphaMask& mask = masks[image.pixelsSerial % AlphaMaskSlots];
  if (mask.serial == image.pixelsSerial) return &mask;
  mask.serial = image.pixelsSerial;
  mask.wordsPerRow = wordsPerRow;
  std::fill(mask.bits, mask.bits + wordsPerRow * image.height, uint64_t(0));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = pictureRow(image, y);
    uint64_t* bits = mask.bits + size_t(y) * size_t(wordsPerRow);
    for (int x = 0; x < image.width; ++x)
      if (row[4 * x + 3] != 0) bits[x / 64] |= uint64_t(1) << (x % 64);
  }
  return &mask;
}

RASTER_INLINE int lowestBit(uint64_t v) {
#if defined(__GNUC__)
  return __builtin_ctzll(v);
#else
  int i = 0;
  for (; !(v & 1u); v >>= 1) ++i;
  return i;
#endif
}

RASTER_INLINE int highestBit(uint64_t v) {
#if defined(__GNUC__)
  return 63 - __builtin_clzll(v);
#else
  int i = 0;
  for (; v >>= 1;) ++i;
  return i;
#endif
}

// The bits of mask word w that stand for picture columns [c0, c1); w holds at least one of them.
RASTER_INLINE uint64_t columnBits(int w, int c0, int c1) {
  const int low = c0 - 64 * w, high = c1 - 64 * w;
  uint64_t bits = low > 0 ? AllBits << low : AllBits;
  return high < 64 ? bits & ((uint64_t(1) << high) - 1) : bits;
}

// The columns [first, end) of picture row y, columns [c0, c0 + count), that are not see-through,
// counted from c0, by the mask; false when every one is.
bool maskedEnds(const AlphaMask& mask, int y, int c0, int count, int& first, int& end) {
  const uint64_t* row = mask.bits + size_t(y) * size_t(mask.wordsPerRow);
  const int c1 = c0 + count, w0 = c0 / 64, w1 = (c1 - 1) / 64;
  int w = w0;
  while (w <= w1 && (row[w] & columnBits(w, c0, c1)) == 0) ++w;
  if (w > w1) return false;
  first = 64 * w + lowestBit(row[w] & columnBits(w, c0, c1)) - c0;
  w = w1;
  while ((row[w] & columnBits(w, c0, c1)) == 0) --w;
  end = 64 * w + highestBit(row[w] & columnBits(w, c0, c1)) + 1 - c0;
  return true;
}

// maskedEnds for spans of at most 64 columns (every glyph), without loops: the span's bits are
// shifted down out of the one or two mask words that hold them.
RASTER_INLINE bool maskedEndsNarrow(const AlphaMask& mask, int y, int c0, int count, int& first,
                                    int& end) {
  const uint64_t* row = mask.bits + size_t(y) * size_t(mask.wordsPerRow);
  const int w0 = c0 / 64, shift = c0 % 64;
  uint64_t bits = row[w0] >> shift;
  // The second word only when the span reaches into it, so a row's last word is never passed.
  if (shift != 0 && (c0 + count - 1) / 64 != w0) bits |= row[w0 + 1] << (64 - shift);
  if (count < 64) bits &= (uint64_t(1) << count) - 1;
  if (bits == 0) return false;
  first = lowestBit(bits);
  end = highestBit(bits) + 1;
  return true;
}

// The same ends found from the pixels themselves.
RASTER_INLINE bool pixelEnds(const uint8_t* s, int count, int& first, int& end) {
  // Whole see-through rows (above and below a glyph) are common: one pass that the compiler
  // runs side by side finds them before any pixel-by-pixel trimming.
  const uint32_t alphaBits = 255u << rasterChannelShift(3);
  uint32_t seen = 0;
  for (int i = 0; i < count; ++i) seen |= load(s + 4 * i) & alphaBits;
  if (seen == 0) return false;
  end = count;
  while (end > 0 && s[4 * (end - 1) + 3] == 0) --end;
  first = 0;
  while (first < end && s[4 * first + 3] == 0) ++first;
  return true;
}

// A row read straight along the picture, when the tables have their integer form: one pass, the
// weight and the tint worked out beside the blend. Only columns [first, end) of the row's count
// are not see-through (alpha 0, so weight 0 whatever the opacity); the row is cut to them, then
// grown back to whole chunks.
//
// Black is a tint of 0 in every colour (the outline passes of text, four of every five): every
// tinted colour is then 0, so the source's share is the rounding half alone and the picture's
// colours are never read.
template <bool Tinted, bool Black>
RASTER_INLINE void blendAlong(uint8_t* d, const uint8_t* s, int first, int end, int columns,
                              const BlendTables& t) {
  int count = end;
  wholeChunks(first, count, columns);
  const int r = rasterChannelShift(0), g = rasterChannelShift(1), b = rasterChannelShift(2);
  const int a = rasterChannelShift(3);
  const uint32_t weightScale = t.weightScale;
  const uint32_t tr = t.tintScale[0], tg = t.tintScale[1], tb = t.tintScale[2];
  for (int i = first; i < count; ++i) {
    const uint32_t sp = load(s + 4 * i), p = load(d + 4 * i);
    const uint32_t w = (((sp >> a) & 255u) * weightScale + 128u) >> 8, keep = RasterWhole - w;
    if (Black) {
      store(d + 4 * i, rasterBlend(p, RasterHalf, RasterHalf, RasterHalf, keep));
      continue;
    }
    uint32_t sr = (sp >> r) & 255u, sg = (sp >> g) & 255u, sb = (sp >> b) & 255u;
    if (Tinted) {
      sr = (sr * tr + RasterHalf) >> 16;
      sg = (sg * tg + RasterHalf) >> 16;
      sb = (sb * tb + RasterHalf) >> 16;
    }
    store(d + 4 * i,
          rasterBlend(p, sr * w + RasterHalf, sg * w + RasterHalf, sb * w + RasterHalf, keep));
  }
}

// Otherwise a blend line holds the source half of the sum for a framebuffer row, worked out from
// one picture row through the tables: per covered column, the tinted colour times the weight plus
// the rounding half of each channel, and the weight left to the screen. Rows that show the same
// picture row (a scaled copy) share one line and only do the screen half.
//
// The screen half runs 16 pixels at a time, so a line ends in a chunk of see-through columns and
// a row is grown to whole chunks over them and over its own see-through ends. A see-through column
// blends to exactly the pixel that was there (every framebuffer pixel is opaque), so the extra
// columns, inside the copy or just beyond it on the same screen row, change only the time.
template <int Columns>
struct BlendLine {
  uint32_t term[3][Columns + Chunk];
  uint32_t keep[Columns + Chunk];
  int first = 0, end = 0;  // columns outside [first, end) are wholly see-through
  int count = 0;           // the copy's columns; [count, count + Chunk) are see-through
};

// The picture words a line reads, one per covered column, into a local array, and see-through
// words after them to the end of the last chunk: the pass that works them out then reads nothing
// the line's stores could change, and runs a whole chunk at a time.
RASTER_INLINE void lineSource(uint32_t* words, const uint8_t* s, const CopyPlan& plan, int count) {
  if (plan.contiguous)  // then the plan may hold only its first column
    std::memcpy(words, s + 4 * size_t(plan.columns[0]), 4 * size_t(count));
  else
    for (int i = 0; i < count; ++i) words[i] = load(s + 4 * size_t(plan.columns[i]));
  for (int i = count; i < (count + Chunk - 1) / Chunk * Chunk; ++i) words[i] = 0;
}

// The source half of chunk [i, i + Chunk) of a line, from its picture words: the weight and the
// tinted colour through the tables, or, when they follow the integer formulas (Linear), through
// those, so that the loop reads no table.
template <bool Tinted, bool Linear>
RASTER_INLINE void prepareChunk(uint32_t* RASTER_RESTRICT term0, uint32_t* RASTER_RESTRICT term1,
                                uint32_t* RASTER_RESTRICT term2, uint32_t* RASTER_RESTRICT keep,
                                const uint32_t* RASTER_RESTRICT words, const BlendTables& t) {
  const uint32_t* RASTER_RESTRICT weight = t.weight;
  const uint32_t weightScale = t.weightScale, tr = t.tintScale[0], tg = t.tintScale[1];
  const uint32_t tb = t.tintScale[2];
  const int a = rasterChannelShift(3), r = rasterChannelShift(0), g = rasterChannelShift(1);
  const int b = rasterChannelShift(2);
  for (int i = 0; i < Chunk; ++i) {
    const uint32_t p = words[i], alpha = (p >> a) & 255u;
    const uint32_t w = Linear ? (alpha * weightScale + 128u) >> 8 : weight[alpha];
    uint32_t cr = (p >> r) & 255u, cg = (p >> g) & 255u, cb = (p >> b) & 255u;
    if (Tinted && Linear) {
      cr = (cr * tr + RasterHalf) >> 16;
      cg = (cg * tg + RasterHalf) >> 16;
      cb = (cb * tb + RasterHalf) >> 16;
    } else if (Tinted) {
      cr = t.red[cr];
      cg = t.green[cg];
      cb = t.blue[cb];
    }
    term0[i] = cr * w + RasterHalf;
    term1[i] = cg * w + RasterHalf;
    term2[i] = cb * w + RasterHalf;
    keep[i] = RasterWhole - w;
  }
}

template <bool Tinted, int Columns>
RASTER_INLINE void prepareLine(BlendLine<Columns>& line, const BlendTables& t, const uint8_t* s,
                               const CopyPlan& plan) {
  const int count = plan.x1 - plan.x0;
  uint32_t words[Columns + Chunk];
  lineSource(words, s, plan, count);
  for (int i = 0; i < count; i += Chunk) {
    uint32_t* const at[4] = {line.term[0] + i, line.term[1] + i, line.term[2] + i, line.keep + i};
    if (t.linear)
      prepareChunk<Tinted, true>(at[0], at[1], at[2], at[3], words + i, t);
    else
      prepareChunk<Tinted, false>(at[0], at[1], at[2], at[3], words + i, t);
  }
  // The see-through tail, whatever the tables give a see-through pixel.
  for (int i = count; i < count + Chunk; ++i) {
    for (int k = 0; k < 3; ++k) line.term[k][i] = RasterHalf;
    line.keep[i] = RasterWhole;
  }
  int first = 0, end = count;
  while (first < end && line.keep[first] == RasterWhole) ++first;
  while (end > first && line.keep[end - 1] == RasterWhole) --end;
  line.first = first;
  line.end = end;
  line.count = count;
}

// Blends 16 columns of a line onto the 16 screen pixels at d. The pixels go through a local word
// array, so the compiler sees nothing overlap and works the chunk as a whole.
RASTER_INLINE void blendChunk(uint8_t* d, const uint32_t* tr, const uint32_t* tg,
                              const uint32_t* tb, const uint32_t* keep) {
  uint32_t px[Chunk];
  std::memcpy(px, d, sizeof px);
  for (int i = 0; i < Chunk; ++i) px[i] = rasterBlend(px[i], tr[i], tg[i], tb[i], keep[i]);
  std::memcpy(d, px, sizeof px);
}

// The N chunks of a line from column i onto `rows` screen rows: every term of them read before
// the first pixel is written, then row by row. Read between the writes, chunk by chunk, the terms
// took longer to come (a scaled copy's row of up to four chunks, at zoom 3: some 5 % of its time).
template <int N, int Columns>
RASTER_INLINE void blendChunksAhead(uint8_t* d, const BlendLine<Columns>& line, int i, int rows) {
  constexpr size_t stride = size_t(ScreenWidth) * 4;
  uint32_t tr[N][Chunk], tg[N][Chunk], tb[N][Chunk], keep[N][Chunk];
  for (int c = 0; c < N; ++c) {
    std::memcpy(tr[c], line.term[0] + i + c * Chunk, sizeof tr[c]);
    std::memcpy(tg[c], line.term[1] + i + c * Chunk, sizeof tg[c]);
    std::memcpy(tb[c], line.term[2] + i + c * Chunk, sizeof tb[c]);
    std::memcpy(keep[c], line.keep + i + c * Chunk, sizeof keep[c]);
  }
  for (int j = 0; j < rows; ++j)
    for (int c = 0; c < N; ++c)
      blendChunk(d + j * stride + 4 * size_t(i + c * Chunk), tr[c], tg[c], tb[c], keep[c]);
}

// Blends the line onto `rows` screen rows, the first at d: each chunk of the line is read once
// for all of them (a scaled copy shows each picture row on several screen rows).
template <int Columns>
RASTER_INLINE void blendLine(uint8_t* d, const BlendLine<Columns>& line, int x0, int rows) {
  constexpr size_t stride = size_t(ScreenWidth) * 4;
  int first = line.first, end = line.end;
  // Whole chunks: inside the copy's own columns where they fit there, else reaching into the
  // line's see-through tail, as far as the screen row goes.
  const int chunks = (end - first + Chunk - 1) / Chunk * Chunk, tail = line.count + Chunk;
  wholeChunks(
      first, end,
      chunks <= line.count ? line.count : (tail < ScreenWidth - x0 ? tail : ScreenWidth - x0));
  int i = first;
  switch ((end - first) / Chunk) {
    case 1:
      blendChunksAhead<1>(d, line, i, rows);
      i += Chunk;
      break;
    case 2:
      blendChunksAhead<2>(d, line, i, rows);
      i += 2 * Chunk;
      break;
    case 3:
      blendChunksAhead<3>(d, line, i, rows);
      i += 3 * Chunk;
      break;
    case 4:
      blendChunksAhead<4>(d, line, i, rows);
      i += 4 * Chunk;
      break;
    default:  // wider lines, chunk by chunk
      break;
  }
  for (; i + Chunk <= end; i += Chunk) {
    uint32_t tr[Chunk], tg[Chunk], tb[Chunk], keep[Chunk];
    std::memcpy(tr, line.term[0] + i, sizeof tr);
    std::memcpy(tg, line.term[1] + i, sizeof tg);
    std::memcpy(tb, line.term[2] + i, sizeof tb);
    std::memcpy(keep, line.keep + i, sizeof keep);
    for (int j = 0; j < rows; ++j) blendChunk(d + j * stride + 4 * size_t(i), tr, tg, tb, keep);
  }
  for (; i < end; ++i) {
    for (int j = 0; j < rows; ++j) {
      uint8_t* at = d + j * stride + 4 * size_t(i);
      store(at,
            rasterBlend(load(at), line.term[0][i], line.term[1][i], line.term[2][i], line.keep[i]));
    }
  }
}

// ---- blend lines shared between copies ----------------------------------------------------------

// A burst of debris or flames is the same sprite at the same scale, opacity and alignment many
// times over, so its blend lines are the same too. The lines of the last few such copies are kept
// and used again. A line is a function of the picture bytes it read, the plan's columns and the
// tables alone, and all of these are compared before one is used, so a kept line can never show
// anything but what preparing it afresh would.
constexpr int SharedColumns = 64;  // the widest copy (and the widest span of picture) kept
constexpr int SharedRows = 16;     // blocks up to a sprite's height
constexpr int SharedCopies = 4;    // a view zoom of 1.25 places a sprite four ways

struct SharedCopy {
  bool used = false;
  float key[4] = {0, 0, 0, 0};  // the tables' tint and opacity
  bool tinted = false;
  int count = 0, low = 0, span = 0;  // columns covered; picture columns [low, low + span) read
  int columns[SharedColumns];
  int top = 0;         // the picture row whose line is lines[0]
  uint32_t ready = 0;  // bit per line kept
  uint8_t source[SharedRows][SharedColumns * 4];
  // The picture (by its pixelsSerial, 0 for none known) and row each line was last known to show;
  // while the picture keeps that serial its bytes are the same, so the line serves unread.
  uint64_t serial[SharedRows];
  int row[SharedRows];
  BlendLine<SharedColumns> lines[SharedRows];
};

struct SharedLines {
  SharedCopy copies[SharedCopies];
  int next = 0;  // the copy replaced when a new one comes
};
SharedLines sharedLines;

// Whether n words at a and b are the same; no early exit, so the compiler compares side by side.
RASTER_INLINE bool sameWords(const void* a, const void* b, int n) {
  uint32_t differ = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t x, y;
    std::memcpy(&x, static_cast<const uint8_t*>(a) + 4 * i, 4);
    std::memcpy(&y, static_cast<const uint8_t*>(b) + 4 * i, 4);
    differ |= x ^ y;
  }
  return differ == 0;
}

// The kept copy whose lines serve this plan (starting a fresh one if none does), or null when the
// copy is too big to keep or reads along its picture row with no column table.
RASTER_INLINE SharedCopy* sharedCopyFor(const CopyPlan& plan, const BlendTables& tables,
                                        bool tinted) {
  const int count = plan.x1 - plan.x0, rowCount = plan.y1 - plan.y0;
  if (plan.contiguous || count > SharedColumns) return nullptr;
  int low = plan.columns[0], high = plan.columns[0];
  for (int i = 1; i < count; ++i) {
    low = plan.columns[i] < low ? plan.columns[i] : low;
    high = plan.columns[i] > high ? plan.columns[i] : high;
  }
  int top = plan.rows[0], bottom = plan.rows[0];
  for (int i = 1; i < rowCount; ++i) {
    top = plan.rows[i] < top ? plan.rows[i] : top;
    bottom = plan.rows[i] > bottom ? plan.rows[i] : bottom;
  }
  if (high - low >= SharedColumns || bottom - top >= SharedRows) return nullptr;
  for (SharedCopy& copy : sharedLines.copies) {
    if (copy.used && copy.tinted == tinted && copy.count == count && copy.low == low &&
        copy.span == high - low + 1 && std::memcmp(copy.key, tables.key, sizeof copy.key) == 0 &&
        sameWords(copy.columns, plan.columns, count)) {
      // Lines are kept by their place in the block. One kept for another picture row still
      // serves when that row held the same bytes, since the line follows from them alone.
      copy.top = top;
      return &copy;
    }
  }
  SharedCopy& copy = sharedLines.copies[sharedLines.next];
  sharedLines.next = (sharedLines.next + 1) % SharedCopies;
  copy.used = true;
  std::memcpy(copy.key, tables.key, sizeof copy.key);
  copy.tinted = tinted;
  copy.count = count;
  copy.low = low;
  copy.span = high - low + 1;
  std::memcpy(copy.columns, plan.columns, sizeof(int) * size_t(count));
  copy.top = top;
  copy.ready = 0;
  return &copy;
}

// The kept line of picture row `row`, prepared now unless it is kept for the same row of the same
// unchanged picture, or with the same bytes.
template <bool Tinted>
RASTER_INLINE const BlendLine<SharedColumns>& sharedLine(SharedCopy& copy, const KitImage& image,
                                                         int row, const CopyPlan& plan,
                                                         const BlendTables& tables) {
  const uint8_t* s = pictureRow(image, row);
  const uint8_t* read = s + 4 * size_t(copy.low);
  const int at = row - copy.top;
  const uint32_t bit = 1u << at;
  const uint64_t serial = image.pixelsSerial;
  if (copy.ready & bit) {
    if (serial != 0 && copy.serial[at] == serial && copy.row[at] == row) return copy.lines[at];
    if (sameWords(copy.source[at], read, copy.span)) {
      copy.serial[at] = serial;
      copy.row[at] = row;
      return copy.lines[at];
    }
  }
  prepareLine<Tinted>(copy.lines[at], tables, s, plan);
  std::memcpy(copy.source[at], read, 4 * size_t(copy.span));
  copy.serial[at] = serial;
  copy.row[at] = row;
  copy.ready |= bit;
  return copy.lines[at];
}

// The rows of a copy read straight along its picture, each cut to its ends that are not
// see-through.
template <bool Tinted, bool Black>
RASTER_INLINE void blendAlongRows(const CopySource& src, const CopyPlan& plan,
                                  const BlendTables& tables) {
  const KitImage& image = *src.image;
  const AlphaMask* mask = alphaMask(image);
  const int c0 = plan.columns[0], count = plan.x1 - plan.x0;
  // The seen ends of every row first, then the blends in a loop of their own: a glyph's rows are
  // a chunk or two long, so what a row's blend sets up would otherwise cost as much as the blend.
  struct SeenRow {
    int y, first, end;
  };
  constexpr int Batch = 64;
  SeenRow seen[Batch];
  for (int from = plan.y0; from < plan.y1; from += Batch) {
    const int to = from + Batch < plan.y1 ? from + Batch : plan.y1;
    int n = 0;
    for (int Y = from; Y < to; ++Y) {
      const int row = plan.rows[Y - plan.y0];
      int first = 0, end = 0;
      const bool any = !mask ? pixelEnds(pictureRow(image, row) + 4 * size_t(c0), count, first, end)
                       : count <= 64 ? maskedEndsNarrow(*mask, row, c0, count, first, end)
                                     : maskedEnds(*mask, row, c0, count, first, end);
      if (any) seen[n++] = {Y, first, end};
    }
    for (int k = 0; k < n; ++k) {
      const int Y = seen[k].y;
      blendAlong<Tinted, Black>(rasterFrame.pixels + (size_t(Y) * ScreenWidth + plan.x0) * 4,
                                pictureRow(image, plan.rows[Y - plan.y0]) + 4 * size_t(c0),
                                seen[k].first, seen[k].end, count, tables);
    }
  }
}

template <bool Tinted>
RASTER_INLINE void blendRows(const CopySource& src, const CopyPlan& plan,
                             const BlendTables& tables) {
  const KitImage& image = *src.image;
  rasterTouch(plan.x0, plan.x1, plan.y0, plan.y1, false);
  uint8_t* fb = rasterFrame.pixels;
  if (plan.contiguous && tables.linear) {
    const bool black =
        tables.tintScale[0] == 0 && tables.tintScale[1] == 0 && tables.tintScale[2] == 0;
    if (Tinted && black)
      blendAlongRows<true, true>(src, plan, tables);
    else
      blendAlongRows<Tinted, false>(src, plan, tables);
    return;
  }
  SharedCopy* copy = sharedCopyFor(plan, tables, Tinted);
  BlendLine<ScreenWidth> line;
  for (int Y = plan.y0; Y < plan.y1;) {
    // The run of screen rows that show this picture row.
    const int row = plan.rows[Y - plan.y0];
    int rows = 1;
    while (Y + rows < plan.y1 && plan.rows[Y + rows - plan.y0] == row) ++rows;
    uint8_t* d = fb + (size_t(Y) * ScreenWidth + plan.x0) * 4;
    if (copy) {
      blendLine(d, sharedLine<Tinted>(*copy, image, row, plan, tables), plan.x0, rows);
    } else {
      prepareLine<Tinted>(line, tables, pictureRow(image, row), plan);
      blendLine(d, line, plan.x0, rows);
    }
    Y += rows;
  }
}

RASTER_WIDE void blendRowsPlain(const CopySource& src, const CopyPlan& plan,
                                const BlendTables& tables) {
  blendRows<false>(src, plan, tables);
}

RASTER_WIDE void blendRowsTinted(const CopySource& src, const CopyPlan& plan,
                                 const BlendTables& tables) {
  blendRows<true>(src, plan, tables);
}

// ---- turned copies ------------------------------------------------------------------------------

// One pixel at a time, for copies that are turned.
void opaquePixel(uint8_t* d, uint32_t sp) {
  store(d, sp | rasterOpaqueAlpha());
}

template <bool Tinted>
void blendPixel(uint8_t* d, uint32_t sp, const BlendTables& t) {
  const uint32_t weight = t.weight[(sp >> rasterChannelShift(3)) & 255u];
  const uint32_t s = tintedPixel<Tinted>(t, sp);
  uint32_t term[3];
  for (int c = 0; c < 3; ++c) term[c] = ((s >> rasterChannelShift(c)) & 255u) * weight + RasterHalf;
  store(d, rasterBlend(load(d), term[0], term[1], term[2], RasterWhole - weight));
}

// Any view or copy angle: every pixel of the bounding box is mapped back on its own.
template <typename Pixel>
void copyTurned(const CopySource& src, const RasterQuad& quad, Pixel pixel) {
  RasterSpan span;
  if (!rasterBounds(quad, span)) return;
  const KitImage& image = *src.image;
  RasterInverse inv = rasterInverse(quad);
  uint8_t* fb = rasterFramebuffer();
  rasterMarkDrawn(span.x0, span.x1, span.y0, span.y1);
  for (int Y = span.y0; Y < span.y1; ++Y) {
    for (int X = span.x0; X < span.x1; ++X) {
      float ux, uy;
      rasterLocal(inv, X, Y, ux, uy);
      if (!(ux >= 0.0f && ux < quad.w && uy >= 0.0f && uy < quad.h)) continue;
      int px = pictureIndex(rasterCell(ux, src.w), src.w, src.baseX, src.flipX, image.width);
      int py = pictureIndex(rasterCell(uy, src.h), src.h, src.baseY, src.flipY, image.height);
      pixel(fb + (size_t(Y) * ScreenWidth + X) * 4,
            load(image.rgba.data() + (size_t(py) * image.width + px) * 4));
    }
  }
}

// ---- entry points -------------------------------------------------------------------------------

void copyOpaque(const CopySource& src, int dx, int dy) {
  if (rasterViewTurned()) {
    copyTurned(src, copyQuad(src, dx, dy, 0.0f, 1.0f), opaquePixel);
    return;
  }
  CopyPlan plan;
  if (planUnturned(src, dx, dy, 1.0f, plan)) copyOpaqueRows(src, plan);
}

// The blended copies take the table-free path when nothing is tinted.
void copyBlended(const CopySource& src, int dx, int dy, float angle, float zoom, float opacity) {
  const BlendTables& tables = blendTables(src.image->tint, opacity);
  if (angle != 0.0f || rasterViewTurned()) {
    const RasterQuad quad = copyQuad(src, dx, dy, angle, zoom);
    if (tables.identity)
      copyTurned(src, quad, [&](uint8_t* d, uint32_t sp) { blendPixel<false>(d, sp, tables); });
    else
      copyTurned(src, quad, [&](uint8_t* d, uint32_t sp) { blendPixel<true>(d, sp, tables); });
    return;
  }
  CopyPlan plan;
  if (!planUnturned(src, dx, dy, zoom, plan)) return;
  if (tables.identity)
    blendRowsPlain(src, plan, tables);
  else
    blendRowsTinted(src, plan, tables);
}

// Block sizes beyond this are treated as this; no picture or screen comes near it.
constexpr float MaxBlock = 1 << 24;

// floor(v) kept inside [-MaxBlock, MaxBlock], for a finite v; made without library calls, since
// every copy takes two.
int wholeCorner(float v) {
  if (!(v > -MaxBlock)) return -int(MaxBlock);
  if (!(v < MaxBlock)) return int(MaxBlock);
  const int i = int(v);  // toward zero
  return float(i) > v ? i - 1 : i;
}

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
  src.baseX = wholeCorner(sx1);
  src.baseY = wholeCorner(sy1);
  src.flipX = flipX;
  src.flipY = flipY;
  return true;
}

}  // namespace

void rasterCopy(RasterCopyKind kind, KitImage* image, const float source[4], int dx, int dy,
                float angle, float zoom, float opacity, bool flipX, bool flipY) {
  if (kind == RasterCopyKind::Scaled) {
    if (zoom == 0.0f || !(opacity > 0.0f)) return;
    if (opacity > 1.0f) opacity = 1.0f;
  }
  CopySource src;
  if (!copySource(image, source[0], source[1], source[2], source[3], flipX, flipY, src)) return;
  if (kind == RasterCopyKind::Opaque)
    copyOpaque(src, dx, dy);
  else
    copyBlended(src, dx, dy, angle, zoom, opacity);
}

// A copy noted by a still frame is drawn later through rasterCopy, else now.
static void copyOrNote(RasterCopyKind kind, KitImage* image, const float source[4], int dx, int dy,
                       float angle, float zoom, float opacity, bool flipX, bool flipY) {
  if (rasterNoting &&
      rasterNoteCopy(kind, image, source, dx, dy, angle, zoom, opacity, flipX, flipY))
    return;
  rasterCopy(kind, image, source, dx, dy, angle, zoom, opacity, flipX, flipY);
}

void drawImageRect(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                   bool flipX, bool flipY) {
  const float source[4] = {sx1, sy1, sx2, sy2};
  copyOrNote(RasterCopyKind::Opaque, image, source, dx, dy, 0.0f, 1.0f, 1.0f, flipX, flipY);
}

void drawImageRectBlended(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx,
                          int dy, bool flipX, bool flipY) {
  const float source[4] = {sx1, sy1, sx2, sy2};
  copyOrNote(RasterCopyKind::Blended, image, source, dx, dy, 0.0f, 1.0f, 1.0f, flipX, flipY);
}

void drawImageRectEx(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                     float angle, float zoom, float opacity, bool flipX, bool flipY) {
  const float source[4] = {sx1, sy1, sx2, sy2};
  copyOrNote(RasterCopyKind::Scaled, image, source, dx, dy, angle, zoom, opacity, flipX, flipY);
}
