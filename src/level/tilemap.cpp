#include "level/tilemap.h"

#include <cstring>

#include "core/random.h"
#include "kit/kit.h"
#include "kit/safe_file.h"
#include "level/map_format.h"

TileMap tileMap;

namespace {

// Replaces the grid by a fresh one of width * height plain Floor cells.
void allocateGrid() {
  delete[] tileMap.cells;
  tileMap.cells = new uint8_t[size_t(tileMap.width) * tileMap.height]();
}

// Whatever a failed load leaves, drawing and play need a grid that matches the header.
void keepGridValid() {
  if (tileMap.cells == nullptr) allocateGrid();
}

// Floor may turn into one of the floor pictures; walls draw their picture afresh on every load.
// Exactly one random number per Floor, Wall or Wall2 cell, none for any other code, in cell order:
// a run is fixed by the seed, so this order must never change.
void decorate() {
  const size_t count = size_t(tileMap.width) * tileMap.height;
  for (size_t i = 0; i < count; ++i) {
    uint8_t& cell = tileMap.cells[i];
    if (cell == Floor) {
      switch (drawRandom() % 8) {
        case 1:
        case 2:
          cell = Floor2;
          break;
        case 3:
          cell = Floor3;
          break;
        case 4:
        case 5:
          cell = Floor4;
          break;
        default:
          break;
      }
    } else if (cell == Wall || cell == Wall2) {
      cell = drawRandom() % 2 == 1 ? Wall2 : Wall;
    }
  }
}

}  // namespace

std::string mapFilePath(uint8_t slot) {
  return "maps\\map" + std::to_string(slot) + ".map";
}

void resetMap() {
  tileMap.width = DefaultMapWidth;
  tileMap.height = DefaultMapHeight;
  allocateGrid();
  tileMap.spawnCol = DefaultSpawnCol;
  tileMap.spawnRow = DefaultSpawnRow;
  tileMap.fuseSeconds = DefaultFuseSeconds;
  tileMap.goalPercent = DefaultGoalPercent;
}

void freeMap() {
  delete[] tileMap.cells;
  tileMap.cells = nullptr;
}

bool loadMapFromBytes(const uint8_t* bytes, size_t size, bool decorateCells) {
  MapFile file;
  if (!decodeMapFile(bytes, size, file)) {
    keepGridValid();
    return false;
  }
  copyMapHeader(file, tileMap);
  allocateGrid();
  std::memcpy(tileMap.cells, file.cells.data(), file.cells.size());
  if (decorateCells) decorate();
  return true;
}

bool loadMap(uint8_t slot) {
  std::string bytes;
  if (!readFileStart(resolveDataPath(mapFilePath(slot).c_str()), bytes, MapFileMaxSize)) {
    keepGridValid();
    return false;
  }
  return loadMapFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string mapFileBytes() {
  MapFile file;
  copyMapHeader(tileMap, file);
  if (tileMap.cells != nullptr) {
    file.cells.assign(tileMap.cells, tileMap.cells + size_t(tileMap.width) * tileMap.height);
  }
  return encodeMapFile(file);
}

bool saveMap(uint8_t slot, std::string* reason) {
  // Without a grid there is no level to save; writing an empty one would wipe the file.
  if (tileMap.cells == nullptr) return false;
  const std::string bytes = mapFileBytes();
  return writeFileSafely(resolveSavePath(mapFilePath(slot).c_str()),
                         reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), reason);
}

MapBounds occupiedBounds() {
  int minCol = tileMap.width - 1, minRow = tileMap.height - 1, maxCol = 0, maxRow = 0;
  for (int c = 0; tileMap.cells != nullptr && c < tileMap.width; ++c) {
    for (int r = 0; r < tileMap.height; ++r) {
      const uint8_t cell = cellAt(c, r);
      if (cell == Floor || cell == Floor2 || cell == Floor3 || cell == Floor4) continue;
      if (c < minCol) minCol = c;
      if (r < minRow) minRow = r;
      if (c > maxCol) maxCol = c;
      if (r > maxRow) maxRow = r;
    }
  }
  const float cell = float(CellSize);
  return {cell * float(minCol), cell * float(minRow), cell * float(maxCol) + cell,
          cell * float(maxRow) + cell};
}

bool isPassable(int16_t col, int16_t row) {
  if (tileMap.cells == nullptr) return false;
  const uint8_t cell = cellAt(col, row);
  return cell != Wall && cell != Wall2 && cell != Barrel;
}
