#include "level/level_name.h"

#include "kit/files.h"
#include "kit/kit.h"
#include "kit/safe_file.h"

namespace {

// One line ending: the file as the editor writes it ends in "\n", one edited by hand on Windows
// may end in "\r\n".
constexpr size_t LineEndBytes = 2;

}  // namespace

std::string levelNamePath(uint8_t slot) {
  return "maps\\map" + std::to_string(slot) + ".name";
}

bool levelNameCharacter(char c) {
  return c >= ' ' && c <= '~';
}

bool readLevelName(uint8_t slot, std::string& name) {
  name.clear();
  std::string bytes;
  // One byte more than a name with its line ending tells a file too long to be one.
  const size_t limit = LevelNameMaxLength + LineEndBytes + 1;
  if (!readFileStart(resolveDataPath(levelNamePath(slot).c_str()), bytes, limit)) return false;
  if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  if (bytes.size() > LevelNameMaxLength) return false;
  for (char c : bytes) {
    if (!levelNameCharacter(c)) return false;
  }
  // Blanks at either end show as nothing; a name of blanks only is no name.
  const size_t first = bytes.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  name = bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
  return true;
}

bool writeLevelName(uint8_t slot, const std::string& name, std::string& reason) {
  const std::string line = name.empty() ? std::string() : name + "\n";
  return writeFileSafely(resolveSavePath(levelNamePath(slot).c_str()),
                         reinterpret_cast<const uint8_t*>(line.data()), line.size(), &reason);
}
