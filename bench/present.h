// Present rows: what showing a finished frame costs on the SDL path (the swap of the frame, the
// upload to the streaming texture, the scaling to the window and the buffer swap), in a real
// window at the sizes players use.
#pragma once

#include <string>
#include <vector>

struct PresentRow {
  std::string name;
  int width = 0, height = 0;  // the renderer's output, in pixels
  double micros = 0;          // the median wall time of one present
  bool ok = false;
  std::string problem;  // why there is no figure (no display)
};

// Opens a window of each kind in a child process of its own (before anything else touches SDL in
// this one) and times presentFrame with no frame-rate cap, so no wait for the blank is counted.
std::vector<PresentRow> measurePresent();
