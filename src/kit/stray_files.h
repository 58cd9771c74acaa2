// The temporary files of saves that were cut short (the game killed, the machine off). A save's
// temporary file is named "<file>.<process>.<count>.tmp", <file> being one of the names the game
// saves (map3.map, map3.hsc, map3.rpl, map3.map.bak, settings.txt). Only such a name is ever
// removed, and only when nothing can still be writing it: the process that made it is gone and the
// file has not changed for an hour. The age is what keeps a live save safe where the process
// number says nothing: a copy of the game in another pid namespace (a container sharing the
// folder) or on another machine sharing it over the network.
#pragma once

#include <string>

// True for a name of the exact form of a save's temporary file.
bool isSaveTemporaryName(const std::string& name);
// True when such a file is debris: its maker is no longer running and it is at least
// StrayTemporaryAgeSeconds old (`ageSeconds`, from its last change to now).
bool isStrayTemporaryFile(const std::string& name, double ageSeconds);
// Removes every stray temporary file in folder; every other file stays.
void removeStrayTemporaryFiles(const std::string& folder);

// How long a save's temporary file must have stood unchanged before it counts as left behind. A
// save writes its file in well under a second; an hour also covers clocks of machines sharing a
// folder that disagree by some minutes.
constexpr double StrayTemporaryAgeSeconds = 3600;
