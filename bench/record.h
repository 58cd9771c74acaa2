// The draw-call recorder of the benchmarks. The benchmark program is linked with the kit's drawing
// functions wrapped (see cmake/bench.cmake), so every draw the game makes passes through here
// first. While recording, each call is kept with the view and tint it was made under, so the very
// same frame can be replayed through another renderer and through plain memcpy / memset.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit.h"

enum class CallKind : uint8_t { View, Opaque, Blended, Scaled, Fill };

struct RecordedView {
  float offsetX = 0, offsetY = 0, angle = 0, zoom = 1;
};

struct DrawCall {
  CallKind kind = CallKind::View;
  bool clear = false;  // View: the frame was cleared to black
  KitImage* image = nullptr;
  float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;  // source block; Fill: the rectangle
  int dx = 0, dy = 0;
  float angle = 0, zoom = 1, opacity = 1;
  bool flipX = false, flipY = false;
  float colour[4] = {1, 1, 1, 1};  // Fill: r, g, b, a
  KitTint tint;                    // the picture's tint when the call was made
  RecordedView view;               // the view the call was made under
};

// Where a call lands on the 800 x 600 framebuffer: its rectangle in framebuffer coordinates before
// clipping (x0 < x1, y0 < y1; the view transform already applied), and the pixels it covers after
// clipping, by the pixel-centre rule.
struct CallFootprint {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
  bool empty() const { return px0 >= px1 || py0 >= py1; }
};

CallFootprint footprintOf(const DrawCall& call);

// Starts keeping every draw call (dropping those kept before); stops with stopRecording.
void startRecording();
// Stops keeping calls and returns them.
const std::vector<DrawCall>& stopRecording();
// True while presentFrame is to be skipped: the benchmarks time drawing, not the copy to a window.
void setSkipPresent(bool skip);
