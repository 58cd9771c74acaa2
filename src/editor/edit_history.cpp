#include "editor/edit_history.h"

#include <cstring>

#include "level/map_format.h"
#include "level/tilemap.h"

namespace {

// Every undo and redo step, the copy taken by beginUndoStep and the one in hand while a step
// moves from one side to the other. Undo and redo together never exceed HistoryLimit: a new
// step empties the redo side, and undoing or redoing moves one step across.
constexpr size_t PlaceCount = HistoryLimit + 2;
MapSnapshot places[PlaceCount];
size_t freePlaces[PlaceCount];
size_t freeCount = 0;

// The undo side is a ring (its oldest step is dropped when full); the redo side a stack.
size_t undoRing[HistoryLimit];
size_t undoStart = 0;
size_t undoCount = 0;
size_t redoStack[HistoryLimit];
size_t redoCount = 0;

constexpr size_t NoPlace = PlaceCount;
size_t pendingPlace = NoPlace;

size_t takePlace() {
  return freePlaces[--freeCount];
}

void givePlace(size_t place) {
  freePlaces[freeCount++] = place;
}

void pushUndo(size_t place) {
  if (undoCount == HistoryLimit) {
    givePlace(undoRing[undoStart]);
    undoStart = (undoStart + 1) % HistoryLimit;
    undoCount--;
  }
  undoRing[(undoStart + undoCount) % HistoryLimit] = place;
  undoCount++;
}

size_t popUndo() {
  undoCount--;
  return undoRing[(undoStart + undoCount) % HistoryLimit];
}

void forgetRedo() {
  while (redoCount > 0) givePlace(redoStack[--redoCount]);
}

}  // namespace

void takeSnapshotInto(MapSnapshot& s) {
  copyMapHeader(tileMap, s);
  if (tileMap.cells != nullptr) {
    s.cells.assign(tileMap.cells, tileMap.cells + size_t(tileMap.width) * tileMap.height);
  } else {
    s.cells.clear();
  }
}

MapSnapshot takeSnapshot() {
  MapSnapshot s;
  takeSnapshotInto(s);
  return s;
}

void restoreSnapshot(const MapSnapshot& s) {
  const size_t count = size_t(s.width) * s.height;
  if (tileMap.cells == nullptr || size_t(tileMap.width) * tileMap.height != count) {
    delete[] tileMap.cells;
    tileMap.cells = new uint8_t[count]();
  }
  copyMapHeader(s, tileMap);
  // A snapshot of a map without a grid leaves a Floor grid of the header's size.
  if (s.cells.size() == count) {
    std::memcpy(tileMap.cells, s.cells.data(), count);
  } else {
    std::memset(tileMap.cells, 0, count);
  }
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
  freeCount = 0;
  for (size_t place = 0; place < PlaceCount; place++) givePlace(place);
  undoStart = undoCount = redoCount = 0;
  pendingPlace = NoPlace;
  fitHistoryToMap();
}

void fitHistoryToMap() {
  const size_t count = size_t(tileMap.width) * tileMap.height;
  for (MapSnapshot& place : places) place.cells.reserve(count);
}

void recordUndoStep() {
  forgetRedo();
  const size_t place = takePlace();
  takeSnapshotInto(places[place]);
  pushUndo(place);
}

void beginUndoStep() {
  if (pendingPlace == NoPlace) pendingPlace = takePlace();
  takeSnapshotInto(places[pendingPlace]);
}

void endUndoStep() {
  if (pendingPlace == NoPlace || mapEquals(places[pendingPlace])) return;
  forgetRedo();
  pushUndo(pendingPlace);
  pendingPlace = NoPlace;
}

bool undoStep() {
  if (undoCount == 0) return false;
  const size_t now = takePlace();
  takeSnapshotInto(places[now]);
  redoStack[redoCount++] = now;
  const size_t before = popUndo();
  restoreSnapshot(places[before]);
  givePlace(before);
  return true;
}

bool redoStep() {
  if (redoCount == 0) return false;
  const size_t now = takePlace();
  takeSnapshotInto(places[now]);
  const size_t after = redoStack[--redoCount];
  pushUndo(now);
  restoreSnapshot(places[after]);
  givePlace(after);
  return true;
}

size_t undoStepCount() {
  return undoCount;
}

size_t redoStepCount() {
  return redoCount;
}
