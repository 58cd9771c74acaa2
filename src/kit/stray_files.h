// The temporary files of saves that were cut short (the game killed, the machine off). A save's
// temporary file is named "<file>.<process>.<count>.tmp"; while that process runs it may be a save
// in progress of another running copy of the game, and is left alone.
#pragma once

#include <string>

// True for the name of a temporary file that a save cut short left behind: the process that made
// it is no longer running (or it has the fixed ".tmp" name of older versions of the game).
bool isStrayTemporaryFile(const std::string& name);
// Removes every such stray file in folder (only those of the file named `target` when given).
void removeStrayTemporaryFiles(const std::string& folder, const std::string* target = nullptr);
