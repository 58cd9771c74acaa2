// The sprite sets, loaded from a data folder of pictures made here, drawn into the framebuffer.
#include <gtest/gtest.h>

#include <cmath>

#include "media/images.h"
#include "media_fixture.h"

namespace {

// Picture `tag`'s pixel (x, y): distinct per picture and per pixel.
Rgba spriteColour(int tag, int x, int y) {
  return {uint8_t(20 + x), uint8_t(20 + y), uint8_t(tag), 255};
}

struct Box {
  int left, top, right, bottom;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The smallest box holding every pixel that differs from the background (empty: all zero).
Box drawnBox(Rgba background) {
  Box box{ScreenWidth, ScreenHeight, 0, 0};
  for (int Y = 0; Y < ScreenHeight; ++Y)
    for (int X = 0; X < ScreenWidth; ++X)
      if (pixel(X, Y) != background) {
        box.left = std::min(box.left, X);
        box.top = std::min(box.top, Y);
        box.right = std::max(box.right, X + 1);
        box.bottom = std::max(box.bottom, Y + 1);
      }
  if (box.right == 0) return {0, 0, 0, 0};
  return box;
}

class SpriteSets : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    // The barrel has see-through pixels on a checkerboard; tiles must show them as stored.
    writePicture("barrel.png", 16, 16, [](int x, int y) {
      Rgba c = spriteColour(2, x, y);
      c.a = (x + y) % 2 ? 0 : 255;
      return c;
    });
    writePicture("floor2.png", 16, 16, [](int x, int y) { return spriteColour(7, x, y); });
    // Actor pictures are larger than their sprite: only the top-left 16 x 16 may show.
    for (int i = 0; i < ActorImageCount; ++i) {
      if (i == 10) continue;  // powder.png is missing
      if (i == 8) continue;   // barrel.png, written above
      writePicture(actorFileName(i), 20, 18, [i](int x, int y) {
        return x < 16 && y < 16 ? spriteColour(100 + i, x, y) : Rgba{255, 0, 255, 255};
      });
    }
    loadTileImages();
    loadActorImages();
  }
  void TearDown() override {
    freeTileImages();
    freeActorImages();
    DataFolder::TearDown();
  }
};

TEST_F(SpriteSets, FileNamesOfBothSets) {
  const char* tiles[] = {"floor.png",  "wall.png",   "barrel.png", "keg.png",
                         "floor.png",  "floor.png",  "floor.png",  "floor2.png",
                         "floor3.png", "floor4.png", "wall2.png",  "floor_boom.png"};
  const char* actors[] = {
      "guy_r1.png",       "guy_r2.png",       "guy_l1.png",       "guy_l2.png", "guy_r1_nokeg.png",
      "guy_r2_nokeg.png", "guy_l1_nokeg.png", "guy_l2_nokeg.png", "barrel.png", "fire.png",
      "powder.png",       "x2.png",           "x4.png",           "gold.png"};
  for (int i = 0; i < TileImageCount; ++i) EXPECT_STREQ(tileFileName(i), tiles[i]);
  for (int i = 0; i < ActorImageCount; ++i) EXPECT_STREQ(actorFileName(i), actors[i]);
  EXPECT_EQ(tileFileName(12), nullptr);
  EXPECT_EQ(actorFileName(14), nullptr);
  // A file named twice is loaded twice, into objects of their own.
  // floor.png stands for four codes; this folder lacks it, so each object is an empty picture.
  EXPECT_NE(tileImages.images[0], tileImages.images[4]);
  EXPECT_NE(tileImages.images[0], tileImages.images[5]);
}

TEST_F(SpriteSets, TilesAreOpaqueCopiesAtTruncatedPositions) {
  fillScreen(White);
  drawTile(2, 31.9f, -0.5f);
  EXPECT_EQ(drawnBox(White), (Box{31, 0, 47, 16}));
  // See-through pixels of a tile show their stored colour: tiles never blend.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(pixel(31 + x, y), spriteColour(2, x, y)) << x << "," << y;

  fillScreen(White);
  drawTile(7, -3.7f, 15.9f);
  EXPECT_EQ(drawnBox(White), (Box{0, 15, 13, 31}));
  EXPECT_EQ(pixel(0, 15), spriteColour(7, 3, 0));

  // Codes past the table, and tiles whose file is missing, draw nothing.
  fillScreen(White);
  for (uint8_t code : {0, 12, 255}) drawTile(code, 100, 100);
  EXPECT_EQ(pixelsDifferentFrom(White), 0);
}

