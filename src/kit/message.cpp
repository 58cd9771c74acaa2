// A message for the player when the program cannot go on: always a line on standard error, and a
// message box where the system can show one (never headless, where nobody would close it).
#include <SDL.h>

#include <cstdio>

#include "kit/headless.h"
#include "kit/kit.h"

void tellPlayer(const char* caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
  std::fflush(stderr);
  if (!kitIsHeadless()) {
    // SDL allows this before any subsystem is started; without a display it fails, harmlessly.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text.c_str(), nullptr);
  }
}
