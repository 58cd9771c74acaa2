// Drawing one frame of a run: the zoomed grid (kept between frames), powder, miner, flames and
// debris, then the status bar with the fuse's countdown (then the goal), once the run is over the
// results panel, and the paused banner and the volume indicator when they show.
#pragma once

#include <cstdint>

// The actor picture drawn over a pickup cell (x2, x4, gold), or -1 for any other code.
int pickupPicture(uint8_t code);
// Draws one frame of the run.
void drawRunFrame();
// Draws every cell of the TileMap with its pickup picture.
void drawGrid(float offsetX, float offsetY);
// Draws one cell's tile, and its pickup picture over it, at (x, y).
void drawGridCell(uint8_t code, float x, float y);
// Draws the status strip with the destroyed share, the multiplier and the score; raised by lift
// pixels (the instructions show it higher up the page).
void drawStatusBar(uint32_t score, uint8_t percent, uint8_t multiplier, float lift = 0.0f);
// Draws, left of the middle of the status strip, the whole seconds left before the fuse lights
// (after the spark picture) while it has not lit, then the level's goal percentage.
void drawFuseOrGoal(uint16_t fuseCountdown, uint8_t goalPercent, float lift = 0.0f);
// The keys a paused run answers, on its band under "Paused".
constexpr const char* PausedKeysLine = "P: play on   R: restart   Esc: give up";
// The band over a paused run: "Paused" and the keys it answers.
void drawRunPausedBand();
// Trial Run's hint for the moment the run is at (null when there is none): drawn only, from the
// record as it stands.
const char* trialRunHint();
// Draws that hint near the top of the screen.
void drawTrialRunHint();
