// The SDL2 backend: one window, one streaming texture that receives the software framebuffer every
// frame, and SDL's event queue for the close request and the input focus.
//
// The game always sees an 800 x 600 screen. The window opens as large as fits the usable desktop
// area with its frame (BLASTWICK_SCALE=N asks for a whole multiple, honoured when it fits) and can
// be resized; F11 toggles desktop fullscreen. In every case the picture is shown as large as fits,
// 4:3 kept and centred on black: by whole pixels when the size is a whole multiple, else "sharp
// bilinear" (whole pixels up to the largest whole multiple that fits, then one smooth step), so
// that the art's pixels stay crisp and even. The cursor is mapped back to the game's screen. Game
// controllers are folded into the key state, so the game's input code knows nothing of them.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "kit/backend.h"
#include "kit/page.h"
#include "kit/raster.h"
#include "kit/virtual_keys.h"

namespace {

struct SdlWindow {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Texture* sharp = nullptr;  // the picture blown up by whole pixels, for the smooth last step
  int sharpStep = 0;             // its whole multiple
  bool frameSmooth = false;      // the frame's texture is scaled smoothly, not by whole pixels
  bool closeRequested = false;
  int wheel = 0;          // notches turned while the events of the last present were handled
  bool vsync = false;     // the renderer was made to wait for the vertical blank
  bool vsyncNow = false;  // and waits for it at present
  bool padsStarted = false;
  SDL_GameController* pads[8] = {};
};

SdlWindow sdl;

// One message for the user: a box where the system can show one, and always standard error.
void tellUser(const char* caption, const std::string& text, std::string& failure) {
  std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
  std::fflush(stderr);
#ifdef BW_WEB_PAGE
  pageShowMessage(caption, text);
#else
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text.c_str(), sdl.window);
#endif
  if (!failure.empty()) failure += '\n';
  failure += text;
}

// Which part of the setup failed.
enum class SetupStep { Window, Renderer, Texture };

// One message that says which part failed and SDL's own words for why, the same on every system:
// a guess at the cause ("reinstall your drivers") sends the player after the wrong thing when the
// real one is a missing display or a refused video mode.
void reportFailure(RendererKind kind, SetupStep step, std::string& failure) {
  const char* part = "the window could not be made";
  if (step == SetupStep::Renderer) part = "its renderer could not be made";
  if (step == SetupStep::Texture) part = "its screen picture could not be made";
  const char* cause = SDL_GetError();
  std::string text = std::string(part) +
                     (kind == RendererKind::OpenGL ? " (OpenGL renderer): " : ": ") +
                     (cause && *cause ? cause : "SDL gave no reason");
  tellUser("Blastwick cannot open its window", text, failure);
}

// The display a video driver reaches, for the failure message: SDL's own "x11 not available" does
// not say that DISPLAY named a screen that is not there, or nothing at all.
std::string displayOf(const char* driver) {
  const char* variable = nullptr;
  if (SDL_strcmp(driver, "x11") == 0) variable = "DISPLAY";
  if (SDL_strcmp(driver, "wayland") == 0) variable = "WAYLAND_DISPLAY";
  if (variable == nullptr) return "";
  const char* value = SDL_getenv(variable);
  if (value == nullptr || *value == '\0') return std::string(" (") + variable + " is not set)";
  return std::string(" (") + variable + "=" + value + ")";
}

// Starts SDL's video. Unless the user names a driver himself, only drivers that show a window on a
// screen will do: SDL's "offscreen" and "dummy" drivers would open a window that nobody can see or
// focus, and the game would wait for the focus for ever.
bool startVideo() {
  // Ctrl+C and kill end the program as they end any other, also while the game waits for focus.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    const std::string cause = SDL_GetError();
    SDL_SetError("the video driver %s%s chosen in SDL_VIDEODRIVER: %s", chosen,
                 displayOf(chosen).c_str(), cause.c_str());
    return false;
  }
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || !SDL_strcmp(name, "offscreen") || !SDL_strcmp(name, "dummy") ||
        !SDL_strcmp(name, "evdev"))
      continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Each driver's own reason, so that the message names what really stood in the way.
    if (!tried.empty()) tried += "; ";
    tried += std::string(name) + displayOf(name) + ": " + SDL_GetError();
  }
  SDL_SetError("no screen to open a window on (%s)",
               tried.empty() ? "no video driver" : tried.c_str());
  return false;
}

