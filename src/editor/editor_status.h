// The editor's status bar along the bottom of the screen and its message line: the save and load
// squares, the unsaved mark, the brush, goal, fuse, zoom and slot, and the last word on a save or
// load. Drawn in screen pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// The top of the status bar; it runs to the bottom of the screen. The mouse's rectangle tests
// include all four edges, so y 584 is already in the bar.
constexpr float BarTop = 584.0f;

// Whether the cursor is on the save or the load square of the bar (all edges included): what a
// click there does, and what the hint beside it says.
bool overSaveSquare();
bool overLoadSquare();
// The brush picture with its top-left corner at (x, y): the tile with its pickup picture, or the
// miner for the spawn brush.
void drawBrushAt(uint8_t brush, float x, float y);
// The bar, and the message above it while one shows.
void drawEditorStatus(bool unsaved);
// What a click on the square under the cursor would do ("Save to slot 0 - Trial Run", "Load slot
// 12"); false when the cursor is on neither square.
bool editorSquareHint(char* text, size_t size);
// The bar's "F1: keys", what a click on the save or load square under the cursor would do, and
// the question a save waits on.
void drawEditorHints();
