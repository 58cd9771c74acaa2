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

// The content of a map file, cells row-major (width * height of them).
struct MapFile {
  uint8_t width = 50;
  uint8_t height = 37;
  uint8_t spawnCol = 25;
  uint8_t spawnRow = 18;
  uint8_t goalPercent = 75;
  uint8_t fuseSeconds = 5;
  std::vector<uint8_t> cells;
};

// Reads map file bytes. False (and out untouched) when the header is incomplete or the size is
// 0 wide or 0 high. Cells the file lacks are Floor; bytes past the grid are ignored; cell values
// are kept whatever they are.
bool decodeMapFile(const uint8_t* bytes, size_t size, MapFile& out);
// The file bytes: the header with its reserved bytes zero, then the cells as they are. A cell list
// shorter than width * height is padded with Floor so the file always matches its header.
std::string encodeMapFile(const MapFile& map);
