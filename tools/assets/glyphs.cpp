/*
 * Parses blocks of text drawings into glyphs and paints them as scaled, shaded blocks of pixels.
 * readGlyphBlocks yields the drawings, and paintGlyph colours their ink through warmFill and
 * warmRim. outline works on the finished picture and finds ink by its alpha, so it has to run
 * after painting.
 */
#include "glyphs.h"

#include <algorithm>

#include "palette.h"

std::vector<GlyphDrawing> readGlyphBlocks(const SourceFile& file, const std::string& keyword,
                                          int rowCount, bool keysAreWords,
                                          bool (*otherLine)(const std::vector<std::string>&)) {
  std::vector<GlyphDrawing> out;
  const auto& lines = file.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> w = words(lines[i].text);
    // Needs at least one word on every line it is given.
    if (w[0] != keyword) {
      if (!otherLine(w)) failAt(file, lines[i], "unknown line");
      continue;
    }
    std::vector<std::string> keys;
    if (keysAreWords) {
      keys.assign(w.begin() + 1, w.end());
    } else {
      std::string rest = lines[i].text.substr(keyword.size() + 1);
      for (char c : rest) keys.push_back(std::string(1, c));
    }
    if (keys.empty()) failAt(file, lines[i], "no keys");
    // The block's drawings sit in `out` from here on, one per key, and each row below adds a
    // string to each of them.
    size_t first = out.size();
    for (const std::string& k : keys) out.push_back(GlyphDrawing{k, {}});
    for (int r = 0; r < rowCount; ++r) {
      if (i + 1 >= lines.size()) failAt(file, lines[i], "the block ends early");
      // Moves the outer loop's index too, so it resumes after the block's last row.
      const SourceLine& row = lines[++i];
      std::vector<std::string> parts = words(row.text);
      if (parts.size() != keys.size())
        failAt(file, row, "expected " + std::to_string(keys.size()) + " drawings");
      for (size_t k = 0; k < keys.size(); ++k) {
        const std::string& p = parts[k];
        if (p.find_first_not_of(".#") != std::string::npos) failAt(file, row, "only . and #");
        GlyphDrawing& g = out[first + k];
        // A drawing's first row sets its width; drawings side by side may differ.
        if (!g.rows.empty() && p.size() != g.rows[0].size())
          failAt(file, row, "drawing of '" + g.key + "' changes width");
        g.rows.push_back(p);
      }
    }
  }
  return out;
}

Rgba warmFill(int y, int top, int bottom) {
  static const Rgba yellow = paletteColour("fbf236");
  static const Rgba orange = paletteColour("df7126");
  // With top 4 and bottom 21, row 4 gives 0, row 21 gives 1, and row 25 is clamped to 1. A span of
  // no height gives 0 instead of dividing by zero.
  float t = bottom > top ? float(y - top) / float(bottom - top) : 0.0f;
  return mix(yellow, orange, std::clamp(t, 0.0f, 1.0f));
}

Rgba warmRim(Rgba fill) {
  return mix(fill, Rgba{255, 255, 255, 255}, 0.55f);
}

void paintGlyph(Picture& dst, const GlyphDrawing& glyph, int x, int y, int scale, int fillTop,
                int fillBottom) {
  for (int gy = 0; gy < int(glyph.rows.size()); ++gy)
    for (int gx = 0; gx < glyph.width(); ++gx) {
      if (!glyph.ink(gx, gy)) continue;
      // ink() is false outside the drawing, so ink in the first row counts as a top edge.
      bool topEdge = !glyph.ink(gx, gy - 1);
      for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i) {
          // The shade follows the picture row, not the cell, so one gradient runs down the whole
          // glyph.
          int py = y + gy * scale + j;
          Rgba c = warmFill(py, fillTop, fillBottom);
          if (topEdge && j == 0) c = warmRim(c);
          dst.set(x + gx * scale + i, py, c);
        }
    }
}

void outline(Picture& src, int radius, Rgba colour) {
  // Pixels are tested in src and written to the copy; otherwise new outline pixels would count as
  // ink and the outline would spread.
  Picture out = src;
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      if (src.get(x, y).a != 0) continue;
      bool near = false;
      // Radius 1 allows a squared distance of 1, so only the four direct neighbours count; radius
      // 2 allows 5, which takes in (1, 2) but not (2, 2).
      for (int dy = -radius; dy <= radius && !near; ++dy)
        for (int dx = -radius; dx <= radius && !near; ++dx)
          // A rounded pen: corners of the outline are cut, so it hugs the letters.
          if (dx * dx + dy * dy <= radius * radius + radius / 2 && src.get(x + dx, y + dy).a != 0)
            near = true;
      if (near) out.set(x, y, colour);
    }
  src = out;
}
