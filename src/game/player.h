// The miner: keys, momentum against the tile grid, pickups, the keg drop, the powder trail and the
// fuse. Positions are world pixels; playerY is the line of his feet.
#pragma once

#include <cstdint>

// One frame of the miner, with the step's run keys (RunKeyBit).
void updatePlayer(uint8_t keys);
// Whether the collision box fits at (x, y); collects pickups on two corner cells as a side effect.
bool canStandAt(float x, float y);
// Takes gold or a multiplier from one cell.
void collectPickups(int16_t column, int16_t row);
// Draws the miner's sprite standing on his foot line.
void drawPlayer(float offsetX, float offsetY);
// Clamps value to -limit..limit.
void clampMagnitude(float& value, float limit);
// Moves value toward 0 by amount without crossing it.
void applyFriction(float& value, float amount);
