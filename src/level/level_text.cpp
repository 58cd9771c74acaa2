/*
 * Turns a MapFile into level text and back. Parsing splits the text into lines, reads the four
 * header lines first because the grid check needs their width and height, and then turns each row
 * into cells; the first thing wrong ends the work and is reported with its line. Formatting walks
 * the cells row by row in the other direction. Both directions share one character table, so a
 * change there alters what is read and what is written alike. Results are built in locals and
 * reach the caller only on success.
 */
#include "level/level_text.h"

#include <cstdio>
#include <vector>

#include "level/tilemap.h"

namespace {

// Indexed by TileCode. Every character is one a plain text editor shows as itself.
constexpr char TileChars[TileCodeCount] = {
    '.',  // Floor
    '#',  // Wall
    'B',  // Barrel
    'K',  // Keg
    '2',  // TimesTwo
    '4',  // TimesFour
    'G',  // Gold
    ',',  // Floor2
    ':',  // Floor3
    ';',  // Floor4
    '%',  // Wall2
    '*',  // FloorBoom
};

// A newline at the very end opens no further line: "a\nb\n" gives two lines. A blank line after it
// does count, so "a\n\n" gives "a" and an empty line, which parseGrid then takes for one row too
// many.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Files edited on Windows keep their carriage returns; they are no part of the row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Records a message about the line at index (counted from 0) and gives false.
bool lineError(size_t index, const std::string& message, LevelTextError& error) {
  error.line = index + 1;
  error.message = message;
  return false;
}

// Parses a decimal number 0..255 with no sign, no leading zeros and nothing around it.
bool parseByte(const std::string& word, uint8_t& value) {
  // The length limit also keeps the sum below within 999, so it cannot overflow. "0" passes; "00",
  // "07" and "1000" do not.
  if (word.empty() || word.size() > 3 || (word.size() > 1 && word[0] == '0')) return false;
  int number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  if (number > 255) return false;
  value = uint8_t(number);
  return true;
}

// Empty words are kept on purpose of the strict spacing: "goal  75" gives "goal", "" and "75",
// three words where parseHeader wants two. The <= in the loop lets a trailing space yield a last
// empty word, so that line is refused as well.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

struct HeaderKey {
  const char* name;
  int values;
};
// The position of a key is its case number in parseHeader's switch, and formatLevelText writes the
// lines in the same order. A key may take two values at most, the size of the array they are
// parsed into.
constexpr HeaderKey HeaderKeys[4] = {{"size", 2}, {"spawn", 2}, {"goal", 1}, {"fuse", 1}};

}  // namespace

char tileCodeChar(uint8_t code) {
  return code < TileCodeCount ? TileChars[code] : 0;
}

// The first match wins, so the table's characters must all differ; with a duplicate, the higher
// code would be read back as the lower one.
int tileCodeOfChar(char c) {
  for (int code = 0; code < TileCodeCount; ++code) {
    if (TileChars[code] == c) return code;
  }
  return -1;
}

