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
    "floor",      "floor2",       "floor3",       "floor4",       "floor_boom",   "wall",
    "wall2",      "barrel",       "keg",          "guy_r1",       "guy_r2",       "guy_l1",
    "guy_l2",     "guy_r1_nokeg", "guy_r2_nokeg", "guy_l1_nokeg", "guy_l2_nokeg", "fire",
    "powder",     "x2",           "x4",           "gold",         "medal_bronze", "medal_silver",
    "medal_gold", "won",
};

// What every part of the sheet draws with: the sheet itself, the game's lettering and the folder
// the pictures are read from. Each part starts at row y and gives back the row below itself.
struct Sheet {
  Picture& picture;
  const Lettering& lettering;
  const std::string& folder;
  Picture load(const std::string& name) const { return loadPicture(folder + "/" + name + ".png"); }
  void text(const std::string& words, int x, int y) const {
    drawText(picture, lettering, words, x, y);
  }
};

// Every sprite at 4x over the checker, labelled.
int drawSprites(const Sheet& sheet, int y) {
  const int cellW = 175, cellH = 110;
  int col = 0;
  for (const char* name : Sprites) {
    Picture p = sheet.load(name);
    int x = 12 + col * cellW;
    checker(sheet.picture, x, y, 64, 64);
    blitScaled(sheet.picture, p, x, y, 4);
    sheet.text(name, x, y + 68);
    if (++col == 7) {
      col = 0;
      y += cellH;
    }
  }
  if (col) y += cellH;
  return y;
}

// A little mine at (x, y): a wall course above and below a floor strip, floors mixed, with a
// dropped keg beside a barrel, gold, a powder trail and the miner on it.
void drawLittleMine(const Sheet& sheet, int x, int y) {
  const char* floors[] = {"floor", "floor2", "floor3", "floor4",    "floor",
                          "floor", "floor",  "floor",  "floor_boom"};
  const char* walls[] = {"wall", "wall2", "wall", "wall", "wall2", "wall"};
  for (int i = 0; i < 12; ++i) {
    Picture w = sheet.load(walls[(i * 5) % 6]);
    Picture w2 = sheet.load(walls[(i * 7 + 3) % 6]);
    blitScaled(sheet.picture, w, x + i * 32, y, 2);
    blitScaled(sheet.picture, w2, x + i * 32, y + 64, 2);
    Picture f = sheet.load(floors[(i * 4) % 9]);
    blitScaled(sheet.picture, f, x + i * 32, y + 32, 2);
  }
  Picture barrel = sheet.load("barrel");
  Picture guy = sheet.load("guy_r1");
  Picture powder = sheet.load("powder");
  Picture gold = sheet.load("gold");
  Picture keg = sheet.load("keg");
  blitScaled(sheet.picture, barrel, x + 7 * 32, y + 32, 2);
  blitScaled(sheet.picture, keg, x + 6 * 32, y + 32, 2);
  blitScaled(sheet.picture, gold, x + 9 * 32, y + 32, 2);
  for (int i = 0; i < 5; ++i)
    blitScaled(sheet.picture, powder, x + 32 + i * 12, y + 32 + (i % 2) * 2, 2);
  blitScaled(sheet.picture, guy, x + 4 * 32, y + 32, 2);
}

// Floors and walls tiled 3 x 3 at 2x, and a patch where they mix, to look for seams.
int drawTiles(const Sheet& sheet, int y) {
  sheet.text("Tiled 3 x 3 at 2x, and all floors and walls mixed", 12, y);
  y += 36;
  const char* tiles[] = {"floor", "floor2", "floor3", "floor4", "wall", "wall2", "floor_boom"};
  int x = 12;
  for (const char* name : tiles) {
    Picture p = sheet.load(name);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) blitScaled(sheet.picture, p, x + i * 32, y + j * 32, 2);
    x += 110;
  }
  drawLittleMine(sheet, x, y);
  return y + 110;
}

