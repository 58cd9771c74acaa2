// One run of a level: setup, the play step with its end count, scoring against the goal, the
// high-score entry and the results panel.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t resultsAnimCounter;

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
// One frame of play; true when the player left with Escape.
bool stepRun();
// Scores the ended run, plays its sound and records a winning score.
void finishRun();
// One frame of the results panel's input; true when the player leaves.
bool resultsInput();
// Draws the results panel.
void drawResults();
// The results panel has seven lines of text, drawn top to bottom.
constexpr int ResultsLineCount = 7;
// Line index (0..6) of the results panel as it reads for the run in the record.
std::string resultsLine(int index);
// The zoom that fits the occupied part of the map to the screen.
float fitZoom();
