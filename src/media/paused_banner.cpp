#include "media/paused_banner.h"

#include "kit/kit.h"
#include "media/text.h"

void drawPausedBanner() {
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
  // A dark band across the middle of the screen, so that the word reads over any scene.
  if (digitImages.images[0]) fillRect(0.0f, 272.0f, 800.0f, 324.0f, 0.0f, 0.0f, 0.0f, 0.6f);
  drawCentredText("Paused", 400.0f, 284.0f, 0);
}
