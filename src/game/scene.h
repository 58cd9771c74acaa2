// Drawing one frame of a run: the zoomed grid, powder, miner, flames and debris, then the status
// bar and, once the run is over, the results panel.
#pragma once

#include <cstdint>

// Draws one frame of the run.
void drawRunFrame();
// Draws every cell of the TileMap with its pickup picture.
void drawGrid(float offsetX, float offsetY);
// Draws the status strip with the destroyed share, the multiplier and the score.
void drawStatusBar(uint32_t score, uint8_t percent, uint8_t multiplier);
