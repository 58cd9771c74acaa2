// The window front: every window operation of the game lands here and goes on to the backend that
// was selected before the window was created (a real SDL2 window, or the headless one).
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "kit/raster.h"

namespace {

struct WindowState {
  RendererKind kind = RendererKind::DirectX;
  uint32_t period = 0;          // least milliseconds between two returns of presentFrame
  bool returnedBefore = false;  // whether presentFrame has returned since the window was created
  uint32_t lastReturn = 0;
  std::string failure;
};

WindowState window;

std::vector<uint8_t>& presentedFrame() {
  // Starts opaque black, as the window does.
  static std::vector<uint8_t> frame = [] {
    std::vector<uint8_t> f((size_t)ScreenWidth * ScreenHeight * 4, 0);
    for (size_t i = 3; i < f.size(); i += 4) f[i] = 255;
    return f;
  }();
  return frame;
}

}  // namespace

void createGameWindow(RendererKind kind, bool /*withDepthBuffer*/) {
  window.kind = kind;
  window.returnedBefore = false;
  window.failure.clear();
  programFolder();  // records the executable's folder now, as the window's creation is expected to
  if (!kitIsHeadless()) sdlCreateWindow(kind);
}

bool openWindow(int width, int height, int /*colourDepth*/, bool windowed, const char* title) {
  if (kitIsHeadless()) return true;
  window.failure.clear();
  return sdlOpenWindow(width, height, windowed, title ? title : "", window.kind, window.failure);
}

void closeGameWindow() {
  if (!kitIsHeadless()) sdlCloseWindow();
}

RendererKind rendererKind() {
  return window.kind;
}

const std::string& windowFailureMessage() {
  return window.failure;
}

void setFrameRateCap(int framesPerSecond) {
  window.period = framePeriodFor(framesPerSecond);
}

bool quitRequested() {
  return kitIsHeadless() ? headlessCloseRequested() : sdlCloseRequested();
}

void kitStorePresentedFrame(bool resetView) {
  std::memcpy(presentedFrame().data(), rasterFramebuffer(), presentedFrame().size());
  if (resetView) rasterSetView(0, 0, 0, 1);
}

const uint8_t* kitPresentedFrame() {
  return presentedFrame().data();
}

void presentFrame(bool pauseWhileInactive, bool resetView) {
  if (kitIsHeadless()) {
    headlessPresent(resetView);
    return;
  }
  kitStorePresentedFrame(resetView);
  sdlShowAndHandleEvents();
  if (window.period > 0 && window.returnedBefore) {
    // Sleep in short pieces and look at the clock again: a sleep may end early or late.
    for (;;) {
      uint32_t wait = frameWaitFor(kitMilliseconds(), window.lastReturn, window.period);
      if (wait == 0) break;
      kitSleep(wait);
    }
  }
  // While the player works in another window the game stands still; the window's events are still
  // handled, so a close request or the focus coming back is seen.
  while (pauseWhileInactive && sdlWindowInactive()) sdlWaitForEvent(100);
  window.lastReturn = kitMilliseconds();
  window.returnedBefore = true;
}
