// Inside the kit: the software rasterizer's state shared between the drawing code and the two
// backends. The game never includes this header.
#pragma once

#include <cstdint>

// The framebuffer being drawn, every pending clear finished: ScreenWidth * ScreenHeight * 4 bytes,
// RGBA.
uint8_t* rasterFramebuffer();
// Sets the view transform without clearing.
void rasterSetView(float offsetX, float offsetY, float angle, float zoom);
// Makes the whole framebuffer opaque black (as seen through rasterFramebuffer).
void rasterClear();