// The pickups at the size most levels are played at (1x) and at 2x, on every floor they can
// lie on: each must be seen at a glance, whatever the floor under it.
int drawPickups(const Sheet& sheet, int y) {
  sheet.text("x2, x4 and gold on every floor, at 1x and at 2x", 12, y);
  y += 36;
  const char* floors[] = {"floor", "floor2", "floor3", "floor4", "floor_boom"};
  const char* pickups[] = {"x2", "x4", "gold"};
  const int cells = 5;  // floor, x2, x4, gold, floor
  int px = 12;
  for (const char* name : floors) {
    Picture f = sheet.load(name);
    for (int scale : {1, 2}) {
      int top = scale == 1 ? y : y + 24;
      for (int i = 0; i < cells; ++i) blitScaled(sheet.picture, f, px + i * 16 * scale, top, scale);
      for (int k = 0; k < 3; ++k) {
        Picture p = sheet.load(pickups[k]);
        blitScaled(sheet.picture, p, px + (k + 1) * 16 * scale, top, scale);
      }
    }
    px += 5 * 32 + 14;
  }
  return y + 24 + 32 + 12;
}

// The status bar's pictures at 4x.
int drawNumbers(const Sheet& sheet, int y) {
  sheet.text("num0 to num12 at 4x", 12, y);
  y += 36;
  for (int n = 0; n <= 12; ++n) {
    Picture p = sheet.load("num" + std::to_string(n));
    checker(sheet.picture, 12 + n * 72, y, 64, 64);
    blitScaled(sheet.picture, p, 12 + n * 72, y, 4);
    sheet.text(std::to_string(n), 12 + n * 72, y + 66);
  }
  return y + 104;
}

// A wall of the title's brick strips at (wx, wy), each course shifted, A and B mixed, as the menu
// builds it, with a line of the menu's text over it.
void drawBrickWall(const Sheet& sheet, const Picture& title, int wx, int wy) {
  for (int course = 0; course < 8; ++course) {
    int shift = -((course * 97) % 200);
    for (int k = 0; shift + k * StripWidth < 420; ++k) {
      int top = ((course + k) % 3 == 0) ? LogoHeight : LogoHeight + StripHeight;
      for (int j = 0; j < StripHeight; ++j)
        for (int i = 0; i < StripWidth; ++i) {
          int px = shift + k * StripWidth + i;
          if (px >= 0 && px < 420)
            sheet.picture.set(wx + px, wy + course * StripHeight + j, title.get(i, top + j));
        }
    }
  }
  sheet.text("Fuse: 8s   Goal: 50%", wx + 10, wy + 30);
}

// The title picture at 2x (4x would not fit beside anything) and as the menu lays its wall.
int drawTitle(const Sheet& sheet, int y) {
  sheet.text("title.png at 2x: logo, brick strip A, brick strip B", 12, y);
  y += 36;
  Picture title = sheet.load("title");
  checker(sheet.picture, 12, y, title.width * 2, title.height * 2);
  blitScaled(sheet.picture, title, 12, y, 2);
  drawBrickWall(sheet, title, 12 + title.width * 2 + 20, y);
  return y + title.height * 2 + 16;
}

// Text as the game shows it, and the font picture itself.
int drawLettering(const Sheet& sheet, int y) {
  sheet.text("Font set 0 at 1x, outlined as the game draws it", 12, y);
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
    sheet.text(s, 12, y);
    y += 30;
  }
  y += 10;
  sheet.text("font.png, set 0, at 1x", 12, y);
  y += 34;
  checker(sheet.picture, 12, y, 512, 192);
  for (int j = 0; j < 192; ++j)
    for (int i = 0; i < 512; ++i)
      blendPixel(sheet.picture, 12 + i, y + j, sheet.lettering.sheet.get(i, j));
  return y + 200;
}

// The top `height` rows of a picture.
Picture topRows(const Picture& picture, int height) {
  Picture cropped(picture.width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < picture.width; ++i) cropped.set(i, j, picture.get(i, j));
  return cropped;
}

}  // namespace

void makeContactSheet(const std::string& folder, const std::string& outPng) {
  Lettering l = loadLettering(folder);
  // Tall enough for every part; cut to what they used.
  Picture picture(1280, 1900, Rgba{34, 32, 52, 255});
  const Sheet sheet{picture, l, folder};
  int y = 8;
  sheet.text("Blastwick pictures, every one at 4x", 12, y);
  y += 40;
  y = drawSprites(sheet, y);
  y = drawTiles(sheet, y);
  y = drawPickups(sheet, y);
  y = drawNumbers(sheet, y);
  y = drawTitle(sheet, y);
  y = drawLettering(sheet, y);
  savePicture(topRows(picture, y), outPng);
}
