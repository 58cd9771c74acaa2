// The tile map: the level in memory. One global TileMap, used in turn by the menu, the run and the
// editor, with its file maps\map<N>.map: a 12-byte header and one byte per cell.
#pragma once

#include <cstdint>
#include <string>

#include "level/map_format.h"
#include "level/tile_code.h"

struct TileMap {
  uint8_t width = DefaultMapWidth;
  uint8_t height = DefaultMapHeight;
  uint8_t spawnCol = DefaultSpawnCol;
  uint8_t spawnRow = DefaultSpawnRow;
  uint8_t* cells = nullptr;  // width * height codes, row-major
  uint8_t goalPercent = DefaultGoalPercent;
  uint8_t fuseSeconds = DefaultFuseSeconds;
};

extern TileMap tileMap;

struct MapBounds {
  float left, top, right, bottom;
};

// The relative path of a slot's map file, "maps\map<N>.map".
std::string mapFilePath(uint8_t slot);
// Replaces the map by the default empty 50 x 37 map of plain Floor.
void resetMap();
// Releases the grid; the header fields keep their values.
void freeMap();
// Reads the slot's map file and decorates its floor and walls from the shared random generator;
// false when the file is missing or refused (the map is then left as it was).
bool loadMap(uint8_t slot);
// Decodes map file bytes into the TileMap (as loadMap does after reading); false when rejected.
// Without decorateCells the cells stay exactly as the file has them and no random number is drawn.
bool loadMapFromBytes(const uint8_t* bytes, size_t size, bool decorateCells = true);
// Writes the TileMap as the slot's map file (safely: a temporary file renamed over the old one);
// false when nothing could be written, with the reason in words for the player when asked.
bool saveMap(uint8_t slot, std::string* reason = nullptr);
// The map file bytes of the TileMap as it is.
std::string mapFileBytes();
// The pixel rectangle of every cell that is not one of the four floors.
MapBounds occupiedBounds();
// False for Wall, Wall2 and Barrel; the caller keeps (col, row) inside the grid.
bool isPassable(int16_t col, int16_t row);
// The cell code at (col, row); the caller keeps it inside the grid.
inline uint8_t& cellAt(int col, int row) {
  return tileMap.cells[row * tileMap.width + col];
}
