// The LevelRun record: the state of the run in progress, shared by the miner, the particles, the
// run flow and the drawing. Everything that decides what a run does or sounds like is here and
// changes only in the run's step, never in its drawing: a run played without a single frame drawn
// is the same run. Reset at the start of every run; only its carry comes from the run before.
#pragma once

#include <cstdint>

// What one live run leaves to the next: the fizz copy next in turn and the results panel's walking
// step. A replay file holds the carry its run started from, so that it plays and sounds the same.
struct RunCarry {
  uint8_t fizzNext = 0;   // 0 to FizzCopies - 1
  uint8_t panelWalk = 0;  // 0 to PanelWalkSteps - 1
};

struct LevelRun {
  float playerX = 0;
  float playerY = 0;
  float velocityX = 0;
  float velocityY = 0;
  bool carryingKeg = true;
  bool dropArmed = false;
  uint8_t powderCountdown = 1;
  uint16_t fuseCountdown = 0;
  uint8_t walkCounter = 0;
  uint8_t multiplier = 1;
  uint32_t score = 0;
  uint16_t barrelTotal = 1;
  uint16_t barrelsDestroyed = 0;
  uint8_t destroyedPercent = 0;
  bool playerExploded = false;
  // run flow
  uint8_t levelSlot = 0;
  float zoom = 1.0f;
  uint8_t endCounter = 0;
  uint8_t highScorePlace = 255;
  bool playTest = false;  // the editor's play-test: no score file is read or written
  bool replay = false;    // a recorded run played again: only its keys act, nothing is written
  bool paused = false;    // P stopped the play: nothing moves until P again
  // Why the won run's score table could not be written; empty when it was (or none was due).
  char scoreSaveFailure[40] = {};
  // Starts as the run before left it (runCarry) or as a replay file holds it.
  RunCarry carry;
};

extern LevelRun levelRun;
// The carry the last live run left; the next live run starts from it.
extern RunCarry runCarry;

// The game steps this many frames a second: the window is paced to it, and the fuse, set in
// seconds, counts down in frames.
constexpr int FramesPerSecond = 60;

// A run ends this many frames after the miner exploded, or after the keg went down and the last
// particle went out; then it is scored and the results panel shows.
constexpr uint8_t RunEndFrames = 60;

// Sets the shared fields from the loaded TileMap.
void resetRun();
// score += points * multiplier, unsigned 32-bit.
void addScore(uint32_t points);
// The fizz copy the run plays next; the one after it is next in turn.
uint8_t takeFizzCopy();
