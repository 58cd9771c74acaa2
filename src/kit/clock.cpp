// The millisecond clock and the short sleep: the real ones on SDL2, the script's clock headless.
#include <SDL.h>

#include "kit/backend.h"
#include "kit/headless.h"

uint32_t kitMilliseconds() {
  return kitIsHeadless() ? headlessClock() : SDL_GetTicks();
}

void kitSleep(uint32_t ms) {
  // Headless runs never wait: a script plays as fast as the machine goes.
  if (!kitIsHeadless()) SDL_Delay(ms);
}
