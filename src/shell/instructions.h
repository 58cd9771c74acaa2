// The instructions page: outlined text over the brick wall, with five game pictures.
#pragma once

extern bool instructionsKeyLatch;

// The page's screen loop.
void runInstructions();
// One input step; true when the page is to be left.
bool stepInstructions();
// Draws one frame.
void drawInstructionsFrame();
