// The SDL2 backend: one fixed window, one streaming texture that receives the software framebuffer
// every frame, and SDL's event queue for the close request and the input focus.
#include <SDL.h>

#include <cstdio>

#include "kit/backend.h"
#include "kit/raster.h"

namespace {

struct SdlWindow {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool closeRequested = false;
};

SdlWindow sdl;

// One message for the user: a box where the system can show one, and always standard error.
void tellUser(const char* caption, const char* text, std::string& failure) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, sdl.window);
  if (!failure.empty()) failure += '\n';
  failure += text;
}

// Which part of the setup failed, so that the user hears the renderer's own words for it.
enum class SetupStep { Window, Renderer, Texture };

void reportFailure(RendererKind kind, SetupStep step, std::string& failure) {
  std::fprintf(stderr, "Blastwick: the window could not be opened: %s\n", SDL_GetError());
  if (kind == RendererKind::OpenGL) {
    switch (step) {
      case SetupStep::Window:
        tellUser("Could not initialize openGL", "Please install your video drivers", failure);
        tellUser("Could not select fixel format", "OpenGl error : video drivers probably missing.",
                 failure);
        break;
      case SetupStep::Renderer:
        tellUser("Could not create openGL Context", "OpenGl error", failure);
        break;
      case SetupStep::Texture:
        tellUser("Could not make  openGL Context", "OpenGl error", failure);
        break;
    }
    return;
  }
  // The other renderer's boxes carry the system's plain caption.
  if (step == SetupStep::Renderer)
    tellUser("Error", "can't create primary surface for window mode", failure);
  if (step == SetupStep::Texture) tellUser("Error", "can't create backbuffer", failure);
  tellUser("Error", "can't create directX context, please reinstall direct X", failure);
}

// Starts SDL's video. Unless the user names a driver himself, only drivers that show a window on a
// screen will do: SDL's "offscreen" and "dummy" drivers would open a window that nobody can see or
// focus, and the game would wait for the focus for ever.
bool startVideo() {
  // Ctrl+C and kill end the program as they end any other, also while the game waits for focus.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || !SDL_strcmp(name, "offscreen") || !SDL_strcmp(name, "dummy") ||
        !SDL_strcmp(name, "evdev"))
      continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  SDL_SetError("no screen to open a window on");
  return false;
}

void destroyWindowParts() {
  if (sdl.texture) SDL_DestroyTexture(sdl.texture);
  if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
  if (sdl.window) SDL_DestroyWindow(sdl.window);
  sdl.texture = nullptr;
  sdl.renderer = nullptr;
  sdl.window = nullptr;
}

void handleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) sdl.closeRequested = true;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
    sdl.closeRequested = true;
  // Focus needs no bookkeeping of its own: SDL keeps it in the window's flags.
}

}  // namespace

void sdlCreateWindow(RendererKind /*kind*/) {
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
  Uint32 flags = SDL_WINDOW_SHOWN | (windowed ? 0 : SDL_WINDOW_FULLSCREEN);
  sdl.window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!sdl.window) {
    reportFailure(kind, SetupStep::Window, failure);
    return false;
  }
  // Wait for the vertical blank where the driver offers it; a driver without it still draws.
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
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
  // The window starts black.
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  SDL_RenderPresent(sdl.renderer);
  return true;
}

void sdlCloseWindow() {
  destroyWindowParts();
  kitCloseSound();
  // SDL's video stays up until the process ends: shutting it down would unload the system's X
  // libraries with what they still hold, and a later window would have to start it again.
}

void sdlShowAndHandleEvents() {
  if (sdl.texture) {
    SDL_UpdateTexture(sdl.texture, nullptr, kitPresentedFrame(), ScreenWidth * 4);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
    SDL_RenderPresent(sdl.renderer);
  }
  if (!sdl.videoStarted) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

bool sdlWindowInactive() {
  return sdl.window && (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_INPUT_FOCUS) == 0;
}

void sdlWaitForEvent(int ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) handleEvent(e);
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
  return false;
}

bool sdlLeftButton() {
  return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
}
bool sdlRightButton() {
  return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0;
}

namespace {

// The cursor in client pixels; outside the window it keeps counting from the client's corner.
void cursorInWindow(int& x, int& y) {
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (sdl.window) SDL_GetWindowPosition(sdl.window, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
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
