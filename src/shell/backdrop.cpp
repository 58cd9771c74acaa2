#include "shell/backdrop.h"

#include "core/random.h"
#include "kit/kit.h"

KitImage* titleImage = nullptr;

namespace {

// Source blocks of the title picture.
constexpr float LogoRight = 389, LogoBottom = 46;
constexpr float StripWidth = 243, StripATop = 46, StripBTop = 71, StripHeight = 25;

// Lays the wall out from seed, row by row, on a generator of its own, drawing its strips when
// asked; gives the generator's state after the last strip.
uint32_t layBrickWall(uint32_t seed, bool draw) {
  uint32_t generator = seed;
  int x = -(drawRandomFrom(generator) % 200);
  int y = -(drawRandomFrom(generator) % 30);
  do {
    const float top = (drawRandomFrom(generator) % 2 == 1) ? StripATop : StripBTop;
    if (draw) drawImageRect(titleImage, 0, top, StripWidth, top + StripHeight, x, y, false, false);
    x += static_cast<int>(StripWidth);
    if (x >= ScreenWidth) {
      x = -(drawRandomFrom(generator) % 200);
      y += static_cast<int>(StripHeight);
    }
  } while (y < ScreenHeight);
  return generator;
}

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
  layBrickWall(seed, true);
}

void settleRandomAsWall(uint32_t seed) {
  seedRandom(layBrickWall(seed, false));
}

void drawLogo() {
  drawImageRectBlended(titleImage, 0, 0, LogoRight, LogoBottom, 0, 0, false, false);
}
