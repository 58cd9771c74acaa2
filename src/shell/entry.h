// The program's entry: pick the renderer, open the window, run the menu, close the window.
#pragma once

#include "kit/kit.h"

// The exit code when a required data file is missing or cannot be read (1: no window could open).
constexpr int ExitMissingData = 4;

// "opengl" exactly asks SDL for its OpenGL renderer; anything else leaves the choice to SDL.
RendererKind rendererFromCommandLine(const char* commandLine);
// Creates and opens the window and sets the frame-rate cap; false when it could not open.
bool openGameWindow(const char* commandLine);
// The whole program after the backend is chosen; returns the exit code.
int gameMain(const char* commandLine);
