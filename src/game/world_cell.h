// Turning world pixels into cell indices: divide by 16 and truncate toward zero, so -0.5 still
// lies in column 0.
#pragma once

#include "level/tile_code.h"

// The cell index of a world coordinate. Anything at or beyond one whole cell left of or above the
// grid gives -1 and anything beyond 255 cells gives 256: no grid reaches those, so a far-off point
// can never wrap round into a cell on the other side of the map.
inline int cellIndexOf(float coordinate) {
  float cells = coordinate / float(CellSize);
  if (!(cells > -1.0f)) return -1;
  if (cells >= 256.0f) return 256;
  return (int)cells;
}
