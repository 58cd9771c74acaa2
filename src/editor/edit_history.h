// The editor's undo and redo: whole copies of the map taken before each change. The copies live
// in a fixed set of HistoryLimit + 2 places whose room is made when the editor opens or a load
// changes the map's size, so a change in a frame allocates nothing. A copy is at most a header
// and 255 x 255 cells, so the history never holds more than about 17 MB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The map as the editor changes it: the header fields and the cells exactly as they are in memory,
// decoration included, so putting one back is exact.
struct MapSnapshot {
  uint8_t width = 0;
  uint8_t height = 0;
  uint8_t spawnCol = 0;
  uint8_t spawnRow = 0;
  uint8_t goalPercent = 0;
  uint8_t fuseSeconds = 0;
  std::vector<uint8_t> cells;
};

// Steps kept for undo and redo together; beyond it the oldest undo step is dropped.
constexpr size_t HistoryLimit = 256;

// A copy of the TileMap as it is now.
MapSnapshot takeSnapshot();
// Copies the TileMap into snapshot, reusing its room.
void takeSnapshotInto(MapSnapshot& snapshot);
// Makes the TileMap exactly the snapshot, grid size included.
void restoreSnapshot(const MapSnapshot& snapshot);
// True when the TileMap equals the snapshot in every field and cell.
bool mapEquals(const MapSnapshot& snapshot);

// Forgets every step, both ways, and makes room for copies of the map as it is now.
void clearHistory();
// Makes room for copies of the map as it is now (after a load changed its size).
void fitHistoryToMap();
// Keeps the map as it is now as one undo step and forgets what could be redone: called just
// before a change that will change the map.
void recordUndoStep();
// For a change that may change nothing: beginUndoStep copies the map before it, and
// endUndoStep keeps that copy as an undo step only if the map has changed since.
void beginUndoStep();
void endUndoStep();
// Puts the map back as it was before the last change; false when there is none.
bool undoStep();
// Makes the last undone change again; false when there is none.
bool redoStep();
size_t undoStepCount();
size_t redoStepCount();
