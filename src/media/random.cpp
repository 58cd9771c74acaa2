/*
 * Steps one shared 32-bit state per draw; seeding with a saved state resumes the sequence.
 */
#include "media/random.h"

namespace {
uint32_t state = 1;
}

void seedRandom(uint32_t seed) { state = seed; }

int drawRandom() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

uint32_t randomState() { return state; }
