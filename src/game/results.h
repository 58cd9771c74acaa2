// The results panel shown over the scene once a run has ended: the verdict, the barrel count, the
// score and the high-score place, until the player presses a key.
#pragma once

#include <cstdint>
#include <string>

// The giant miner walking behind the panel takes this many frames for his two pictures.
constexpr uint8_t PanelWalkSteps = 16;

// The share of barrels destroyed reached the level's goal (the miner's fate is checked apart).
bool runWon();
// One frame of the results panel's input; true when the player leaves (R: to play again).
bool resultsInput();
// The giant miner's next step (levelRun.carry.panelWalk). Called at the end of every step of a
// run's loop that does not end it: while the panel shows, the frame drawn after that step walks him
// on.
void walkResultsPanel();
// Draws the results panel.
void drawResults();
// The results panel has seven lines of text, drawn top to bottom, an eighth (drawn between the
// high-score line and the prompt, empty when there is nothing to say) for a score that could not be
// saved, and a ninth below the prompt that offers R's retry (empty in a replay).
constexpr int ResultsLineCount = 9;
// Line index (0..8) of the results panel as it reads for the run in the record.
std::string resultsLine(int index);
