// Replaying a route on the real game, in this process: the menu's seeding from the clock, the
// run's setup, and its step frame after frame until the run is over, exactly as the program runs
// it (only nothing is drawn).
#pragma once

#include <cstdint>
#include <string>

#include "route.h"

struct Outcome {
  bool ended = false;     // the end count reached one second and the run scored itself
  bool won = false;       // ended, the miner alive and the goal met (win.wav played)
  bool exploded = false;  // the miner was blown up
  int percent = 0;
  int goal = 0;
  uint32_t score = 0;
  int endFrame = 0;  // the run frame in which the run scored itself
  int explodedFrame = 0;
  float deathX = 0, deathY = 0;
  int fuseFrame = 0;      // the run frame in which the fuse lit
  int divergedFrame = 0;  // the first frame whose position differs from the route's, 0 if none
  int barrelsDestroyed = 0, barrelTotal = 0;
  // How far the fire ran behind the miner while he carried the keg, in frames of his walk: the
  // least lead he had (and in which frame), and his lead when he dropped the keg. -1 when the fire
  // never reached his trail before the drop.
  int leastLead = -1, leastLeadFrame = 0, leadAtDrop = -1;
  std::string standing;  // the barrels still standing at the end, as "(c, r)" cells
  // The pickups nobody took, as "x2 (c, r)", "x4 (c, r)" or "gold (c, r)": which parts of a
  // level a route leaves alone.
  std::string pickupsLeft;
};

// Plays the route with the clock at the menu's choice; frames past the route hold no key. Gives
// up after maxFrames frames (ended stays false). With traceEvery, prints the state report every
// traceEvery frames, numbered as blastwick-headless numbers them after a choice from row 0.
Outcome replayRoute(const Route& route, uint32_t clock, int maxFrames, int traceEvery = 0);

// One line about an outcome, for people.
std::string describeOutcome(const Outcome& outcome);
