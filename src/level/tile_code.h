// The codes of the map's cells, one byte each in the map file and in the TileMap.
#pragma once

#include <cstdint>

enum TileCode : uint8_t {
  Floor = 0,
  Wall = 1,
  Barrel = 2,
  Keg = 3,
  TimesTwo = 4,
  TimesFour = 5,
  Gold = 6,
  Floor2 = 7,
  Floor3 = 8,
  Floor4 = 9,
  Wall2 = 10,
  FloorBoom = 11,
};

constexpr int TileCodeCount = 12;
// The last code a cell may hold; the editor's brushes past it are no tile.
constexpr uint8_t LastTileCode = TileCodeCount - 1;

// A cell of the map is CellSize x CellSize world pixels: cell (c, r) covers x from CellSize * c to
// CellSize * (c + 1); its centre lies CellCentre further in.
constexpr int CellSize = 16;
constexpr int CellCentre = CellSize / 2;