namespace {

// The header: the four keys, in this order, each with single spaces between its words.
bool parseHeader(const std::vector<std::string>& lines, MapFile& map, LevelTextError& error) {
  for (size_t k = 0; k < 4; ++k) {
    const HeaderKey& key = HeaderKeys[k];
    const std::string expected = std::string(key.name) + (key.values == 2 ? " A B" : " N");
    if (k >= lines.size()) {
      return lineError(k, "missing header line \"" + expected + "\"", error);
    }
    const std::vector<std::string> words = splitWords(lines[k]);
    uint8_t values[2] = {0, 0};
    // The word count is tested first, so the loop below never reads past the end of words.
    bool ok = words.size() == size_t(key.values) + 1 && words[0] == key.name;
    for (int v = 0; ok && v < key.values; ++v) ok = parseByte(words[1 + v], values[v]);
    if (!ok) {
      return lineError(
          k,
          "expected \"" + expected + "\" with whole numbers 0 to 255, found \"" + lines[k] + "\"",
          error);
    }
    switch (k) {
      case 0:
        if (values[0] == 0 || values[1] == 0) {
          return lineError(k, "the size must be at least 1 by 1", error);
        }
        map.width = values[0];
        map.height = values[1];
        break;
      case 1:
        map.spawnCol = values[0];
        map.spawnRow = values[1];
        break;
      case 2:
        map.goalPercent = values[0];
        break;
      default:
        map.fuseSeconds = values[0];
        break;
    }
  }
  return true;
}

// A character that stands for no tile, as the error names it: 'x', or byte 0x07.
std::string shownChar(char c) {
  char shown[16];
  // Where plain char is signed, byte 0xE9 would be negative and print as 0xFFFFFFE9; unsigned, it
  // prints as 0xE9.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) {
    std::snprintf(shown, sizeof shown, "'%c'", c);
  } else {
    std::snprintf(shown, sizeof shown, "byte 0x%02X", u);
  }
  return shown;
}

// The grid below the header: exactly height rows of exactly width characters.
bool parseGrid(const std::vector<std::string>& lines, MapFile& map, LevelTextError& error) {
  // Cannot wrap below zero: parseHeader has already found four lines.
  const size_t rowCount = lines.size() - 4;
  if (rowCount != map.height) {
    const size_t at = rowCount < map.height ? lines.size() : 4 + size_t(map.height);
    return lineError(at,
                     "the size gives " + std::to_string(map.height) + " rows, the grid has " +
                         std::to_string(rowCount),
                     error);
  }
  map.cells.clear();
  map.cells.reserve(size_t(map.width) * map.height);
  for (size_t r = 0; r < map.height; ++r) {
    const std::string& row = lines[4 + r];
    // The size counts bytes, so a character that UTF-8 stores in two bytes makes the row one too
    // long.
    if (row.size() != map.width) {
      return lineError(4 + r,
                       "the size gives rows of " + std::to_string(map.width) +
                           " characters, this row has " + std::to_string(row.size()),
                       error);
    }
    for (size_t c = 0; c < row.size(); ++c) {
      const int code = tileCodeOfChar(row[c]);
      if (code < 0) {
        return lineError(
            4 + r,
            "column " + std::to_string(c + 1) + ": " + shownChar(row[c]) + " stands for no tile",
            error);
      }
      map.cells.push_back(uint8_t(code));
    }
  }
  return true;
}

}  // namespace

bool parseLevelText(const std::string& text, MapFile& out, LevelTextError& error) {
  const std::vector<std::string> lines = splitLines(text);
  MapFile map;
  if (!parseHeader(lines, map, error) || !parseGrid(lines, map, error)) return false;
  out = map;
  return true;
}

bool formatLevelText(const MapFile& map, std::string& out, std::string& error) {
  std::string text;
  text += "size " + std::to_string(map.width) + " " + std::to_string(map.height) + "\n";
  text += "spawn " + std::to_string(map.spawnCol) + " " + std::to_string(map.spawnRow) + "\n";
  text += "goal " + std::to_string(map.goalPercent) + "\n";
  text += "fuse " + std::to_string(map.fuseSeconds) + "\n";
  for (size_t r = 0; r < map.height; ++r) {
    for (size_t c = 0; c < map.width; ++c) {
      const size_t index = r * map.width + c;
      // A cell list shorter than the grid is filled up with Floor, as encodeMapFile does, so the
      // text always has the rows its size line promises.
      const uint8_t code = index < map.cells.size() ? map.cells[index] : uint8_t(Floor);
      const char ch = tileCodeChar(code);
      if (ch == 0) {
        error = "cell (" + std::to_string(c) + ", " + std::to_string(r) + ") holds " +
                std::to_string(code) + ", which is no tile code and has no character";
        return false;
      }
      text += ch;
    }
    text += '\n';
  }
  out = text;
  return true;
}
