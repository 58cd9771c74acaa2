// Watching one replay file from the command line (blastwick --replay FILE): the window opens on
// the replay, which plays to its results panel, and the program ends.
#pragma once

#include <string>

// The exit code when the replay file is refused (damaged, cut short, another version, a changed
// map); the reason was shown on screen and on standard error.
constexpr int ExitReplayRefused = 5;

// Shows message on screen until a key or button is pressed (one held when it appears must be let
// go first) or five seconds have passed. Needs the font.
void runMessageScreen(const std::string& message);
// The whole program for --replay FILE; returns the exit code.
int gameReplayMain(const std::string& path);
