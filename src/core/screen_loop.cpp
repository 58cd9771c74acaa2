#include "core/screen_loop.h"

#include "core/input.h"
#include "kit/kit.h"

namespace {

// Screen loops running now, the outermost first: a screen's step may run another's loop.
int loopsRunning = 0;

// Whether the loops draw every frame: the headless runner turns it off and asks for the frames it
// looks at alone.
bool framesDrawn = true;
// The next frame shown is looked at: it is drawn even when frames are not.
bool nextFrameWanted = false;

}  // namespace

void setScreenFramesDrawn(bool drawn) {
  framesDrawn = drawn;
  nextFrameWanted = false;
}

void drawNextScreenFrame() {
  nextFrameWanted = true;
}

void runScreenLoop(ScreenStep step, ScreenDraw draw) {
  // The program's first screen starts from the keyboard as it is, with nothing remembered.
  if (loopsRunning == 0) resetInput();
  ++loopsRunning;
  // What is down as the screen opens (the key that opened it, among others) acts here only after
  // it has been let go.
  holdBackInput();
  for (;;) {
    bool end = step();
    // The close request is sticky: it ends this screen, then each enclosing one at its next check.
    if (quitRequested()) end = true;
    if (end) break;
    // A picture nobody will see (headless, or behind the timeline on a slow display) is not
    // drawn: the step still ends as every step does, so what the game does is the same.
    if ((framesDrawn || nextFrameWanted) && framePictureDue()) {
      nextFrameWanted = false;
      draw();
      presentScreenFrame();
    } else {
      passUndrawnFrame(true);
    }
  }
  --loopsRunning;
  // The enclosing screen carries on inside its step: what ended this one (or is still down from
  // it) acts there only after it has been let go.
  if (loopsRunning > 0) holdBackInput();
}

void presentScreenFrame() {
  presentFrame(true, true);
  kitSleep(1);
}
