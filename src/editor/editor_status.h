// The editor's status bar along the bottom of the screen and its message line: the save and load
// squares, the unsaved mark, the brush, goal, fuse, zoom and slot, and the last word on a save or
// load. Drawn in screen pixels.
#pragma once

#include <cstdint>

// The top of the status bar; it runs to the bottom of the screen. The mouse's rectangle tests
// include all four edges, so y 584 is already in the bar.
constexpr float BarTop = 584.0f;

// The brush picture with its top-left corner at (x, y): the tile with its pickup picture, or the
// miner for the spawn brush.
void drawBrushAt(uint8_t brush, float x, float y);
// The bar, and the message above it while one shows.
void drawEditorStatus(bool unsaved);
