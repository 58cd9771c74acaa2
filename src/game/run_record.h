// The LevelRun record: the state of the run in progress, shared by the miner, the particles, the
// run flow and the drawing. Reset at the start of every run; nothing carries over.
#pragma once

#include <cstdint>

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
  bool paused = false;    // P stopped the play: nothing moves until P again
  // Why the won run's score table could not be written; empty when it was (or none was due).
  char scoreSaveFailure[40] = {};
};

extern LevelRun levelRun;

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
