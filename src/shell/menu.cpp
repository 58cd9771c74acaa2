#include "shell/menu.h"

#include <cstdio>

#include "core/input.h"
#include "core/random.h"
#include "core/screen_loop.h"
#include "editor/editor.h"
#include "game/run_level.h"
#include "game/tile_layer.h"
#include "kit/kit.h"
#include "level/highscores.h"
#include "level/tilemap.h"
#include "media/music.h"
#include "media/sound.h"
#include "media/text.h"
#include "media/volume.h"
#include "shell/backdrop.h"
#include "shell/custom_levels.h"
#include "shell/instructions.h"
#include "shell/medals.h"
#include "shell/menu_replays.h"

// The rows' start values only mark the levels (fuse not 0); setupMenu puts in the values of the
// levels' map files.
LevelEntry levelTable[LevelTableRows] = {
    {"Trial Run", 8, 50},          {"Multiplicity", 15, 75}, {"The Explododome", 15, 75},
    {"Greed Kills", 1, 0},         {"Maze Mines", 1, 0},     {"Patently Absurd", 1, 0},
    {"Plan And Hide", 1, 0},       {"Timing Is All", 1, 0},  {"Burst Your Bubble", 1, 0},
    {"Gotta Catch 'Em All", 1, 0}, {"Instructions", 0, 1},   {"Exit Game", 0, 0},
};

MenuState menuState;

namespace {

// Whether each row is a level, fixed when the program is built. A level whose map file cannot be
// read may be handed a fuse of 0 by setupMenu; it must stay a level all the same, or a missing
// map would turn "Trial Run" into a quit button.
constexpr bool rowIsLevel[LevelTableRows] = {true, true, true, true, true,  true,
                                             true, true, true, true, false, false};

constexpr int ActionExit = 0;
constexpr int ActionInstructions = 1;

struct MenuKeys {
  bool up, down, choose;
};

// The menu's keys act once as they go down.
MenuKeys readMenuKeys() {
  MenuKeys keys;
  keys.up = keyPressed(KeyW) || keyPressed(KeyUp);
  keys.down = keyPressed(KeyS) || keyPressed(KeyDown);
  keys.choose = choosePressed();
  return keys;
}

void moveSelection(int step) {
  playSound(SoundMenuMove);
  menuState.selectedRow =
      static_cast<uint8_t>((menuState.selectedRow + step + LevelTableRows) % LevelTableRows);
  if (isLevelRow(menuState.selectedRow)) loadHighScores(menuState.selectedRow);
}

// Runs what the selected row stands for; true when the menu is to end.
bool chooseSelectedRow() {
  playSound(SoundMenuSelect);
  seedRandom(kitMilliseconds());
  const uint8_t row = menuState.selectedRow;
  if (isLevelRow(row)) {
    runLevel(row);
    refreshBestScores();
    return false;
  }
  const int action = levelTable[row].goalPercent;
  if (action == ActionExit) return true;
  if (action == ActionInstructions) {
    runInstructions();
    seedRandom(kitMilliseconds());
  }
  return false;
}

// Left or Right turns to the other page; the custom page opens only when a custom level exists.
// Its selection is kept while the ten levels show, as long as that level still exists.
void turnPage() {
  if (!menuState.customPage && customLevelCount() == 0) return;
  playSound(SoundMenuMove);
  menuState.customPage = !menuState.customPage;
  if (!menuState.customPage) {
    if (isLevelRow(menuState.selectedRow)) loadHighScores(menuState.selectedRow);
    return;
  }
  if (customIndexOf(menuState.customSelected) < 0) menuState.customSelected = customSlotAt(0);
  loadHighScores(menuState.customSelected);
}

void moveCustomSelection(int step) {
  const int count = customLevelCount();
  if (count == 0) return;
  playSound(SoundMenuMove);
  const int index = (customIndexOf(menuState.customSelected) + step + count) % count;
  menuState.customSelected = customSlotAt(index);
  loadHighScores(menuState.customSelected);
}

void chooseCustomLevel() {
  playSound(SoundMenuSelect);
  seedRandom(kitMilliseconds());
  runLevel(menuState.customSelected);
  refreshBestScores();
}

// After the editor: every level's fuse and goal as its file now holds them, so a level saved in
// the editor shows its new values at once. A file that cannot be read leaves its row as it was.
void refreshLevelHeaders() {
  for (int row = 0; row < LevelTableRows; ++row) {
    if (!isLevelRow(row)) continue;
    uint8_t fuse = 0, goal = 0;
    if (!readLevelHeader(static_cast<uint8_t>(row), fuse, goal)) continue;
    levelTable[row].fuseSeconds = fuse;
    levelTable[row].goalPercent = goal;
  }
  scanCustomLevels();
  if (menuState.customPage && customIndexOf(menuState.customSelected) < 0) {
    menuState.customPage = false;
    if (isLevelRow(menuState.selectedRow)) loadHighScores(menuState.selectedRow);
  }
}

// The seed the menu's brick wall is laid out from.
constexpr uint32_t MenuWallSeed = 10;

// A frame of the menu; the generator is left where the wall's layout leaves it, drawn or not.
bool stepMenuFrame() {
  if (stepMenu()) return true;
  settleRandomAsWall(MenuWallSeed);
  return false;
}

}  // namespace

bool isLevelRow(int row) {
  return row >= 0 && row < LevelTableRows && rowIsLevel[row];
}

