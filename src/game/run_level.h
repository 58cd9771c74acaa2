// A live run of a level: the player's keys, recorded for the best-run file, with its results panel
// and R's retry.
#pragma once

#include <cstdint>
#include <string>

// Plays one run of the level in slot and returns when the player leaves it; R on the results
// panel or while paused plays the level again first, as often as the player asks.
void runLevel(uint8_t slot);
// Plays the level held in mapBytes (a map file's bytes) as a run of slot would be played, but
// reads and writes no file: the editor's play-test.
void runPlayTest(const std::string& mapBytes, uint8_t slot);
