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
  RendererKind kind = RendererKind::SdlDefault;
  KitPacer pacer;  // the frame-rate cap's timeline
  void (*inactiveOverlay)() = nullptr;
  std::string failure;
  uint32_t framesPresented = 0;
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

void createGameWindow(RendererKind kind) {
  window.kind = kind;
  window.pacer.running = false;
  window.failure.clear();
  programFolder();  // records the executable's folder now, as the window's creation is expected to
  if (!kitIsHeadless()) sdlCreateWindow();
}

bool openWindow(int width, int height, bool windowed, const char* title) {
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
  window.pacer.rate = framesPerSecond > 0 ? (uint32_t)framesPerSecond : 0u;
  window.pacer.running = false;
}

void setInactiveOverlay(void (*draw)()) {
  window.inactiveOverlay = draw;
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

uint32_t kitFramesPresented() {
  return window.framesPresented;
}

void presentFrame(bool pauseWhileInactive, bool resetView) {
  ++window.framesPresented;
  if (kitIsHeadless()) {
    headlessPresent(resetView);
    return;
  }
  kitStorePresentedFrame(resetView);
  // The cap is a fixed timeline of frames (60 a second for the game), not a least time between two
  // frames: a least time of 16 ms followed by a wait for the vertical blank would make each frame
  // last two or three blanks on a 75, 100 or 144 Hz display and slow the whole game down.
  sdlShowPaced(window.pacer);
  sdlHandleEvents();
  kitStepMusic();
  // While the player works in another window the game stands still; the window's events are still
  // handled, so a close request or the focus coming back is seen. The timeline starts again after.
  if (!pauseWhileInactive || !sdlWindowInactive()) return;
  // The frame just shown stays, with the game's word that it is paused over it.
  if (window.inactiveOverlay) {
    window.inactiveOverlay();
    kitStorePresentedFrame(true);
    window.pacer.running = false;
    sdlShowPaced(window.pacer);
  }
  while (sdlWindowInactive()) sdlWaitForEvent(100);
  window.pacer.running = false;
}
