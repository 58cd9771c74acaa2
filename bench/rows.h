// The rows of the benchmark table. A primitive row is a batch of one kind of kit copy made by the
// game's own drawing helpers; a whole-frame row is a real frame of the program, drawn by the
// game's own draw functions from a real level and state.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct BenchRow {
  std::string name;
  bool wholeFrame = false;
  bool blended = false;           // blended rows may take 6 x the floor, opaque ones 3 x
  std::function<void()> prepare;  // loads and sets the state the row draws from
  std::function<void()> draw;     // draws once into the kit's framebuffer
};

// Loads the program's data from the build folder on the headless backend (once).
void openGame(const std::string& dataFolder);
// Every row, primitives first.
const std::vector<BenchRow>& benchRows();
