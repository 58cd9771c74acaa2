#include "media/screen_loop.h"

#include "kit/kit.h"
#include "media/volume.h"

namespace {
bool framesDrawn = true;
}

void setScreenFramesDrawn(bool drawn) {
  framesDrawn = drawn;
}

void runScreenLoop(ScreenStep step, ScreenDraw draw) {
  for (;;) {
    bool end = step();
    // The close request is sticky: it ends this screen, then each enclosing one at its next check.
    if (quitRequested()) end = true;
    if (end) return;
    if (framesDrawn) draw();
    presentScreenFrame();
  }
}

void presentScreenFrame() {
  // Before presenting: the keys of this frame's step, not the ones presenting brings in.
  latchVolumeKeys();
  presentFrame(true, true);
  kitSleep(1);
}