TEST_F(SpriteSets, ActorsBlendAndScaleAboutTheirBoxCentre) {
  drawActor(13, 10.9f, 20.2f);
  EXPECT_EQ(drawnBox(Black), (Box{10, 20, 26, 36}));
  EXPECT_EQ(pixel(10, 20), spriteColour(113, 0, 0));

  setViewTransform(0, 0, 0, 1, true);
  drawActorDouble(8, 15, 230);
  EXPECT_EQ(drawnBox(Black), (Box{7, 222, 39, 254}));
  EXPECT_EQ(pixel(8, 223), spriteColour(2, 0, 0));  // the barrel, at full opacity
  EXPECT_EQ(pixel(9, 222), Black);                  // its see-through pixel (1, 0)

  // 640 x 640, centred on the screen, each picture pixel a 40 x 40 block.
  setViewTransform(0, 0, 0, 1, true);
  drawActorHuge(4, 392, 292);
  EXPECT_EQ(drawnBox(Black), (Box{80, 0, 720, 600}));
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      for (int corner = 0; corner < 4; ++corner) {
        int X = 80 + 40 * i + (corner & 1) * 39, Y = -20 + 40 * j + (corner >> 1) * 39;
        if (Y < 0 || Y >= ScreenHeight) continue;
        ASSERT_EQ(pixel(X, Y), spriteColour(104, i, j)) << i << "," << j;
      }
}

TEST_F(SpriteSets, ScaledTranslucentActorsAtTenthsOfTheirSize) {
  drawActorScaledTranslucent(9, 100, 100, 0);
  EXPECT_EQ(pixelsDifferentFrom(Black), 0);

  drawActorScaledTranslucent(9, 100, 100, 5);
  EXPECT_EQ(drawnBox(Black), (Box{104, 104, 112, 112}));

  // 48 x 48 centred on (108, 108), at half the picture's alpha: half its colour over black.
  setViewTransform(0, 0, 0, 1, true);
  drawActorScaledTranslucent(9, 100.6f, 100.6f, 30);
  EXPECT_EQ(drawnBox(Black), (Box{84, 84, 132, 132}));
  Rgba full = spriteColour(109, 15, 0);
  Rgba half{uint8_t((full.r + 1) / 2), uint8_t((full.g + 1) / 2), uint8_t((full.b + 1) / 2), 255};
  EXPECT_EQ(pixel(131, 84), half);
}

TEST_F(SpriteSets, MissingPicturesFreedSetsAndIndicesPastTheTableDrawNothing) {
  EXPECT_EQ(actorImages.images[10]->width, 0);  // powder.png is missing
  for (uint8_t index : {10, 14, 255}) {
    drawActor(index, 100, 100);
    drawActorDouble(index, 100, 100);
    drawActorHuge(index, 100, 100);
    drawActorScaledTranslucent(index, 100, 100, 10);
  }
  EXPECT_EQ(pixelsDifferentFrom(Black), 0);

  freeTileImages();
  freeActorImages();
  for (KitImage* image : tileImages.images) EXPECT_EQ(image, nullptr);
  for (KitImage* image : actorImages.images) EXPECT_EQ(image, nullptr);
  drawTile(2, 100, 100);
  drawActor(0, 100, 100);
  drawActorHuge(0, 100, 100);
  EXPECT_EQ(pixelsDifferentFrom(Black), 0);
}

TEST(WholePixel, TruncatesTowardZeroAndStaysInRange) {
  struct Case {
    float v;
    int want;
  } cases[] = {{-3.7f, -3},      {15.9f, 15},        {-0.5f, 0},     {31.9f, 31},
               {1e30f, 1000000}, {-1e30f, -1000000}, {NAN, -1000000}};
  for (const Case& c : cases) EXPECT_EQ(wholePixel(c.v), c.want) << c.v;
}

}  // namespace
