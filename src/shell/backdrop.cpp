#include "shell/backdrop.h"

#include "kit/kit.h"
#include "media/random.h"

KitImage* titleImage = nullptr;

namespace {

// Source blocks of the title picture.
constexpr float LogoRight = 389, LogoBottom = 46;
constexpr float StripWidth = 243, StripATop = 46, StripBTop = 71, StripHeight = 25;

}  // namespace

void loadTitleImage() {
  titleImage = createKitImage();
  loadImage(titleImage, resolveDataPath("graphics\\title.png"), true, true);
}

void freeTitleImage() {
  destroyKitImage(titleImage);
  titleImage = nullptr;
}

void drawBrickBackground(uint32_t seed) {
  seedRandom(seed);
  int x = -(drawRandom() % 200);
  int y = -(drawRandom() % 30);
  do {
    const float top = (drawRandom() % 2 == 1) ? StripATop : StripBTop;
    drawImageRect(titleImage, 0, top, StripWidth, top + StripHeight, x, y, false, false);
    x += static_cast<int>(StripWidth);
    if (x >= ScreenWidth) {
      x = -(drawRandom() % 200);
      y += static_cast<int>(StripHeight);
    }
  } while (y < ScreenHeight);
}

void drawLogo() {
  drawImageRectBlended(titleImage, 0, 0, LogoRight, LogoBottom, 0, 0, false, false);
}
