/*
 * Caches which custom slots hold a level, with their fuse, goal and name, and draws the menu's
 * rows from that cache. The scan must run again after files change, since the lookups and drawing
 * never touch the disk. Callers move between a slot number and an index that counts existing
 * levels only, so gaps between slots don't show.
 */
#include "shell/custom_levels.h"

#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "kit/safe_file.h"
#include "level/map_format.h"
#include "level/tilemap.h"
#include "media/text.h"
#include "shell/backdrop.h"
#include "shell/medals.h"

CustomLevels customLevels;

bool readLevelHeader(uint8_t slot, uint8_t& fuseSeconds, uint8_t& goalPercent) {
  std::string bytes;
  if (!readFileStart(resolveDataPath(mapFilePath(slot).c_str()), bytes, MapHeaderSize)) {
    return false;
  }
  MapFile header;
  if (!decodeMapFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), header)) {
    return false;
  }
  fuseSeconds = header.fuseSeconds;
  goalPercent = header.goalPercent;
  return true;
}

void scanCustomLevels() {
  for (int i = 0; i < CustomSlotCount; i++) {
    const uint8_t slot = static_cast<uint8_t>(FirstCustomSlot + i);
    // A failed read leaves the old fuse and goal in place, so they mean something only while
    // exists is true.
    customLevels.exists[i] =
        readLevelHeader(slot, customLevels.fuseSeconds[i], customLevels.goalPercent[i]);
    std::string name;
    readLevelName(slot, name);
    std::snprintf(customLevels.names[i], sizeof customLevels.names[i], "%s", name.c_str());
  }
}

int customLevelCount() {
  int count = 0;
  for (bool exists : customLevels.exists) count += exists ? 1 : 0;
  return count;
}

uint8_t customSlotAt(int index) {
  for (int i = 0; i < CustomSlotCount; i++) {
    if (!customLevels.exists[i]) continue;
    // With levels in slots 10, 12 and 15, index 1 drops to 0 at slot 10 and matches at 12. A
    // negative index never matches and gives 0, which is no custom slot.
    if (index-- == 0) return static_cast<uint8_t>(FirstCustomSlot + i);
  }
  return 0;
}

int customIndexOf(uint8_t slot) {
  int index = 0;
  for (int i = 0; i < CustomSlotCount; i++) {
    if (!customLevels.exists[i]) continue;
    if (FirstCustomSlot + i == slot) return index;
    index++;
  }
  return -1;
}

void customLevelName(uint8_t slot, char (&name)[32]) {
  const int i = slot - FirstCustomSlot;
  if (i >= 0 && i < CustomSlotCount && customLevels.names[i][0] != '\0') {
    std::snprintf(name, sizeof name, "%s", customLevels.names[i]);
    return;
  }
  std::snprintf(name, sizeof name, "Custom level %u", static_cast<unsigned>(slot));
}

namespace {

// One box, drawn as the ten levels' boxes are.
void drawCustomRow(uint8_t slot, float x, float y, bool selected) {
  // Not range-checked here: the slot must be an existing custom one, which the index test in
  // drawCustomRows ensures.
  const int i = slot - FirstCustomSlot;
  void (*text)(const char*, float, float, uint8_t) = selected ? drawOutlinedText : drawText;
  if (selected) {
    fillRect(x, y, x + 400, y + 60, 0.8f, 0.8f, 0.8f, 1.0f);
  } else {
    fillRect(x, y, x + 400, y + 60, 0.5f, 0.5f, 0.5f, 0.5f);
  }
  char name[32];
  customLevelName(slot, name);
  char line[64];
  std::snprintf(line, sizeof line, "Fuse: %ds   Goal: %d%%", customLevels.fuseSeconds[i],
                customLevels.goalPercent[i]);
  text(name, x + 10, y, 0);
  text(line, x + 10, y + 26, 0);
}

}  // namespace

void drawCustomRows(uint8_t selectedSlot) {
  const int selected = customIndexOf(selectedSlot);
  const int count = customLevelCount();
  for (int i = 0; i < 9; ++i) {
    // Box 2, at y 150, holds the selection: with index 4 selected, box 0 shows index 2 and box 8
    // index 10, if they exist. A selected slot without a level gives -1, so the list starts in box
    // 3 with none highlighted.
    const int index = selected + i - 2;
    if (index < 0 || index >= count) continue;
    const float top = static_cast<float>(10 + 70 * i);
    drawCustomRow(customSlotAt(index), 10, top, index == selected);
    drawWonMark(customSlotAt(index), 410, top);
  }
}
