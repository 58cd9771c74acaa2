// Replaying a recorded frame: through SDL2's own software renderer (the peer), and as the bare
// bytes it writes, by memcpy and memset (the floor).
#pragma once

#include <vector>

#include "record.h"

// Creates the peer's 800 x 600 RGBA surface and its software renderer (once).
void openPeer();
// Draws the calls through the peer and waits until it has drawn them.
void peerReplay(const std::vector<DrawCall>& calls);
// The peer's framebuffer (800 x 600, RGBA bytes), for checking it drew the same picture.
const uint8_t* peerPixels();

// Writes the same destination rows as the calls, copies by memcpy and fills by memset.
void floorReplay(const std::vector<DrawCall>& calls);
// Destination pixels written by the calls.
long long pixelsWritten(const std::vector<DrawCall>& calls);