// Whether waiting for the vertical blank can never hold a frame past its place on the 60 Hz
// timeline: only on a display that refreshes at least 60 times a second. A display that does not
// say (or a slower one) is paced by the clock alone.
bool vsyncKeepsPace() {
#ifdef BW_WEB_PAGE
  // A page's canvas is shown by the browser when the game next sleeps, at the browser's pace.
  return false;
#endif
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(sdl.window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
  return mode.refresh_rate >= 60;
}

void destroyWindowParts() {
  if (sdl.sharp) SDL_DestroyTexture(sdl.sharp);
  sdl.sharp = nullptr;
  sdl.sharpStep = 0;
  if (sdl.texture) SDL_DestroyTexture(sdl.texture);
  if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
  if (sdl.window) SDL_DestroyWindow(sdl.window);
  sdl.texture = nullptr;
  sdl.renderer = nullptr;
  sdl.window = nullptr;
}

#ifndef BW_WEB_PAGE
// (A page has no desktop: its canvas keeps the game's own size and the page scales it.)

// The usable area of a display (the desktop less its panels), or its whole area.
SDL_Rect usableArea(int display) {
  SDL_Rect area = {0, 0, ScreenWidth, ScreenHeight};
  if (display < 0) display = 0;
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
  return area;
}

// Lets the window system catch up with a change to the window (a move asked for while a resize
// is still on its way is lost by some window managers).
void settleWindow() {
  for (int i = 0; i < 10; ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
}

// Sizes the new window to the largest that fits the usable desktop area together with its frame
// (or to BLASTWICK_SCALE when that fits) and places it wholly on that area, centred.
void fitWindowToDesktop() {
  int top = 0, left = 0, bottom = 0, right = 0;
  // The window manager tells the frame's size a moment after the window is shown.
  for (int tries = 0; tries < 20; ++tries) {
    if (SDL_GetWindowBordersSize(sdl.window, &top, &left, &bottom, &right) == 0 && top + left > 0)
      break;
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  const SDL_Rect usable = usableArea(SDL_GetWindowDisplayIndex(sdl.window));
  // Window managers differ in where they put a moved window: some put its inside at the point
  // asked for, some its frame. Room for the title bar twice keeps it wholly on screen either way.
  const int frameW = 2 * left + right, frameH = 2 * top + bottom;
  const KitWindowSize size = kitWindowSizeFor(usable.w, usable.h, frameW, frameH,
                                              kitScaleOverride(SDL_getenv("BLASTWICK_SCALE")));
  SDL_SetWindowSize(sdl.window, size.width, size.height);
  settleWindow();
  SDL_SetWindowPosition(sdl.window, usable.x + left + (usable.w - frameW - size.width) / 2,
                        usable.y + top + (usable.h - frameH - size.height) / 2);
  settleWindow();
}

#endif

// Where the picture lies in the window now, in window points (the cursor's units).
KitViewport currentViewport() {
  int w = ScreenWidth, h = ScreenHeight;
  if (sdl.window) SDL_GetWindowSize(sdl.window, &w, &h);
  return kitFitPicture(w, h);
}

void toggleFullscreen() {
  if (!sdl.window) return;
#ifdef BW_WEB_PAGE
  // The page scales its canvas itself, in the tab or over the whole screen.
  pageToggleFullscreen();
  return;
#endif
  const bool full = (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Controllers come and go at any time; a slot is freed when its controller leaves.
void openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  for (SDL_GameController*& pad : sdl.pads) {
    if (pad != nullptr) continue;
    pad = SDL_GameControllerOpen(deviceIndex);
    return;
  }
}

void closePad(SDL_JoystickID id) {
  for (SDL_GameController*& pad : sdl.pads) {
    if (pad == nullptr) continue;
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id) continue;
    SDL_GameControllerClose(pad);
    pad = nullptr;
  }
}

void closeAllPads() {
  for (SDL_GameController*& pad : sdl.pads) {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
  }
}

KitPadState padState(SDL_GameController* pad) {
  KitPadState s;
  auto held = [pad](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(pad, b) != 0;
  };
  s.left = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  s.right = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  s.up = held(SDL_CONTROLLER_BUTTON_DPAD_UP);
  s.down = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  s.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  s.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  s.a = held(SDL_CONTROLLER_BUTTON_A);
  s.b = held(SDL_CONTROLLER_BUTTON_B);
  s.back = held(SDL_CONTROLLER_BUTTON_BACK);
  s.start = held(SDL_CONTROLLER_BUTTON_START);
  s.y = held(SDL_CONTROLLER_BUTTON_Y);
  return s;
}

// The key a controller's button stands for: the buttons kitPadAnswers reads, so that a press of
// one is queued like a key's. The stick has no events of its own here: its tilt is read as held.
int padButtonKey(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return VkLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return VkRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return VkUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return VkDown;
    case SDL_CONTROLLER_BUTTON_A:
      return VkSpace;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return VkEscape;
    case SDL_CONTROLLER_BUTTON_START:
      return VkReturn;
    case SDL_CONTROLLER_BUTTON_Y:
      return 'R';
    default:
      return 0;
  }
}

int mouseButtonKey(int button) {
  if (button == SDL_BUTTON_LEFT) return VkLButton;
  return button == SDL_BUTTON_RIGHT ? VkRButton : 0;
}

// Key, button and controller changes go to the kit's queue in the order they came; a held key's
// repeats are no changes.
void queueKeyEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return;
      kitQueueKeyEvent(kitKeyOfScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      kitQueueKeyEvent(mouseButtonKey(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      kitQueueKeyEvent(padButtonKey(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    default:
      return;
  }
}

void handleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) sdl.closeRequested = true;
  queueKeyEvent(e);
  // F11 is no key of the game's; a held key's repeats do not flip the screen back and forth.
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
    toggleFullscreen();
  if (e.type == SDL_MOUSEWHEEL) {
    // Some systems turn the wheel's sense round ("natural scrolling"); the notch stays the same
    // way up for the game.
    const int notches = e.wheel.y;
    sdl.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
  }
  if (e.type == SDL_CONTROLLERDEVICEADDED) openPad(e.cdevice.which);
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) closePad(e.cdevice.which);
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
    sdl.closeRequested = true;
  // Focus needs no bookkeeping of its own: SDL keeps it in the window's flags.
}

}  // namespace

void sdlCreateWindow() {
  // A new window object starts without a close request.
  sdl.closeRequested = false;
}

bool sdlOpenWindow(int width, int height, bool windowed, const char* title, RendererKind kind,
                   std::string& failure) {
  destroyWindowParts();
  if (!sdl.videoStarted) {
    if (!startVideo()) {
      reportFailure(kind, SetupStep::Window, failure);
      return false;
    }
    sdl.videoStarted = true;
  }
  // The OpenGL renderer asks for SDL's OpenGL driver; the other one takes SDL's default driver.
  // Where that driver cannot start, SDL falls back to another one, so the game still shows.
  if (kind == RendererKind::OpenGL)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  else
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
#ifdef BW_WEB_PAGE
  // In a page the frame goes to the canvas as it is, 800 x 600 (the page scales the canvas), and
  // the browser shows it when the game next sleeps: no GL, no blank to wait for.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
  // Controllers are welcome but not needed: without the subsystem the keyboard still plays.
  if (!sdl.padsStarted) sdl.padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Whole pixels when the picture is blown up: the game's art is drawn pixel by pixel.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
#ifdef BW_WEB_PAGE
  // A resizable window would make the canvas as large as the page shows it.
  const Uint32 flags = SDL_WINDOW_SHOWN;
  (void)windowed;
#else
  const Uint32 flags =
      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
#endif
  sdl.window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!sdl.window) {
    reportFailure(kind, SetupStep::Window, failure);
    return false;
  }
  // Small enough for any screen, large enough to see something.
  SDL_SetWindowMinimumSize(sdl.window, ScreenWidth / 4, ScreenHeight / 4);
  // Wait for the vertical blank where the driver offers it and the display keeps up with the
  // game's 60 frames a second; a driver without it still draws.
  sdl.vsync = vsyncKeepsPace();
  if (sdl.vsync) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) {
    sdl.vsync = false;
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  }
  sdl.vsyncNow = sdl.vsync;
  if (!sdl.renderer) {
    reportFailure(kind, SetupStep::Renderer, failure);
    destroyWindowParts();
    return false;
  }
  sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  ScreenWidth, ScreenHeight);
  if (!sdl.texture) {
    reportFailure(kind, SetupStep::Texture, failure);
    destroyWindowParts();
    return false;
  }
  SDL_SetTextureScaleMode(sdl.texture, SDL_ScaleModeNearest);
  sdl.frameSmooth = false;
  // Only now: making an OpenGL renderer may have made the window anew.
