#include "editor/editor_files.h"

#include <cstdio>

#include "kit/kit.h"
#include "kit/safe_file.h"
#include "level/map_format.h"
#include "level/shipped_levels.h"
#include "level/tilemap.h"

namespace {

std::string slotName(uint8_t slot) {
  return "map" + std::to_string(slot);
}

FileOutcome failed(uint8_t slot, const std::string& why) {
  FileOutcome outcome;
  outcome.message = "Save failed: " + why;
  // The status line fades; the reason stays on standard error for whoever looks later.
  std::fprintf(stderr, "blastwick: the editor could not save %s: %s\n",
               resolveSavePath(mapFilePath(slot).c_str()).c_str(), why.c_str());
  return outcome;
}

}  // namespace

std::string mapBackupPath(uint8_t slot) {
  return mapFilePath(slot) + ".bak";
}

FileOutcome saveSlotKeepingBackup(uint8_t slot) {
  if (tileMap.cells == nullptr) return failed(slot, "no map");
  const std::string bytes = mapFileBytes();
  const std::string path = resolveDataPath(mapFilePath(slot).c_str());
  std::string why;
  // Nothing is written, not even the backup, for a save that would be refused.
  if (!saveAllowed(resolveSavePath(mapFilePath(slot).c_str()), &why)) {
    return failed(slot, slotName(slot) + ".map: " + why);
  }
  // A level that is there but cannot be read cannot be kept: it is not replaced either. One byte
  // more than any level can hold tells a file that is no level of ours.
  KeptFile old;
  if (!readFileToKeep(path, MapFileMaxSize + 1, old, &why)) {
    return failed(slot, slotName(slot) + ".map: " + why);
  }
  if (old.exists) {
    if (old.bytes.size() > MapFileMaxSize) {
      return failed(slot, slotName(slot) + ".map is not a level");
    }
    // An empty file holds nothing to lose. The backup is as private as the level it keeps.
    if (!old.bytes.empty() && old.bytes != bytes) {
      const std::string backup = resolveSavePath(mapBackupPath(slot).c_str());
      if (!writeFileSafely(backup, reinterpret_cast<const uint8_t*>(old.bytes.data()),
                           old.bytes.size(), &why, old.permissions)) {
        return failed(slot, "cannot keep " + slotName(slot) + ".map.bak: " + why);
      }
    }
  }
  if (!saveMap(slot, &why)) return failed(slot, "cannot write " + slotName(slot) + ".map: " + why);
  FileOutcome outcome;
  outcome.ok = true;
  outcome.message = "Saved to " + slotName(slot);
  return outcome;
}

FileOutcome loadSlotFile(uint8_t slot) {
  FileOutcome outcome;
  outcome.ok = loadMap(slot);
  if (outcome.ok) {
    outcome.message = "Loaded " + slotName(slot);
    return outcome;
  }
  // Say which: no file to read, or a file that is no level (too short, or 0 wide or high).
  std::string start;
  const bool present = readFileStart(resolveDataPath(mapFilePath(slot).c_str()), start, 1);
  outcome.message = present ? "Not loaded: " + slotName(slot) + ".map is not a level"
                            : "No level in " + slotName(slot);
  return outcome;
}

int shippedLevelInSlot(uint8_t slot) {
  std::string old;
  if (!readFileStart(resolveDataPath(mapFilePath(slot).c_str()), old, MapFileMaxSize + 1)) {
    return -1;
  }
  if (old.empty()) return -1;
  return slot < ShippedLevelCount ? slot : shippedLevelWithBytes(old);
}

int shippedLevelLostBySave(uint8_t slot) {
  const int shipped = shippedLevelInSlot(slot);
  if (shipped < 0 || tileMap.cells == nullptr) return -1;
  std::string old;
  readFileStart(resolveDataPath(mapFilePath(slot).c_str()), old, MapFileMaxSize + 1);
  return old == mapFileBytes() ? -1 : shipped;
}

FileOutcome loadShippedLevel(uint8_t slot) {
  FileOutcome outcome;
  const int shipped = slot < ShippedLevelCount ? slot : shippedLevelInSlot(slot);
  if (shipped < 0) {
    outcome.message = "No shipped level in " + slotName(slot);
    return outcome;
  }
  std::string bytes;
  // The pristine copy goes in cell for cell, undecorated, so that saving it gives back the
  // shipped file byte for byte.
  if (!readShippedLevel(shipped, bytes) ||
      !loadMapFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false)) {
    outcome.message = std::string("The shipped ") + shippedLevelName(shipped) + " is missing";
    return outcome;
  }
  outcome.ok = true;
  outcome.message = std::string("Loaded the shipped ") + shippedLevelName(shipped);
  return outcome;
}
