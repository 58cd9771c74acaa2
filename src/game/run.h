// One run of a level: setup, the play step with its end count, scoring against the goal and the
// high-score entry; the results panel it ends with is in results.h.
#pragma once

#include <cstdint>
#include <string>

// The slot of Trial Run, the level that teaches the game.
constexpr uint8_t TrialRunSlot = 0;

// Plays one run of the level in slot and returns when the player leaves it; R on the results
// panel or while paused plays the level again first, as often as the player asks.
void runLevel(uint8_t slot);
// Ends the run's loop with the level to be played again (a live run only).
void askRetry();
// True when this run draws Trial Run's hints: a live run of Trial Run before it has been won.
bool runShowsHints();
// Plays the level held in mapBytes (a map file's bytes) as a run of slot would be played, but
// reads and writes no file: the editor's play-test.
void runPlayTest(const std::string& mapBytes, uint8_t slot);
// True while a play-test runs.
bool runIsPlayTest();
// Loads pictures, map and scores, resets the record and fits the zoom.
void setupRun();
// Releases the map and the pictures.
void teardownRun();
// One frame of play; true when the player left with Escape or restarted with R while paused. P
// pauses and resumes the play.
bool stepRun();
// Scores the ended run, plays its sound and records a winning score.
void finishRun();
// The zoom that fits the occupied part of the map to the screen.
float fitZoom();
