#include "core/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "kit/safe_file.h"

Settings settings;

namespace {

// Far more than the file ever holds; a larger file is not ours.
constexpr size_t MaxSettingsBytes = 256;

// A whole number from 0 to 100 that ends where the line ends.
bool readPercent(const char* text, int& value) {
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (end == text || read < 0 || read > 100) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
  if (*end != '\0') return false;
  value = (int)read;
  return true;
}

}  // namespace

std::string settingsPath() {
  const std::string& folder = userSaveFolder();
  if (folder.empty()) return std::string();
  return folder + "/settings.txt";
}

bool parseSettings(const std::string& text, Settings& out) {
  if (text.size() > MaxSettingsBytes || text.find('\0') != std::string::npos) return false;
  Settings read;
  bool haveVolume = false, haveMuted = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    int value = 0;
    if (line.compare(0, 7, "volume ") == 0 && readPercent(line.c_str() + 7, value) &&
        value % 10 == 0) {
      read.volume = value;
      haveVolume = true;
    } else if (line.compare(0, 6, "muted ") == 0 && readPercent(line.c_str() + 6, value) &&
               value <= 1) {
      read.muted = value == 1;
      haveMuted = true;
    } else if (line.compare(0, 6, "music ") == 0 || line == "music") {
      // A level the game never writes leaves the music at its default; the rest still counts.
      if (readPercent(line.c_str() + 5, value) && line[5] == ' ' && value % 10 == 0)
        read.musicVolume = value;
    } else if (!line.empty() && line != "\r") {
      return false;
    }
  }
  if (!haveVolume || !haveMuted) return false;
  out = read;
  return true;
}

std::string formatSettings(const Settings& values) {
  char text[64];
  std::snprintf(text, sizeof text, "volume %d\nmuted %d\nmusic %d\n", values.volume,
                values.muted ? 1 : 0, values.musicVolume);
  return text;
}

void loadSettings() {
  settings = Settings();
  const std::string path = settingsPath();
  std::string text;
  // One byte more than allowed, so that an over-long file is seen as such.
  if (path.empty() || !readFileStart(path, text, MaxSettingsBytes + 1)) return;
  Settings read;
  if (parseSettings(text, read)) settings = read;
}

bool saveSettings() {
  const std::string path = settingsPath();
  if (path.empty()) return false;
  const std::string text = formatSettings(settings);
  std::string reason;
  if (writeFileSafely(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &reason))
    return true;
  // The game plays on at the new level; the player learns why it will be forgotten.
  std::fprintf(stderr, "blastwick: the sound settings could not be saved to %s: %s\n", path.c_str(),
               reason.c_str());
  return false;
}
