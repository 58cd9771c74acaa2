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
// Makes the frame drawn the presented one by swapping the two buffers (no copy). The buffer drawn
// next reads and writes as a copy of the presented picture, as if the present had copied it.
void rasterPresent();
// The picture of the last rasterPresent (ScreenWidth * ScreenHeight * 4 bytes, RGBA).
const uint8_t* rasterShownFrame();
