// The map file as bytes: a 12-byte header and one byte per cell. This half knows nothing of the
// global TileMap, the data folder or the random generator, so the level converter and the fuzzer
// can use it on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t MapHeaderSize = 12;
// The largest file a reader ever needs: a 255 x 255 grid behind the header.
constexpr size_t MapFileMaxSize = MapHeaderSize + 255 * 255;

// The empty map the editor opens on and the header a new map starts from: 50 x 37 cells, the
// spawn in the middle cell, fuse 5 s, goal 75 %.
constexpr uint8_t DefaultMapWidth = 50;
constexpr uint8_t DefaultMapHeight = 37;
constexpr uint8_t DefaultSpawnCol = DefaultMapWidth / 2;
constexpr uint8_t DefaultSpawnRow = DefaultMapHeight / 2;
constexpr uint8_t DefaultGoalPercent = 75;
constexpr uint8_t DefaultFuseSeconds = 5;

// The content of a map file, cells row-major (width * height of them).
struct MapFile {
  uint8_t width = DefaultMapWidth;
  uint8_t height = DefaultMapHeight;
  uint8_t spawnCol = DefaultSpawnCol;
  uint8_t spawnRow = DefaultSpawnRow;
  uint8_t goalPercent = DefaultGoalPercent;
  uint8_t fuseSeconds = DefaultFuseSeconds;
  std::vector<uint8_t> cells;
};

// The six header fields, from one form of a map to another: the file, the global TileMap and the
// editor's snapshots all name them alike.
template <typename From, typename To>
void copyMapHeader(const From& from, To& to) {
  to.width = from.width;
  to.height = from.height;
  to.spawnCol = from.spawnCol;
  to.spawnRow = from.spawnRow;
  to.goalPercent = from.goalPercent;
  to.fuseSeconds = from.fuseSeconds;
}

// Reads map file bytes. False (and out untouched) when the header is incomplete or the size is
// 0 wide or 0 high. Cells the file lacks are Floor; bytes past the grid are ignored; cell values
// are kept whatever they are.
bool decodeMapFile(const uint8_t* bytes, size_t size, MapFile& out);
// The file bytes: the header with its reserved bytes zero, then the cells as they are. A cell list
// shorter than width * height is padded with Floor so the file always matches its header.
std::string encodeMapFile(const MapFile& map);
