// Inside the kit: the software rasterizer's state shared between the drawing code and the two
// backends. The game never includes this header.
#pragma once

#include <cstdint>

// The framebuffer being drawn: ScreenWidth * ScreenHeight * 4 bytes, RGBA.
uint8_t* rasterFramebuffer();
// Sets the view transform without clearing.
void rasterSetView(float offsetX, float offsetY, float angle, float zoom);
// Fills the whole framebuffer with opaque black.
void rasterClear();
