// Drawing of the menu's pieces that show without the font: the brick wall and the row boxes.
#include <gtest/gtest.h>

#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "shell/backdrop.h"
#include "shell/menu.h"

namespace {

// A title picture with the logo green, brick strip A red and strip B blue.
class MenuDrawing : public testing::Test {
 protected:
  void SetUp() override {
    kitUseHeadless();
    headlessReset();
    createGameWindow(RendererKind::SdlDefault);
    ASSERT_TRUE(openWindow(ScreenWidth, ScreenHeight, true, "test"));
    title = createKitImage();
    title->width = 389;
    title->height = 96;
    title->rgba.assign(static_cast<size_t>(389) * 96 * 4, 255);
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 389; ++x) {
        uint8_t* p = &title->rgba[(static_cast<size_t>(y) * 389 + x) * 4];
        p[0] = y >= 46 && y < 71 ? 255 : 0;
        p[1] = y < 46 ? 255 : 0;
        p[2] = y >= 71 ? 255 : 0;
      }
    }
    titleImage = title;
  }
  void TearDown() override {
    titleImage = nullptr;
    destroyKitImage(title);
    closeGameWindow();
  }

  static std::vector<uint8_t> wall(uint32_t seed) {
    setViewTransform(0, 0, 0, 1, true);
    drawBrickBackground(seed);
    const uint8_t* frame = kitFramebuffer();
    return std::vector<uint8_t>(frame, frame + static_cast<size_t>(ScreenWidth) * ScreenHeight * 4);
  }

  static const uint8_t* at(int x, int y) {
    return kitFramebuffer() + (static_cast<size_t>(y) * ScreenWidth + x) * 4;
  }

  KitImage* title = nullptr;
};

TEST_F(MenuDrawing, BrickWallCoversTheWholeScreenTheSameWayEveryTime) {
  const std::vector<uint8_t> first = wall(10);
  int red = 0, blue = 0, other = 0;
  for (size_t i = 0; i < first.size(); i += 4) {
    if (first[i] == 255 && first[i + 1] == 0 && first[i + 2] == 0) {
      ++red;
    } else if (first[i] == 0 && first[i + 1] == 0 && first[i + 2] == 255) {
      ++blue;
    } else {
      ++other;
    }
  }
  // Only the two strips show (never the logo, never a gap), and both of them do.
  EXPECT_EQ(other, 0);
  EXPECT_GT(red, 0);
  EXPECT_GT(blue, 0);
  EXPECT_EQ(wall(10), first);
  // The instructions page's wall is laid out from another seed.
  EXPECT_NE(wall(15), first);
}

TEST_F(MenuDrawing, RowBoxesWrapOnceAndShowTheSelection) {
  const struct {
    uint8_t selected;
    int row;
    bool highlighted;
  } cases[] = {
      {10, -2, true}, {11, -1, true}, {0, 12, true}, {5, 17, true},
      {0, -1, false}, {11, 0, false}, {3, 3, true},  {3, 15, true},
  };
  for (const auto& c : cases) {
    menuState.selectedRow = c.selected;
    setViewTransform(0, 0, 0, 1, true);
    drawMenuRow(c.row, 10, 80);
    const uint8_t* inside = at(12, 138);  // the box's lower left corner, away from its text
    if (c.highlighted) {
      EXPECT_EQ(inside[0], 204) << "row " << c.row << " selected " << int(c.selected);
    } else {
      // Grey at half opacity over black.
      EXPECT_NEAR(inside[0], 64, 1) << "row " << c.row << " selected " << int(c.selected);
    }
    // The box is 400 x 60 pixels.
    EXPECT_EQ(at(409, 139)[0], inside[0]);
    EXPECT_EQ(at(410, 139)[0], 0);
    EXPECT_EQ(at(12, 140)[0], 0);
    EXPECT_EQ(at(9, 80)[0], 0);
    EXPECT_EQ(at(12, 79)[0], 0);
  }
}

}  // namespace
