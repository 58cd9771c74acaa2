#include "editor/editor_files.h"

#include <cstdio>

#include "kit/kit.h"
#include "kit/safe_file.h"
#include "level/map_format.h"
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
        return failed(slot, slotName(slot) + ".map.bak: " + why);
      }
    }
  }
  if (!saveMap(slot)) return failed(slot, "cannot write " + slotName(slot) + ".map");
  FileOutcome outcome;
  outcome.ok = true;
  outcome.message = "Saved to " + slotName(slot);
  return outcome;
}

FileOutcome loadSlotFile(uint8_t slot) {
  FileOutcome outcome;
  outcome.ok = loadMap(slot);
  outcome.message = outcome.ok ? "Loaded " + slotName(slot) : "No level in " + slotName(slot);
  return outcome;
}
