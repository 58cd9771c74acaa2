// The SDL2 half of the clock, the sleep and the message box (clock.cpp and message.cpp choose
// between it and the headless runner's own).
#include <SDL.h>

#include "kit/backend.h"
#include "kit/page.h"

uint32_t sdlTicks() {
#ifdef BW_WEB_PAGE
  uint32_t fixed = 0;
  if (pageFixedClock(fixed)) return fixed;
#endif
  return SDL_GetTicks();
}

void sdlDelay(uint32_t ms) {
#ifdef BW_WEB_PAGE
  pageSleep(ms);
#else
  SDL_Delay(ms);
#endif
}

void sdlShowMessageBox(const char* caption, const std::string& text) {
#ifdef BW_WEB_PAGE
  pageShowMessage(caption, text);
#else
  // SDL allows this before any subsystem is started; without a display it fails, harmlessly.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text.c_str(), nullptr);
#endif
}
