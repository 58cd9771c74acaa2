// One run of a level: setup, the play step with its end count, scoring against the goal and the
// high-score entry; the results panel it ends with is in results.h. A live run's loop
// (run_level.h) and a replay's (replay_run.h) both stand on these; neither knows the other.
#pragma once

#include <cstdint>
#include <string>

// The slot of Trial Run, the level that teaches the game.
constexpr uint8_t TrialRunSlot = 0;

// Ends the run's loop with the level to be played again (a live run only).
void askRetry();
// True when the player asked for the level again since the run was set up.
bool retryWasAsked();
// True when this run draws Trial Run's hints: a live run of Trial Run before it has been won.
bool runShowsHints();
// The runs set up from now play the level held in mapBytes (a map file's bytes, kept by the caller)
// instead of the slot's file, and read and write no file: the editor's play-test. Null ends it.
void setPlayTestMap(const std::string* mapBytes);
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
