// The instructions: a first page of outlined text over the brick wall, with five game pictures,
// and a second that shows the idea in the game's own pictures, names the status bar's values and
// lists every key. Right, Down or a choose key turns to the second page; Left, Up or Escape back.
#pragma once

// The page showing: 0 the first, 1 the second.
extern int instructionsPage;

// One line of the second page's key list: where the keys act, and what they do there.
struct InstructionKeyLine {
  const char* where;
  const char* keys;
};
extern const InstructionKeyLine instructionKeyLines[];
extern const int instructionKeyLineCount;

// The page's screen loop.
void runInstructions();
// One input step; true when the instructions are to be left.
bool stepInstructions();
// Draws one frame.
void drawInstructionsFrame();