#ifndef BW_WEB_PAGE
  if (windowed) fitWindowToDesktop();
#endif
  // The window starts black.
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  SDL_RenderPresent(sdl.renderer);
  return true;
}

void sdlCloseWindow() {
  closeAllPads();
  destroyWindowParts();
  kitCloseSound();
  // SDL's video stays up until the process ends: shutting it down would unload the system's X
  // libraries with what they still hold, and a later window would have to start it again.
}

namespace {

// The frame blown up by whole pixels to `step` times its size, to be brought to its final size by
// a smooth step. Where the renderer cannot draw into a texture, the frame itself (whole pixels all
// the way, a little uneven).
SDL_Texture* sharpPicture(int step) {
  if (!SDL_RenderTargetSupported(sdl.renderer)) return sdl.texture;
  if (sdl.sharpStep != step) {
    if (sdl.sharp) SDL_DestroyTexture(sdl.sharp);
    sdl.sharp = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                  ScreenWidth * step, ScreenHeight * step);
    sdl.sharpStep = sdl.sharp ? step : 0;
    if (sdl.sharp) SDL_SetTextureScaleMode(sdl.sharp, SDL_ScaleModeLinear);
  }
  if (!sdl.sharp || SDL_SetRenderTarget(sdl.renderer, sdl.sharp) != 0) return sdl.texture;
  SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
  SDL_SetRenderTarget(sdl.renderer, nullptr);
  return sdl.sharp;
}

