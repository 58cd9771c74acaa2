// The player's settings, kept between launches in a small text file in the player's own folder:
//
//   volume 70
//   muted 0
//   music 70
//
// A missing, unreadable or damaged file gives the defaults; the game never fails over it. The
// music line came later: a file without it, or with a damaged value there, keeps its other two
// lines and gives the music its default level.
#pragma once

#include <string>

struct Settings {
  int volume = 100;  // the master volume in per cent, a multiple of 10 from 0 to 100
  bool muted = false;
  int musicVolume = 70;  // the music's own level in per cent (of the master volume), as volume
};

extern Settings settings;

// The settings file's path (settings.txt in the player's folder), empty when there is no folder.
std::string settingsPath();
// Reads the text of a settings file; false (and `out` untouched) when it is not one.
bool parseSettings(const std::string& text, Settings& out);
// The text of a settings file.
std::string formatSettings(const Settings& values);
// Reads the file into `settings`, or puts the defaults there.
void loadSettings();
// Writes `settings` to the file, crash-safely; false when it could not be written, which standard
// error names with its reason.
bool saveSettings();
