// Writing a route as a blastwick-headless script: the menu is walked to the level's row, the clock
// is set just before the choice, and the run plays its keys until it has scored itself.
#pragma once

#include <cstdint>
#include <string>

#include "route.h"

struct ScriptRequest {
  const Route* route = nullptr;
  uint32_t clock = 1000;
  int endFrame = 0;        // the run frame in which the run scores itself
  std::string title;       // the first comment line
  std::string shotPrefix;  // screenshots named PREFIX-NAME.png; none when empty
};

// The whole script text.
std::string writeScript(const ScriptRequest& request);