// Whether the frame's texture is scaled smoothly (straight to a window less than twice its size)
// or by whole pixels; set only when it changes.
void setFrameSmooth(bool smooth) {
  if (smooth == sdl.frameSmooth) return;
  if (SDL_SetTextureScaleMode(sdl.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) ==
      0)
    sdl.frameSmooth = smooth;
}

void showFrame(void* /*context*/, bool waitForBlank) {
  if (!sdl.texture) return;
  // A frame behind its time is shown at once, so that the ones after it can catch up.
  if (sdl.vsync && waitForBlank != sdl.vsyncNow)
    sdl.vsyncNow =
        SDL_RenderSetVSync(sdl.renderer, waitForBlank ? 1 : 0) == 0 ? waitForBlank : sdl.vsyncNow;
  SDL_UpdateTexture(sdl.texture, nullptr, kitPresentedFrame(), ScreenWidth * 4);
  // The renderer's own pixels (more than the window's points on a high-density screen).
  int outW = ScreenWidth, outH = ScreenHeight;
  SDL_GetRendererOutputSize(sdl.renderer, &outW, &outH);
  const KitViewport view = kitFitPicture(outW, outH);
  const SDL_Rect place = {view.x, view.y, view.width, view.height};
  // The black bars beside the picture; a picture that covers the whole output needs no clear.
  if (view.x > 0 || view.y > 0 || view.width < outW || view.height < outH) {
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
  }
  // Blown up by a whole step of 1 the picture would only be copied as it is: the frame itself is
  // then scaled smoothly, the same pixels without the pass through a second texture.
  const int step = kitWholeMultiple(view) ? 0 : kitSharpStep(view);
  setFrameSmooth(step == 1);
  SDL_Texture* shown = step <= 1 ? sdl.texture : sharpPicture(step);
  SDL_RenderCopy(sdl.renderer, shown, nullptr, &place);
  SDL_RenderPresent(sdl.renderer);
#ifdef BW_WEB_PAGE
  pageFrameShown();
#endif
}

