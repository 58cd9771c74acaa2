#include "contact_sheet.h"

#include <cstdio>
#include <vector>

#include "font.h"
#include "kit/files.h"
#include "picture.h"
#include "source_text.h"
#include "title.h"

namespace {

struct Lettering {
  Picture sheet;
  uint8_t widths[256] = {};
};

Lettering loadLettering(const std::string& folder) {
  Lettering l;
  l.sheet = loadPicture(folder + "/font.png");
  std::string path = folder + "/font.dat";
  FILE* f = openFile(path, "rb");
  if (!f || std::fread(l.widths, 1, 256, f) != 256) fail("cannot read " + path);
  std::fclose(f);
  return l;
}

// Text as the game draws it: glyph cells blended at the pen, pen moved by the advance widths;
// outlined like the game's outlined text (four black copies two pixels off).
void drawText(Picture& dst, const Lettering& l, const std::string& text, int x, int y,
              bool outlined = true) {
  auto pass = [&](int ox, int oy, bool black) {
    int pen = x + ox;
    for (unsigned char c : text) {
      int k = c - 32;
      if (k < 0 || k > 95) continue;
      int sx = FontCell * (k % 16), sy = FontCell * (k / 16);
      for (int j = 0; j < FontDrawn; ++j)
        for (int i = 0; i < FontDrawn; ++i) {
          Rgba p = l.sheet.get(sx + i, sy + j);
          if (black) p = Rgba{0, 0, 0, p.a};
          blendPixel(dst, pen + i, y + oy + j, p);
        }
      pen += l.widths[k];
    }
  };
  if (outlined) {
    pass(-2, 0, true);
    pass(2, 0, true);
    pass(0, 2, true);
    pass(0, -2, true);
  }
  pass(0, 0, false);
}

// A two-tone checker shows where a picture is transparent.
void checker(Picture& dst, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      bool odd = ((i / 8) + (j / 8)) % 2;
      dst.set(x + i, y + j, odd ? Rgba{70, 70, 86, 255} : Rgba{96, 96, 112, 255});
    }
}

const char* const Sprites[] = {
    "floor",        "floor2",       "floor3",       "floor4",       "floor_boom", "wall",
    "wall2",        "barrel",       "guy_r1",       "guy_r2",       "guy_l1",     "guy_l2",
    "guy_r1_nokeg", "guy_r2_nokeg", "guy_l1_nokeg", "guy_l2_nokeg", "fire",       "powder",
    "x2",           "x4",           "gold",
};

}  // namespace

