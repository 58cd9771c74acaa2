// The frame-rate cap, as plain arithmetic so that it can be checked without waiting.
#include "kit/backend.h"

uint32_t framePeriodFor(int framesPerSecond) {
  if (framesPerSecond <= 0) return 0;
  return 1000u / (uint32_t)framesPerSecond;
}

uint32_t frameWaitFor(uint32_t now, uint32_t previousReturn, uint32_t period) {
  uint32_t elapsed = now - previousReturn;
  return elapsed >= period ? 0 : period - elapsed;
}
