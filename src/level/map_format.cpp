/*
 * Converts a MapFile to map file bytes and back; both functions spell out the same header offsets,
 * so a field moved in one must move in the other.
 */
#include "level/map_format.h"

#include <algorithm>

#include "level/tile_code.h"

bool decodeMapFile(const uint8_t* bytes, size_t size, MapFile& out) {
  if (size < MapHeaderSize || bytes[0] == 0 || bytes[1] == 0) return false;
  out.width = bytes[0];
  out.height = bytes[1];
  out.spawnCol = bytes[2];
  out.spawnRow = bytes[3];
  // bytes 4..7 and 10..11 are reserved: whatever a file holds there means nothing.
  out.goalPercent = bytes[8];
  out.fuseSeconds = bytes[9];
  const size_t cellCount = size_t(out.width) * out.height;
  // The size check above keeps this subtraction from wrapping. A 20-byte file with a 5 x 4 header
  // has 8 of its 20 cells present; the resize below adds the other 12 as Floor.
  const size_t present = std::min(cellCount, size - MapHeaderSize);
  out.cells.assign(bytes + MapHeaderSize, bytes + MapHeaderSize + present);
  out.cells.resize(cellCount, Floor);
  return true;
}

std::string encodeMapFile(const MapFile& map) {
  const size_t cellCount = size_t(map.width) * map.height;
  std::string bytes(MapHeaderSize + cellCount, '\0');
  bytes[0] = char(map.width);
  bytes[1] = char(map.height);
  bytes[2] = char(map.spawnCol);
  bytes[3] = char(map.spawnRow);
  bytes[8] = char(map.goalPercent);
  bytes[9] = char(map.fuseSeconds);
  const size_t present = std::min(cellCount, map.cells.size());
  for (size_t i = 0; i < present; ++i) bytes[MapHeaderSize + i] = char(map.cells[i]);
  return bytes;
}
