// Whole-program figures: blastwick-headless run as a player would run it, timed from outside.
#pragma once

#include <string>
#include <vector>

struct SolutionRun {
  std::string script;  // file name
  long frames = 0;
  double seconds = 0;     // wall
  double cpuSeconds = 0;  // the process's own CPU time
  // The same script with every frame drawn (--draw-all), as the game in a window draws them.
  double allDrawnSeconds = 0;
  double allDrawnCpuSeconds = 0;
};

struct ProgramFigures {
  std::vector<SolutionRun> solutions;
  // Start to the first presented menu frame: the CPU time of a process that ends right after it
  // (start-up, one frame, shut-down), and its wall time, which a busy machine inflates.
  double startupMs = 0;
  double startupWallMs = 0;
  double peakRssMb = 0;  // the largest resident size any of the runs reached
  bool ok = true;
  std::string problem;
};

// Runs every level solution in buildFolder/solutions at full speed, as the runner plays by default
// (drawing only what a shot looks at) and with every frame drawn, and a one-frame script for the
// start-up time (the best of a few starts).
ProgramFigures measureProgram(const std::string& buildFolder);
