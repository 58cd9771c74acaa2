// The loop every screen runs (menu, instructions, level run, editor): one pass per frame.
// Screens nest by call: a step may run another screen's loop to its end before it returns, and
// the enclosing loop then carries on with its own pass.
#pragma once

// One input step of a screen: reads the input, advances the screen by one frame and gives true
// when the screen is to end.
using ScreenStep = bool (*)();
// Draws the whole frame of a screen from its state, back to front; presenting is the loop's.
using ScreenDraw = void (*)();

// Runs a screen until its step ends it or the window is asked to close: each pass steps, checks
// the close request, then draws, presents and paces the frame. A frame that would be shown too
// late to keep the game on its timeline (a display slower than the game) is neither drawn nor
// shown: the pass ends at once and the next step follows, so game time never slows. The pass that
// ends the screen draws nothing, so the next frame shown is the enclosing screen's. Keys and
// buttons down as the screen opens are held back on it until let go, and so are those down as it
// returns to the screen that ran it.
void runScreenLoop(ScreenStep step, ScreenDraw draw);
// Whether the loop draws every frame (it does unless told otherwise). Without drawing, every step
// still ends as a frame does (counted, its input taken, the headless hook told), so the program
// does and sounds exactly the same: what a screen does never depends on its drawing. A frame that
// is drawn depends on the state alone, never on the frames before it, so one drawn on demand is
// the picture drawing every frame gives.
void setScreenFramesDrawn(bool drawn);
// The next frame the loop shows is looked at (a screenshot): it is drawn even when frames are not.
void drawNextScreenFrame();

// Shows the frame drawn since the last one and keeps the pace: what ends every drawn frame.
void presentScreenFrame();