void runMenu() {
  setupMenu();
  runScreenLoop(stepMenuFrame, drawMenuFrame);
  teardownMenu();
}

void setupMenu() {
  loadSoundBank();
  loadMusicPieces();
  playMusicPiece(MusicMenu);
  loadTitleImage();
  loadFontAndDigits();
  for (int row = 0; row < LevelTableRows; ++row) {
    if (!isLevelRow(row)) continue;
    // A map that cannot be read leaves the header as it was; the row shows those values.
    loadMap(static_cast<uint8_t>(row));
    levelTable[row].fuseSeconds = tileMap.fuseSeconds;
    levelTable[row].goalPercent = tileMap.goalPercent;
  }
  scanCustomLevels();
  loadMedalImages();
  refreshBestScores();
  menuState.selectedRow = 0;
  menuState.customPage = false;
  loadHighScores(0);
}

void teardownMenu() {
  freeFontAndDigits();
  freeMusicPieces();
  freeSoundBank();
  freeTitleImage();
  freeMedalImages();
}

bool stepMenu() {
  stepVolumeKeys();
  // The demo after a long idle spell, or R's replay: either takes the whole step.
  if (stepMenuReplays()) return false;
  // Escape ends the menu while it is down; held as the menu opened, or from a screen that
  // returned, it waits to be let go.
  if (isKeyDown(KeyEscape)) return true;
  const MenuKeys keys = readMenuKeys();
  if (keyPressed(KeyLeft) || keyPressed(KeyRight)) turnPage();
  if (menuState.customPage) {
    if (keys.up) moveCustomSelection(-1);
    if (keys.down) moveCustomSelection(+1);
    if (keys.choose) chooseCustomLevel();
  } else {
    if (keys.up) moveSelection(-1);
    if (keys.down) moveSelection(+1);
    if (keys.choose && chooseSelectedRow()) return true;
  }
  // E opens the editor in every step in which it is down.
  if (isKeyDown(KeyE)) {
    runEditor();
    refreshLevelHeaders();
    refreshBestScores();
  }
  return false;
}

namespace {

// The menu stands still between key presses, so its picture is kept: a frame that would draw the
// same calls as the last shows that picture again (kit/kit.h, drawStillFrame).
void drawMenuStill() {
  drawStillFrame(drawMenuPicture);
}

}  // namespace

void drawMenuFrame() {
  drawCheckedFrame(drawMenuStill);
}

void drawMenuPicture() {
  setViewTransform(0, 0.3f, 0, 1, true);
  drawBrickBackground(MenuWallSeed);
  if (menuState.customPage) {
    drawCustomRows(menuState.customSelected);
    drawHighScorePanel();
    drawOutlinedText("Left/Right: the ten levels", 435, 470, 0);
  } else {
    for (int i = 0; i < 9; ++i) {
      drawMenuRow(menuState.selectedRow + i - 2, 10, static_cast<float>(10 + 70 * i));
    }
    if (isLevelRow(menuState.selectedRow)) drawHighScorePanel();
    // The ten levels' page looks as it always has until a custom level exists.
    if (customLevelCount() > 0) drawOutlinedText("Left/Right: custom levels", 435, 470, 0);
  }
  drawOutlinedText("Arrows or ASWD to move", 435, 500, 0);
  drawOutlinedText("CTRL/Enter/Space to choose", 420, 530, 0);
  drawOutlinedText("(or Drop Barrel in-game)", 435, 560, 0);
  drawMenuReplayHints();
  drawLogo();
  drawVolumeIndicator();
}

void drawMenuRow(int row, float x, float y) {
  if (row < 0) row += LevelTableRows;
  if (row > LevelTableRows - 1) row -= LevelTableRows;
  if (row < 0 || row >= LevelTableRows) return;  // callers pass -2..17; anything else is a slip
  const bool selected = row == menuState.selectedRow;
  void (*text)(const char*, float, float, uint8_t) = selected ? drawOutlinedText : drawText;
  if (selected) {
    fillRect(x, y, x + 400, y + 60, 0.8f, 0.8f, 0.8f, 1.0f);
  } else {
    fillRect(x, y, x + 400, y + 60, 0.5f, 0.5f, 0.5f, 0.5f);
  }
  const LevelEntry& entry = levelTable[row];
  if (isLevelRow(row)) {
    char line[64];
    std::snprintf(line, sizeof line, "Fuse: %ds   Goal: %d%%", entry.fuseSeconds,
                  entry.goalPercent);
    text(entry.name, x + 10, y, 0);
    text(line, x + 10, y + 26, 0);
    drawLevelMedal(row, x + 400, y);
  } else {
    text(entry.name, x + 10, y + 13, 0);
  }
}

void drawHighScorePanel() {
  fillRect(450, 5, 790, 395, 0.5f, 0.5f, 0.5f, 0.5f);
  drawCentredText("High Scores For", 620, 5, 0);
  if (menuState.customPage) {
    char name[32];
    customLevelName(menuState.customSelected, name);
    drawCentredText(name, 620, 35, 0);
  } else {
    drawCentredText(levelTable[menuState.selectedRow].name, 620, 35, 0);
  }
  for (int i = 0; i < 10; ++i) {
    drawNumber(highScores.entries[i], 6, 652, static_cast<float>(90 + 30 * i));
  }
}
