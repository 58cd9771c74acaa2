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
// The shipped level that the slot's file stands for: slots 0 to 9 hold the ten shipped levels,
// and any other slot whose file is byte for byte a shipped level holds that one; -1 when the slot
// has no file (or an empty one) or holds a level of the player's own.
int shippedLevelInSlot(uint8_t slot);
// The shipped level that saving the TileMap into the slot would replace, or -1 when the save
// loses none (the slot holds no shipped level, or exactly the bytes the save would write).
int shippedLevelLostBySave(uint8_t slot);
// Loads the pristine copy of the slot's shipped level (shipped\map<N>.map) into the TileMap as it
// is, undecorated: slot 0 to 9 its own level, another slot the shipped level its file is a copy of.
FileOutcome loadShippedLevel(uint8_t slot);
