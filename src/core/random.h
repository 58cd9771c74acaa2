// The one random generator of the whole program. Its state is 32 bits, 1 before the first seeding.
// The menu puts it at the same state after every frame; loading a map and the particles draw from
// it without seeding, so a run is fixed by the clock value at the menu choice.
#pragma once

#include <cstdint>

// Sets the generator's state to seed.
void seedRandom(uint32_t seed);
// state = state * 214013 + 2531011; gives (state >> 16) & 0x7FFF, 0..32767.
int drawRandom();
// The current state (for tests and the state report).
uint32_t randomState();
// The same generator stepped on a state of the caller's own: a picture laid out from it leaves the
// one above alone.
int drawRandomFrom(uint32_t& state);
