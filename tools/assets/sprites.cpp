/*
 * Turns the drawing texts into pictures in two passes. The first reads each drawing on its own,
 * with the shared legend plus the letters it adds. The second fills in the mirrored pictures and
 * checks each result against its kind. Any fault ends the program, so callers get a complete,
 * name-sorted list or nothing.
 */
#include "sprites.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "kit/files.h"
#include "palette.h"
#include "source_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int Side = 16;

struct Drawing {
  std::string name;
  bool tile = false;
  bool kindGiven = false;
  std::string mirrorOf;
  Picture picture;
};

Drawing readDrawing(const std::string& path, const std::string& name, const Legend& shared) {
  SourceFile file = readSource(path);
  Drawing d;
  d.name = name;
  Legend legend = shared;
  std::vector<const SourceLine*> rows;
  for (const SourceLine& line : file.lines) {
    std::vector<std::string> w = words(line.text);
    // Settings are recognised only until the first row; after that such a line is taken as a row
    // and fails the width check.
    if (rows.empty() && w[0] == "kind" && w.size() == 2) {
      if (w[1] != "tile" && w[1] != "actor") failAt(file, line, "kind is tile or actor");
      d.tile = w[1] == "tile";
      d.kindGiven = true;
    } else if (rows.empty() && w[0] == "mirror" && w.size() == 2) {
      d.mirrorOf = w[1];
    } else if (rows.empty() && w[0] == "colour" && w.size() == 4) {
      if (w[1].size() != 1) failAt(file, line, "a colour letter is one character");
      Rgba c = paletteColour(w[2]);
      // atoi gives 0 for text that is no number, so the range check below refuses that too.
      int alpha = std::atoi(w[3].c_str());
      if (alpha < 1 || alpha > 255) failAt(file, line, "alpha is 1..255");
      c.a = uint8_t(alpha);
      // legend is this drawing's own copy, so a letter set here replaces a shared one without
      // touching other drawings.
      legend[w[1][0]] = c;
    } else {
      rows.push_back(&line);
    }
  }
  if (!d.kindGiven) fail(path + ": no kind line");
  // A mirror leaves with its picture still empty; readSprites fills it once all drawings are read.
  if (!d.mirrorOf.empty()) {
    if (!rows.empty()) failAt(file, *rows[0], "a mirrored picture has no rows of its own");
    return d;
  }
  if (rows.size() != Side) fail(path + ": expected 16 rows, found " + std::to_string(rows.size()));
  d.picture = Picture(Side, Side);
  for (int y = 0; y < Side; ++y) {
    const std::string& text = rows[y]->text;
    if (text.size() != Side) failAt(file, *rows[y], "a row is 16 letters");
    for (int x = 0; x < Side; ++x) {
      auto found = legend.find(text[x]);
      if (found == legend.end()) failAt(file, *rows[y], std::string("unknown letter ") + text[x]);
      d.picture.set(x, y, found->second);
    }
  }
  return d;
}

// Runs after mirroring, so mirrored pictures are checked as well. An actor needs at least one
// pixel of alpha 0; half-clear ones do not count.
void checkKind(const Sprite& s) {
  bool anyClear = false;
  for (Rgba c : s.picture.pixels) {
    if (s.tile && c.a != 255) fail(s.name + ": a tile picture must be opaque");
    if (c.a == 0) anyClear = true;
  }
  if (!s.tile && !anyClear) fail(s.name + ": an actor picture must let the ground show");
}

}  // namespace

std::vector<std::string> spriteNames(const std::string& artFolder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pathFromUtf8(artFolder + "/sprites")))
    if (entry.path().extension() == ".txt") names.push_back(utf8FromPath(entry.path().stem()));
  // Directory order is unspecified, so sorting keeps the list the same on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<Sprite> readSprites(const std::string& artFolder) {
  Legend shared = readLegend(artFolder + "/palette.txt");
  std::map<std::string, Drawing> drawings;
  // All drawings are read before any mirror is resolved, since a mirror may name one that sorts
  // after it.
  for (const std::string& name : spriteNames(artFolder))
    drawings[name] = readDrawing(artFolder + "/sprites/" + name + ".txt", name, shared);
  std::vector<Sprite> sprites;
  for (auto& [name, d] : drawings) {
    Sprite s{name, d.tile, d.picture};
    if (!d.mirrorOf.empty()) {
      auto source = drawings.find(d.mirrorOf);
      // A mirror of a mirror is refused: its source may not have a picture yet.
      if (source == drawings.end() || !source->second.mirrorOf.empty())
        fail(name + ": mirrors " + d.mirrorOf + ", which is not a drawn picture");
      s.picture = mirrored(source->second.picture);
    }
    checkKind(s);
    sprites.push_back(s);
  }
  return sprites;
}
