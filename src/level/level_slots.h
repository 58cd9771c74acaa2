// The level slots. Each slot holds one map file (maps\map<N>.map) with its score table and its best
// run; the first ShippedLevelCount are the game's own levels, the rest are the player's.
#pragma once

#include <cstdint>

#include "level/shipped_levels.h"

constexpr uint8_t SlotCount = 20;
constexpr uint8_t LastSlot = SlotCount - 1;
constexpr uint8_t FirstCustomSlot = ShippedLevelCount;
constexpr int CustomSlotCount = SlotCount - FirstCustomSlot;
