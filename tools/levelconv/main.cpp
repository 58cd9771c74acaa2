// blastwick-levelconv: turns a level text (data/levels/*.txt) into a map file the game reads, and
// a map file (for example one saved by the game's editor) back into level text.
//
//   blastwick-levelconv IN.txt OUT.map
//   blastwick-levelconv IN.map OUT.txt
//
// The direction follows IN's extension. Errors go to standard error as "IN:LINE: message" (or
// "IN: message") and give exit code 1; a wrong command line gives exit code 2.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/safe_file.h"
#include "level/level_text.h"
#include "level/map_format.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "blastwick-levelconv: %s\n", message.c_str());
  return 1;
}

// Writes the output; a failure gives exit code 1 with the file and the reason ("the disk is full").
int writeOut(const std::string& path, const std::string& bytes) {
  std::string reason;
  if (writeFileSafely(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &reason))
    return 0;
  return fail(path + ": cannot be written: " + reason);
}

int textToMap(const std::string& in, const std::string& out) {
  std::string text;
  if (!readWholeFile(in, text)) return fail(in + ": cannot be read");
  MapFile map;
  LevelTextError error;
  if (!parseLevelText(text, map, error)) {
    return fail(in + ":" + std::to_string(error.line) + ": " + error.message);
  }
  return writeOut(out, encodeMapFile(map));
}

int mapToText(const std::string& in, const std::string& out) {
  std::string bytes;
  if (!readFileStart(in, bytes, MapFileMaxSize + 1)) return fail(in + ": cannot be read");
  MapFile map;
  if (!decodeMapFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), map)) {
    return fail(in + ": not a map file (shorter than its 12-byte header, or 0 wide or high)");
  }
  // The game reads such files leniently; a level kept as text must say exactly what it holds.
  const size_t expected = MapHeaderSize + map.cells.size();
  if (bytes.size() != expected) {
    return fail(in + ": holds " + std::to_string(bytes.size()) + " bytes, its header gives " +
                std::to_string(expected));
  }
  std::string text, error;
  if (!formatLevelText(map, text, error)) return fail(in + ": " + error);
  return writeOut(out, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: blastwick-levelconv IN.txt OUT.map | IN.map OUT.txt\n");
    return 2;
  }
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  const std::string in = arguments[1], out = arguments[2];
  if (endsWith(in, ".txt")) return textToMap(in, out);
  if (endsWith(in, ".map")) return mapToText(in, out);
  std::fprintf(stderr, "blastwick-levelconv: %s: the input must end in .txt or .map\n", in.c_str());
  return 2;
}
