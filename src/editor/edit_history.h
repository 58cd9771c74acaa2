// The editor's undo and redo: whole copies of the map taken before each change. A copy is at most
// one header and 255 x 255 cells, and at most HistoryLimit of them are kept on each side, so the
// history never holds more than about 33 MB however long the session.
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

// Steps kept for undo (and for redo); the oldest is dropped beyond it.
constexpr size_t HistoryLimit = 256;

// A copy of the TileMap as it is now.
MapSnapshot takeSnapshot();
// Makes the TileMap exactly the snapshot, grid size included.
void restoreSnapshot(const MapSnapshot& snapshot);
// True when the TileMap equals the snapshot in every field and cell.
bool mapEquals(const MapSnapshot& snapshot);

// Forgets every step, both ways.
void clearHistory();
// Keeps before, the map as it was just before a change, as one undo step, and forgets what could
// be redone.
void recordUndoStep(MapSnapshot before);
// Puts the map back as it was before the last change; false when there is none.
bool undoStep();
// Makes the last undone change again; false when there is none.
bool redoStep();
size_t undoStepCount();
size_t redoStepCount();
