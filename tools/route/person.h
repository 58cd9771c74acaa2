// A person at the keys: plays a plan closed-loop in the real run, the way someone who knows the
// plan would, but with a person's limits. He decides every frame on what the screen showed
// reactionFrames earlier; from that sight he reckons where the miner is now by the keys he has
// held since (walls and all else that happened meanwhile unknown to him). He aims at each point
// of the plan, and so at the drop cell, with an error of up to AimError pixels on each axis, and
// presses the drop key up to DropLateFrames late. Every error is drawn from the run's clock, so a
// clock value and a reaction time always give the same run.
#pragma once

#include <cstdint>

#include "plan.h"

constexpr float AimError = 4.0f;
constexpr int DropLateFrames = 8;

struct PersonOutcome {
  bool won = false;
  bool exploded = false;
  bool ended = false;
  uint32_t score = 0;
  int percent = 0;
  int goal = 0;
  int endFrame = 0;
  int deathFrame = 0;  // the frame in which the miner was blown up, 0 if he never was
  float deathX = 0, deathY = 0;
};

// Plays the plan with the menu's clock at clock; gives up after maxFrames frames.
PersonOutcome playAsPerson(const Plan& plan, uint32_t clock, int reactionFrames, int maxFrames);