void makeContactSheet(const std::string& folder, const std::string& outPng) {
  Lettering l = loadLettering(folder);
  const int width = 1280;
  Picture sheet(width, 1900, Rgba{34, 32, 52, 255});
  int y = 8;
  drawText(sheet, l, "Blastwick pictures, every one at 4x", 12, y);
  y += 40;

  // Every sprite at 4x over the checker, labelled.
  const int cellW = 175, cellH = 110;
  int col = 0;
  for (const char* name : Sprites) {
    Picture p = loadPicture(folder + "/" + name + ".png");
    int x = 12 + col * cellW;
    checker(sheet, x, y, 64, 64);
    blitScaled(sheet, p, x, y, 4);
    drawText(sheet, l, name, x, y + 68);
    if (++col == 7) {
      col = 0;
      y += cellH;
    }
  }
  if (col) y += cellH;

  // Floors and walls tiled 3 x 3 at 2x, and a patch where they mix, to look for seams.
  drawText(sheet, l, "Tiled 3 x 3 at 2x, and all floors and walls mixed", 12, y);
  y += 36;
  const char* tiles[] = {"floor", "floor2", "floor3", "floor4", "wall", "wall2", "floor_boom"};
  int x = 12;
  for (const char* name : tiles) {
    Picture p = loadPicture(folder + "/" + name + ".png");
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) blitScaled(sheet, p, x + i * 32, y + j * 32, 2);
    x += 110;
  }
  {
    const char* floors[] = {"floor", "floor2", "floor3", "floor4",    "floor",
                            "floor", "floor",  "floor",  "floor_boom"};
    const char* walls[] = {"wall", "wall2", "wall", "wall", "wall2", "wall"};
    // A little mine: a wall course above and below a floor strip, floors mixed.
    for (int i = 0; i < 12; ++i) {
      Picture w = loadPicture(folder + "/" + walls[(i * 5) % 6] + ".png");
      Picture w2 = loadPicture(folder + "/" + walls[(i * 7 + 3) % 6] + ".png");
      blitScaled(sheet, w, x + i * 32, y, 2);
      blitScaled(sheet, w2, x + i * 32, y + 64, 2);
      Picture f = loadPicture(folder + "/" + floors[(i * 4) % 9] + ".png");
      blitScaled(sheet, f, x + i * 32, y + 32, 2);
    }
    Picture barrel = loadPicture(folder + "/barrel.png");
    Picture guy = loadPicture(folder + "/guy_r1.png");
    Picture powder = loadPicture(folder + "/powder.png");
    Picture gold = loadPicture(folder + "/gold.png");
    blitScaled(sheet, barrel, x + 7 * 32, y + 32, 2);
    blitScaled(sheet, gold, x + 9 * 32, y + 32, 2);
    for (int i = 0; i < 5; ++i) blitScaled(sheet, powder, x + 32 + i * 12, y + 32 + (i % 2) * 2, 2);
    blitScaled(sheet, guy, x + 4 * 32, y + 32, 2);
  }
  y += 110;

  // The pickups at the size most levels are played at (1x) and at 2x, on every floor they can
  // lie on: each must be seen at a glance, whatever the floor under it.
  drawText(sheet, l, "x2, x4 and gold on every floor, at 1x and at 2x", 12, y);
  y += 36;
  {
    const char* floors[] = {"floor", "floor2", "floor3", "floor4", "floor_boom"};
    const char* pickups[] = {"x2", "x4", "gold"};
    const int cells = 5;  // floor, x2, x4, gold, floor
    int px = 12;
    for (const char* name : floors) {
      Picture f = loadPicture(folder + "/" + name + ".png");
      for (int scale : {1, 2}) {
        int top = scale == 1 ? y : y + 24;
        for (int i = 0; i < cells; ++i) blitScaled(sheet, f, px + i * 16 * scale, top, scale);
        for (int k = 0; k < 3; ++k) {
          Picture p = loadPicture(folder + "/" + pickups[k] + ".png");
          blitScaled(sheet, p, px + (k + 1) * 16 * scale, top, scale);
        }
      }
      px += 5 * 32 + 14;
    }
  }
  y += 24 + 32 + 12;

  // The status bar's pictures at 4x.
  drawText(sheet, l, "num0 to num12 at 4x", 12, y);
  y += 36;
  for (int n = 0; n <= 12; ++n) {
    Picture p = loadPicture(folder + "/num" + std::to_string(n) + ".png");
    checker(sheet, 12 + n * 72, y, 64, 64);
    blitScaled(sheet, p, 12 + n * 72, y, 4);
    drawText(sheet, l, std::to_string(n), 12 + n * 72, y + 66);
  }
  y += 104;

  // The title picture at 2x (4x would not fit beside anything) and as the menu lays its wall.
  drawText(sheet, l, "title.png at 2x: logo, brick strip A, brick strip B", 12, y);
  y += 36;
  Picture title = loadPicture(folder + "/title.png");
  checker(sheet, 12, y, title.width * 2, title.height * 2);
  blitScaled(sheet, title, 12, y, 2);
  // A wall of strips, each course shifted, A and B mixed, as the menu builds it.
  int wx = 12 + title.width * 2 + 20, wy = y;
  for (int course = 0; course < 8; ++course) {
    int shift = -((course * 97) % 200);
    for (int k = 0; shift + k * StripWidth < 420; ++k) {
      int top = ((course + k) % 3 == 0) ? LogoHeight : LogoHeight + StripHeight;
      for (int j = 0; j < StripHeight; ++j)
        for (int i = 0; i < StripWidth; ++i) {
          int px = shift + k * StripWidth + i;
          if (px >= 0 && px < 420)
            sheet.set(wx + px, wy + course * StripHeight + j, title.get(i, top + j));
        }
    }
  }
  drawText(sheet, l, "Fuse: 8s   Goal: 50%", wx + 10, wy + 30);
  y += title.height * 2 + 16;

  // Text as the game shows it, over black and over the wall.
  drawText(sheet, l, "Font set 0 at 1x, outlined as the game draws it", 12, y);
  y += 34;
  const char* samples[] = {
      " !\"#$%&'()*+,-./0123456789:;<=>?@",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`{|}~",
      "abcdefghijklmnopqrstuvwxyz",
      "Bigbux Mining Company has decided to close down this mine.",
      "Each level has a % goal.  Blow up enough barrels to win.",
      "WHOOEE, I DONE IT!   Gotta Catch 'Em All   You got the #1 score!",
  };
  for (const char* s : samples) {
    drawText(sheet, l, s, 12, y);
    y += 30;
  }
  y += 10;
  drawText(sheet, l, "font.png, set 0, at 1x", 12, y);
  y += 34;
  checker(sheet, 12, y, 512, 192);
  for (int j = 0; j < 192; ++j)
    for (int i = 0; i < 512; ++i) blendPixel(sheet, 12 + i, y + j, l.sheet.get(i, j));
  y += 200;

  Picture cropped(width, y);
  for (int j = 0; j < y; ++j)
    for (int i = 0; i < width; ++i) cropped.set(i, j, sheet.get(i, j));
  savePicture(cropped, outPng);
}
