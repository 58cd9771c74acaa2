#include "editor/edit_history.h"

#include <cstring>
#include <deque>
#include <utility>

#include "level/tilemap.h"

namespace {

std::deque<MapSnapshot> undoSteps;
std::deque<MapSnapshot> redoSteps;

void pushBounded(std::deque<MapSnapshot>& steps, MapSnapshot snapshot) {
  steps.push_back(std::move(snapshot));
  while (steps.size() > HistoryLimit) steps.pop_front();
}

}  // namespace

MapSnapshot takeSnapshot() {
  MapSnapshot s;
  s.width = tileMap.width;
  s.height = tileMap.height;
  s.spawnCol = tileMap.spawnCol;
  s.spawnRow = tileMap.spawnRow;
  s.goalPercent = tileMap.goalPercent;
  s.fuseSeconds = tileMap.fuseSeconds;
  if (tileMap.cells != nullptr) {
    s.cells.assign(tileMap.cells, tileMap.cells + size_t(tileMap.width) * tileMap.height);
  }
  return s;
}

void restoreSnapshot(const MapSnapshot& s) {
  const size_t count = size_t(s.width) * s.height;
  if (tileMap.cells == nullptr || size_t(tileMap.width) * tileMap.height != count) {
    delete[] tileMap.cells;
    tileMap.cells = new uint8_t[count]();
  }
  tileMap.width = s.width;
  tileMap.height = s.height;
  tileMap.spawnCol = s.spawnCol;
  tileMap.spawnRow = s.spawnRow;
  tileMap.goalPercent = s.goalPercent;
  tileMap.fuseSeconds = s.fuseSeconds;
  // A snapshot of a map without a grid leaves a Floor grid of the header's size.
  if (s.cells.size() == count) std::memcpy(tileMap.cells, s.cells.data(), count);
}

bool mapEquals(const MapSnapshot& s) {
  if (tileMap.width != s.width || tileMap.height != s.height || tileMap.spawnCol != s.spawnCol ||
      tileMap.spawnRow != s.spawnRow || tileMap.goalPercent != s.goalPercent ||
      tileMap.fuseSeconds != s.fuseSeconds) {
    return false;
  }
  const size_t count = size_t(s.width) * s.height;
  if (tileMap.cells == nullptr) return s.cells.empty();
  return s.cells.size() == count && std::memcmp(tileMap.cells, s.cells.data(), count) == 0;
}

void clearHistory() {
  undoSteps.clear();
  redoSteps.clear();
}

void recordUndoStep(MapSnapshot before) {
  pushBounded(undoSteps, std::move(before));
  redoSteps.clear();
}

bool undoStep() {
  if (undoSteps.empty()) return false;
  pushBounded(redoSteps, takeSnapshot());
  restoreSnapshot(undoSteps.back());
  undoSteps.pop_back();
  return true;
}

bool redoStep() {
  if (redoSteps.empty()) return false;
  pushBounded(undoSteps, takeSnapshot());
  restoreSnapshot(redoSteps.back());
  redoSteps.pop_back();
  return true;
}

size_t undoStepCount() {
  return undoSteps.size();
}

size_t redoStepCount() {
  return redoSteps.size();
}
