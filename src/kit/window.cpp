// The window front: every window operation of the game lands here and goes on to the backend that
// was selected before the window was created (a real SDL2 window, or the headless one).
#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "kit/page.h"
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
#ifdef BW_WEB_PAGE
  pageSetStepRate(window.pacer.rate);
#endif
}

void setInactiveOverlay(void (*draw)()) {
  window.inactiveOverlay = draw;
}

bool quitRequested() {
  return kitIsHeadless() ? headlessCloseRequested() : sdlCloseRequested();
}

void kitStorePresentedFrame(bool resetView) {
  rasterPresent();
  if (resetView) rasterSetView(0, 0, 0, 1);
}

const uint8_t* kitPresentedFrame() {
  return rasterShownFrame();
}

uint32_t kitFramesPresented() {
  return window.framesPresented;
}

bool framePictureDue() {
  return kitIsHeadless() || sdlPictureDue(window.pacer);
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

void passUndrawnFrame(bool resetView) {
  ++window.framesPresented;
  if (resetView) rasterSetView(0, 0, 0, 1);
  if (kitIsHeadless()) {
    headlessPassUndrawn();
    return;
  }
  // Behind the timeline: the step is counted at once and its events taken, with no wait and no
  // picture, so that the next step comes sooner. A window gone to the background is seen at the
  // next frame that is shown, a moment later.
  sdlPassPaced(window.pacer);
  kitStepMusic();
}
