// The kit's side of the web page (builds with BW_WEB_PAGE only): what a browser tab does in place
// of the system's disk, message box, full screen and clock. The page's own script
// (packaging/web/runtime.js and page.js) answers each call.
#pragma once

#ifdef BW_WEB_PAGE
#include <cstdint>
#include <string>

// Hands the player's folder to the browser's storage: the folder as it now stands goes there as
// one whole, after a save has put its file in place or a file was removed.
void pageStoreSaves();
// Shows a message for the player on the page (a box that blocks the tab would stop the game).
void pageShowMessage(const char* caption, const std::string& text);
// Puts the game's picture into or out of the browser's full screen.
void pageToggleFullscreen();
// A step is about to read its input: counted for the page, and held back while the page holds
// the steps (a test that gives its keys between steps). A held page gets its turn at every step,
// since its clock never makes the game sleep.
void pageBeforeInput();
// The steps' rate of the frame pacing (0: uncapped), for the held page's clock.
void pageSetStepRate(uint32_t stepsPerSecond);
// While the page holds the steps, the pacing's clock is the steps' own timeline (each step exactly
// on its time, in microseconds), so that time spent held never makes a frame late and every step's
// frame is drawn; false when the page plays on the real clock.
bool pageSteppedClock(uint64_t& microseconds);
// A frame was shown on the canvas: counted for the page.
void pageFrameShown();
// The clock a test page fixes (as a headless script's "clock" does), so that the game seeds its
// random numbers as the script's run does; false when the page leaves the clock running.
bool pageFixedClock(uint32_t& milliseconds);
// Sleeps, giving the browser its turn.
void pageSleep(unsigned milliseconds);
#endif
