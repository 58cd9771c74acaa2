// The menu's replays: R on a level that has a replay of its best run plays it, and after 30 s in
// the menu with nothing pressed the demo plays the shipped levels' solutions one after another.
// Either ends at once on any key or click, and the key that ended it does not act in the menu.
#pragma once

#include <cstdint>
#include <string>

// 30 s of menu frames with no key or mouse button held start the demo.
constexpr uint32_t DemoIdleFrames = 1800;
// How long a refused replay's message stays on the menu (5 s).
constexpr int RefusalFrames = 300;

struct MenuReplayState {
  uint32_t idleFrames = 0;  // menu steps in a row with nothing held
  std::string refusal;      // why the last R did not play, shown for RefusalFrames
  int refusalFrames = 0;
  int knownSlot = -1;  // the slot whose replay file was looked for, and the run count then
  uint32_t knownRuns = 0;
  bool knownHasReplay = false;
};

extern MenuReplayState menuReplays;

// Runs at the start of every menu step: the demo when the menu has been idle long enough, a
// replay when R is pressed. True when one of them ran; the menu step then does nothing more.
bool stepMenuReplays();
// The R hint for a level with a replay, and the message of a refused replay.
void drawMenuReplayHints();
// Plays the shipped solutions, from demo\map0.rpl on, until one is interrupted.
void runDemo();
