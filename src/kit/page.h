// The kit's side of the web page (builds with BW_WEB_PAGE only): what a browser tab does in place
// of the system's disk, message box, full screen and clock. The page's own script
// (packaging/web/runtime.js and page.js) answers each call.
#pragma once

#ifdef BW_WEB_PAGE
#include <string>

// Hands the player's folder to the browser's storage: the folder as it now stands goes there as
// one whole, after a save has put its file in place or a file was removed.
void pageStoreSaves();
// Shows a message for the player on the page (a box that blocks the tab would stop the game).
void pageShowMessage(const char* caption, const std::string& text);
// Puts the game's picture into or out of the browser's full screen.
void pageToggleFullscreen();
// A step is about to read its input: counted for the page, and held back while the page holds
// the steps (a test that gives its keys between steps).
void pageBeforeInput();
// A frame was shown on the canvas: counted for the page.
void pageFrameShown();
// Sleeps, giving the browser its turn.
void pageSleep(unsigned milliseconds);
#endif
