#include "level/shipped_levels.h"

#include "kit/files.h"
#include "kit/kit.h"
#include "level/map_format.h"

namespace {

// The menu's names of the ten levels, slot by slot; the menu's own table says the same (a test
// holds the two together).
const char* const shippedNames[ShippedLevelCount] = {
    "Trial Run",         "Multiplicity",        "The Explododome", "Greed Kills",
    "Maze Mines",        "Patently Absurd",     "Plan And Hide",   "Timing Is All",
    "Burst Your Bubble", "Gotta Catch 'Em All",
};

}  // namespace

const char* shippedLevelName(int slot) {
  return slot >= 0 && slot < ShippedLevelCount ? shippedNames[slot] : nullptr;
}

std::string shippedLevelPath(int slot) {
  return "shipped\\map" + std::to_string(slot) + ".map";
}

bool readShippedLevel(int slot, std::string& bytes) {
  if (slot < 0 || slot >= ShippedLevelCount) return false;
  return readFileStart(resolveDataPath(shippedLevelPath(slot).c_str()), bytes, MapFileMaxSize);
}

int shippedLevelWithBytes(const std::string& bytes) {
  std::string shipped;
  for (int slot = 0; slot < ShippedLevelCount; slot++) {
    if (readShippedLevel(slot, shipped) && !shipped.empty() && shipped == bytes) return slot;
  }
  return -1;
}
