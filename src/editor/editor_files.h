// Saving and loading the editor's map with a word for the player: what happened, and why a save
// failed. A save over a file that holds a different level first keeps that file as
// map<N>.map.bak (one generation), so one wrong click never destroys a level.
#pragma once

#include <cstdint>
#include <string>

struct FileOutcome {
  bool ok = false;
  std::string message;  // for the status line: "Saved to map12", "Save failed: ..."
};

// Writes the TileMap into the slot's file, keeping the file it replaces when that differs.
FileOutcome saveSlotKeepingBackup(uint8_t slot);
// Reads the slot's file into the TileMap (decorated, as every load); a missing or damaged file
// leaves the map as it was.
FileOutcome loadSlotFile(uint8_t slot);
// The relative path of the slot's backup, "maps\map<N>.map.bak".
std::string mapBackupPath(uint8_t slot);
