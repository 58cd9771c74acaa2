// The menu's second page: the levels made in the editor in slots 10 to 19, one row for every slot
// whose file exists, with the name given in the editor (or "Custom level N"), its fuse and goal
// and its own high-score table.
// Left or Right in the menu turns between the ten levels and this page.
#pragma once

#include <cstdint>

#include "level/level_name.h"
#include "level/level_slots.h"

struct CustomLevels {
  bool exists[CustomSlotCount] = {};
  uint8_t fuseSeconds[CustomSlotCount] = {};
  uint8_t goalPercent[CustomSlotCount] = {};
  // The name from the slot's name file; empty when it has none (or a damaged one).
  char names[CustomSlotCount][LevelNameMaxLength + 1] = {};
};

extern CustomLevels customLevels;

// The fuse and goal in the header of the slot's map file, read without loading the map (no
// decoration, no random draw); false when the file is missing or no level.
bool readLevelHeader(uint8_t slot, uint8_t& fuseSeconds, uint8_t& goalPercent);
// Reads which custom slots hold a level, and their fuse, goal and name.
void scanCustomLevels();
// The number of custom slots that hold a level.
int customLevelCount();
// The slot of the index-th existing custom level (0 = the lowest slot), or 0 when there is none.
uint8_t customSlotAt(int index);
// The index of slot among the existing custom levels, or -1.
int customIndexOf(uint8_t slot);
// The level's name as the editor gave it, else "Custom level 12".
void customLevelName(uint8_t slot, char (&name)[32]);
// The custom page's carousel: the selected level in the third box, its neighbours above and
// below, no row shown twice.
void drawCustomRows(uint8_t selectedSlot);
