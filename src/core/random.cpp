/*
 * Steps a 32-bit linear congruential generator, on the shared state or on one the caller passes.
 */
#include "core/random.h"

namespace {
uint32_t state = 1;
}

void seedRandom(uint32_t seed) {
  state = seed;
}

int drawRandom() {
  return drawRandomFrom(state);
}

int drawRandomFrom(uint32_t& generator) {
  generator = generator * 214013u + 2531011u;
  return static_cast<int>((generator >> 16) & 0x7FFFu);
}

uint32_t randomState() {
  return state;
}
