// The main menu: the level carousel over a brick wall, the selected level's high scores, the
// help lines and the logo. It owns the sound bank, the font and the title picture.
#pragma once

#include <cstdint>

struct LevelEntry {
  char name[32];
  uint8_t fuseSeconds;  // 0: an action row
  uint8_t goalPercent;  // for an action row, the action: 0 exit, 1 instructions
};

constexpr int LevelTableRows = 12;

struct MenuState {
  uint8_t selectedRow = 0;
  // The custom levels' page (slots 10 to 19) instead of the ten levels, and its selected slot.
  bool customPage = false;
  uint8_t customSelected = 0;
};

extern LevelEntry levelTable[LevelTableRows];
extern MenuState menuState;

// True for the rows that play a level (rows 0 to 9), whatever fuse their map file gave them.
bool isLevelRow(int row);
// The menu's screen loop.
void runMenu();
// Loads sounds, title, font, each level's fuse and goal and the scores of slot 0.
void setupMenu();
// Releases what setupMenu loaded.
void teardownMenu();
// One input step; true when the menu is to end.
bool stepMenu();
// Draws one frame: the picture kept from the last frame when nothing in it changed.
void drawMenuFrame();
// Draws one frame afresh, call by call.
void drawMenuPicture();
// Draws one box of the carousel.
void drawMenuRow(int row, float x, float y);
// Draws the selected level's scores.
void drawHighScorePanel();