uint64_t microsecondsNow(void* /*context*/) {
#ifdef BW_WEB_PAGE
  uint64_t stepped = 0;
  if (pageSteppedClock(stepped)) return stepped;
#endif
  static const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t counter = SDL_GetPerformanceCounter();
  // In two parts, so that a fast counter cannot overflow when multiplied.
  return counter / frequency * 1000000u + counter % frequency * 1000000u / frequency;
}

void sleepMicroseconds(void* /*context*/, uint64_t micros) {
  // Whole milliseconds, rounded up: a little late is made good by the next frame's shorter wait.
  sdlDelay((uint32_t)((micros + 999) / 1000));
}

}  // namespace

namespace {

void takeEvents(void* /*context*/) {
#ifdef BW_WEB_PAGE
  pageBeforeInput();
#endif
  sdlHandleEvents();
}

KitPaceHooks realHooks() {
  KitPaceHooks hooks;
  hooks.now = microsecondsNow;
  hooks.sleep = sleepMicroseconds;
  hooks.show = showFrame;
  hooks.takeInput = takeEvents;
  return hooks;
}

}  // namespace

void sdlShowPaced(KitPacer& pacer) {
  kitPaceFrame(pacer, realHooks());
}

bool sdlPictureDue(const KitPacer& pacer) {
  return kitPacePictureDue(pacer, realHooks());
}

void sdlPassPaced(KitPacer& pacer) {
  kitPaceUnshown(pacer, realHooks());
}

void sdlOutputSize(int& width, int& height) {
  width = height = 0;
  if (sdl.renderer) SDL_GetRendererOutputSize(sdl.renderer, &width, &height);
}

void sdlHandleEvents() {
  if (!sdl.videoStarted) return;
  // The wheel's notches belong to the frame in which they came: the next step sees those alone.
  sdl.wheel = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
  kitNextInputTurn();
}

bool sdlWindowInactive() {
  return sdl.window && (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_INPUT_FOCUS) == 0;
}

void sdlWaitForEvent(int ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) handleEvent(e);
  kitNextInputTurn();
}

bool sdlCloseRequested() {
  return sdl.closeRequested;
}

bool sdlKeyDown(int virtualKey) {
  int scancodes[2];
  int count = kitScancodesFor(virtualKey, scancodes);
  int keyCount = 0;
  const Uint8* state = SDL_GetKeyboardState(&keyCount);
  for (int i = 0; i < count; ++i) {
    if (scancodes[i] < keyCount && state[scancodes[i]]) return true;
  }
  for (SDL_GameController* pad : sdl.pads) {
    if (pad && kitPadAnswers(virtualKey, padState(pad))) return true;
  }
  return false;
}

bool sdlLeftButton() {
  return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
}
bool sdlRightButton() {
  return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0;
}

namespace {

// The cursor in pixels of the game's screen; outside the picture it keeps counting from its corner.
void cursorInWindow(int& x, int& y) {
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (sdl.window) SDL_GetWindowPosition(sdl.window, &wx, &wy);
  const KitViewport view = currentViewport();
  x = kitMapToScreenX(view, gx - wx);
  y = kitMapToScreenY(view, gy - wy);
}

}  // namespace

int sdlCursorX() {
  int x, y;
  cursorInWindow(x, y);
  return x;
}

int sdlCursorY() {
  int x, y;
  cursorInWindow(x, y);
  return y;
}

int sdlWheelSteps() {
  return sdl.wheel;
}
