// A plan: how a level is played, in the words a level author thinks in. The route tool turns it
// into the keys of every frame by walking the miner through it.
//
//   level 3          the level slot (menu row) the plan plays; required, first
//   clock 5000       the menu clock at the choice in the recorded script (default 1000)
//   go 12 7          walk to the centre of cell (12, 7); quarters allowed ("go 12.25 7")
//   drop             drop the keg in the next frame (in the cell he stands in)
//   drop 12 7        the same, and insist that the keg lands in cell (12, 7)
//   wait 90          stand still for 90 frames (he keeps steering onto the last point)
//   shot mid.png     a screenshot at this point, when the script is made with screenshots
//
// Blank lines and text after '#' are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class PlanStepKind { Go, Drop, Wait, Shot };

struct PlanStep {
  PlanStepKind kind = PlanStepKind::Wait;
  int line = 0;  // counted from 1, for messages
  float x = 0;   // Go: target in world pixels
  float y = 0;
  bool atCell = false;  // Drop: the cell the keg must land in
  int column = 0;
  int row = 0;
  int frames = 0;    // Wait
  std::string name;  // Shot
};

struct Plan {
  int level = -1;
  uint32_t clock = 1000;
  std::vector<PlanStep> steps;
};

// Reads a plan. False with "LINE: reason" in error when the text is malformed.
bool parsePlan(const std::string& text, Plan& plan, std::string& error);
