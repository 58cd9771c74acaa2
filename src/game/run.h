// One run of a level: setup, the play step with its end count, scoring against the goal and the
// high-score entry; the results panel it ends with is in results.h.
#pragma once

#include <cstdint>
#include <string>

// Plays one run of the level in slot and returns when the player leaves it.
void runLevel(uint8_t slot);
// Plays the level held in mapBytes (a map file's bytes) as a run of slot would be played, but
// reads and writes no file: the editor's play-test.
void runPlayTest(const std::string& mapBytes, uint8_t slot);
// True while a play-test runs.
bool runIsPlayTest();
// Loads pictures, map and scores, resets the record and fits the zoom.
void setupRun();
// Releases the map and the pictures.
void teardownRun();
// One frame of play; true when the player left with Escape. P pauses and resumes the play.
bool stepRun();
// Scores the ended run, plays its sound and records a winning score.
void finishRun();
// The zoom that fits the occupied part of the map to the screen.
float fitZoom();
