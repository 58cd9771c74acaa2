#include "game/tile_layer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/scene.h"
#include "kit/kit.h"
#include "level/tilemap.h"
#include "media/images.h"

namespace {

// A map is at most 255 x 255 cells (its sides are bytes).
constexpr int MaxCells = 255 * 255;
// Past this many changed cells at once (a level loaded over one of the same size) the whole grid
// is drawn again: cheaper than cell by cell, and the same pixels.
constexpr int MostCellsRedrawn = 256;

// What the kept grid was drawn from: the view, the map's size, every cell's code and the sprite
// sets. The kept picture is a function of these alone.
struct KeptGrid {
  bool valid = false;
  float offsetX = 0, offsetY = 0, zoom = 1;
  int width = 0, height = 0;
  uint32_t sprites = 0;
  uint8_t codes[MaxCells];
};
KeptGrid kept;

// Set while the check draws its second frame: the grid is drawn from scratch and the kept one is
// left alone.
bool fromScratch = false;

bool sameView(float offsetX, float offsetY, float zoom) {
  // Compared as bits, so a view is the same exactly when every float step would be.
  const float now[3] = {offsetX, offsetY, zoom}, then[3] = {kept.offsetX, kept.offsetY, kept.zoom};
  return std::memcmp(now, then, sizeof now) == 0;
}

void drawWholeGrid(float offsetX, float offsetY, float zoom) {
  setViewTransform(offsetX, offsetY, 0.0f, zoom, true);
  drawGrid(0.0f, 0.0f);
}

void keepWholeGrid(float offsetX, float offsetY, float zoom) {
  drawWholeGrid(offsetX, offsetY, zoom);
  keepFrameAsLayer();
  kept.valid = true;
  kept.offsetX = offsetX;
  kept.offsetY = offsetY;
  kept.zoom = zoom;
  kept.width = tileMap.width;
  kept.height = tileMap.height;
  kept.sprites = spriteSetChanges();
  std::memcpy(kept.codes, tileMap.cells, size_t(tileMap.width) * tileMap.height);
}

// The screen pixels a world span [a, a + CellSize) may touch under the view along one axis: a
// pixel more on each side than its ends, so rounding never leaves one out.
void screenSpan(float a, float shift, float centre, float zoom, int& from, int& to) {
  const float p = centre + zoom * (a + shift - centre);
  const float q = centre + zoom * (a + float(CellSize) + shift - centre);
  const float low = p < q ? p : q, high = p < q ? q : p;
  const float limit = 100000.0f;
  from = low > -limit ? int(std::floor(low)) - 1 : -int(limit);
  to = high < limit ? int(std::ceil(high)) + 1 : int(limit);
}

// Draws cell (column, row) afresh over the kept grid shown in the framebuffer and copies it into
// the kept grid. A cell's tile and pickup cover exactly the pixels whose centres fall in the cell,
// the same ones at any zoom, so neighbours keep theirs; under a missing tile picture the cell is
// black, as on a cleared screen.
void redrawCell(int column, int row, uint8_t code) {
  const float x = float(CellSize * column), y = float(CellSize * row);
  fillRect(x, y, x + float(CellSize), y + float(CellSize), 0.0f, 0.0f, 0.0f, 1.0f);
  drawGridCell(code, x, y);
  int x0, x1, y0, y1;
  screenSpan(x, kept.offsetX, float(ScreenWidth / 2), kept.zoom, x0, x1);
  screenSpan(y, -kept.offsetY, float(ScreenHeight / 2), kept.zoom, y0, y1);
  // The framebuffer holds the kept grid and the cells redrawn so far, nothing else yet, so the
  // pixels of the span around the cell are right to keep.
  keepFrameAreaInLayer(x0, y0, x1, y1);
}

}  // namespace

void drawTileLayer(float offsetX, float offsetY, float zoom) {
  const int cells = tileMap.cells ? int(tileMap.width) * int(tileMap.height) : 0;
  if (fromScratch || cells == 0 || cells > MaxCells) {
    if (!fromScratch) kept.valid = false;
    drawWholeGrid(offsetX, offsetY, zoom);
    return;
  }
  if (!kept.valid || !sameView(offsetX, offsetY, zoom) || kept.width != tileMap.width ||
      kept.height != tileMap.height || kept.sprites != spriteSetChanges() || !showKeptLayer()) {
    keepWholeGrid(offsetX, offsetY, zoom);
    return;
  }
  setViewTransform(offsetX, offsetY, 0.0f, zoom, false);
  const uint8_t* codes = tileMap.cells;
  if (std::memcmp(kept.codes, codes, size_t(cells)) == 0) return;
  int changed = 0;
  for (int i = 0; i < cells; ++i) changed += kept.codes[i] != codes[i];
  if (changed > MostCellsRedrawn) {
    keepWholeGrid(offsetX, offsetY, zoom);
    return;
  }
  for (int i = 0; i < cells; ++i) {
    if (kept.codes[i] == codes[i]) continue;
    redrawCell(i % tileMap.width, i / tileMap.width, codes[i]);
    kept.codes[i] = codes[i];
  }
}

void forgetTileLayer() {
  kept.valid = false;
  forgetKeptLayer();
}

bool tileLayerChecked() {
  static const bool checked = [] {
    const char* value = std::getenv("BLASTWICK_CHECK_LAYER");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
  }();
  return checked;
}

void drawCheckedFrame(void (*draw)()) {
  draw();
  if (!tileLayerChecked()) return;
  fromScratch = true;
  const int differs = compareRedrawnFrame(draw);
  fromScratch = false;
  if (differs < 0) return;
  tellPlayer("Kept tile layer", "frame " + std::to_string(kitFramesPresented() + 1) +
                                    " differs from the same frame drawn afresh at pixel (" +
                                    std::to_string(differs % ScreenWidth) + ", " +
                                    std::to_string(differs / ScreenWidth) + ")");
  std::exit(3);
}
