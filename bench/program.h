// Whole-program figures: blastwick-headless run as a player would run it, timed from outside.
#pragma once

#include <string>
#include <vector>

struct SolutionRun {
  std::string script;  // file name
  long frames = 0;
  double seconds = 0;
};

struct ProgramFigures {
  std::vector<SolutionRun> solutions;
  double startupMs = 0;  // start to the first presented menu frame (the process, start to end)
  double peakRssMb = 0;  // the largest resident size any of the runs reached
  bool ok = true;
  std::string problem;
};

// Runs every level solution in buildFolder/solutions at full speed, and a one-frame script for
// the start-up time (the best of a few starts).
ProgramFigures measureProgram(const std::string& buildFolder);
