// The millisecond clock and the short sleep: the real ones on SDL2, the script's clock headless.
#include "kit/backend.h"
#include "kit/headless.h"

uint32_t kitMilliseconds() {
  return kitIsHeadless() ? headlessClock() : sdlTicks();
}

void kitSleep(uint32_t ms) {
  // Headless runs never wait: a script plays as fast as the machine goes.
  if (!kitIsHeadless()) sdlDelay(ms);
}
