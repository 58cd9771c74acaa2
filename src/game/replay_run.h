// Playing a recorded run on screen: the run's own setup, step and drawing, fed the recorded keys
// frame by frame, with a word in the top right corner. Nothing is scored or written. The run must
// end, won, on the record's last frame with the record's score; otherwise it is refused there. Any
// key or mouse button pressed while it plays ends it at once (keys already held when it starts must
// be let go first).
#pragma once

#include <cstdint>
#include <string>

#include "game/replay_file.h"

// How long the results panel of a replay stays before the replay ends by itself (3 s).
constexpr uint32_t ReplayPanelFrames = 180;

enum class ReplayEnd {
  Finished,     // the run played to its results panel and the panel showed its time
  Interrupted,  // a key or button was pressed, or the window asked to close
  Refused,      // the run played is not the one recorded (replayRefusal says how); no panel shows
};

// Plays replay (already checked against its map) with label in the corner.
ReplayEnd runReplay(const Replay& replay, const char* label);
// Why the last replay was refused ("Replay refused: its run scored 1031, not 1035"), or empty.
const std::string& replayRefusal();
// True while a replay plays.
bool runIsReplay();
// The frames of play the current (or last) replay has stepped.
uint32_t replayFramesPlayed();
