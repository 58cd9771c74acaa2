// The word "Paused" over a frozen frame: shown while a run is paused with P, and by the kit over
// the last frame while the window is not the foreground window.
#pragma once

// Draws the banner over whatever the frame holds, at the screen's natural scale.
void drawPausedBanner();
