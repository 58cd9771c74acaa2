#include "shell/instructions.h"

#include "core/input.h"
#include "core/screen_loop.h"
#include "game/scene.h"
#include "kit/kit.h"
#include "level/tile_code.h"
#include "media/images.h"
#include "media/text.h"
#include "shell/backdrop.h"

int instructionsPage = 0;

// Every key of the game, by where it acts. README's table "Every key" holds exactly these rows,
// and its key tables name no key that is missing here; a test keeps them so.
const InstructionKeyLine instructionKeyLines[] = {
    {"Menu", "Up/Down or W/S move; Enter, Space or Ctrl choose; Escape quits"},
    {"Menu", "Left/Right: custom levels; R: watch the best run; E: the editor"},
    {"Level", "Arrows or A S W D walk; Space, Enter or Ctrl drop the keg"},
    {"Level", "P pauses; Escape gives up (no score)"},
    {"Paused", "P plays on; R restarts; Escape gives up"},
    {"Results", "R plays again; Space, Enter, Ctrl or Escape: the menu"},
    {"Sound", "M on and off; - = (numpad - +) volume; Shift with - = music"},
    {"Replays", "any key or click ends a replay or the demo"},
    {"Editor", "F1 or H lists its keys; Escape leaves"},
    {"Window", "F11 fullscreen and back"},
    {"Gamepad", "d-pad or stick move; A Space; B or Back Escape; Start Enter; Y R"},
    {"This page", "Left, Up or Escape: page one; Space, Enter or Ctrl: the menu"},
};
const int instructionKeyLineCount = sizeof instructionKeyLines / sizeof instructionKeyLines[0];

namespace {

// One line of the page: a text, or (text null) an actor picture drawn at twice its size.
struct PageItem {
  float x, y;
  const char* text;
  uint8_t picture;
};

constexpr PageItem pageItems[] = {
    {5, 50, "Bigbux Mining Company has decided to close down this mine.", 0},
    {5, 80, "Your job is to destroy it, so kids don't wander in.", 0},
    {5, 110, "So, grab your leaky powderkeg and head into the mines!", 0},
    {15, 190, nullptr, ActorMiner},
    {45, 185, "This is you, a cantankerous old coot with a powderkeg.", 0},
    {15, 230, nullptr, ActorBarrel},
    {45, 225, "Each level has a % goal.  Blow up enough barrels to win.", 0},
    {15, 275, nullptr, ActorGold},
    {45, 270, "Collect gold for bonus points.", 0},
    {15, 320, nullptr, ActorTimesTwo},
    {45, 320, nullptr, ActorTimesFour},
    {85, 310, "Multipliers boost the point value of everything.", 0},
    {5, 370, "Press SPACE, ENTER, or CTRL to drop your barrel.", 0},
    {5, 400, "Otherwise, the fuse will reach you eventually!", 0},
    {5, 450, "The fuse lights after a short time.  Don't get blown up!", 0},
    // Space no longer leaves the first page: it turns to the second.
    {5, 550, "SPACE or RIGHT: how it works   ESC: exit", 0},
};

// What the keys of the page do this step.
enum class PageKey { None, Next, Back, Leave };

PageKey pressedPageKey() {
  // Each key acts when it goes down; the key that chose the page was held back as it opened.
  const bool choose = choosePressed();
  const bool escape = keyPressed(KeyEscape);
  const bool forward = keyPressed(KeyRight) || keyPressed(KeyDown);
  const bool backward = keyPressed(KeyLeft) || keyPressed(KeyUp);
  if (instructionsPage == 0) {
    if (escape) return PageKey::Leave;
    return choose || forward ? PageKey::Next : PageKey::None;
  }
  if (escape || backward) return PageKey::Back;
  return choose ? PageKey::Leave : PageKey::None;
}

// Text at half the font's size, its top-left corner at screen point (x, y): the view is halved
// about the middle of the screen, so each 2 x 2 block of a glyph becomes one pixel, still sharp.
void drawSmallText(const char* text, int x, int y) {
  setViewTransform(0, 0, 0, 0.5f, false);
  drawOutlinedText(text, float(2 * x - 400), float(2 * y - 300), 0);
  setViewTransform(0, 0, 0, 1, false);
}

void drawSmallCentredText(const char* text, int centreX, int y) {
  drawSmallText(text, centreX - textWidth(text, 0) / 4, y);
}

// A tile picture at twice its size, covering (x, y) to (x + 32, y + 32).
void drawTileDouble(uint8_t code, int x, int y) {
  if (code >= TileImageCount || tileImages.images[code] == nullptr) return;
  drawImageRectEx(tileImages.images[code], 0, 0, float(SpriteSize), float(SpriteSize), x + 8, y + 8,
                  0.0f, 2.0f, 1.0f, false, false);
}

// An actor picture at twice its size, covering (x, y) to (x + 32, y + 32).
void drawActorAt(uint8_t picture, int x, int y) {
  drawActorDouble(picture, float(x + 8), float(y + 8));
}

// The idea in pictures, left to right on a strip of floor: the miner with the keg walking away
// from his powder trail, the flame following it, the dropped keg, a chain of barrels going up,
// and debris reaching a miner who stayed too close.
void drawIdeaStrip(int top) {
  for (int x = 8; x < 792; x += 32) drawTileDouble(Floor, x, top);
  drawActorAt(ActorMiner + MinerLeftPicture, 40, top);
  for (int x = 72; x < 168; x += 12) drawActorAt(ActorPowder, x, top + 2 * ((x / 12) % 2));
  drawActorAt(ActorFire, 168, top);
  drawTileDouble(Keg, 264, top);
  drawTileDouble(Barrel, 392, top);
  drawActorAt(ActorFire, 408, top - 4);
  drawTileDouble(Barrel, 424, top);
  drawActorAt(ActorFire, 440, top + 4);
  drawTileDouble(Barrel, 456, top);
  drawTileDouble(Barrel, 584, top);
  drawActorAt(ActorFire, 616, top);
  drawActorAt(ActorFire, 640, top + 2);
  drawActorAt(ActorMinerNoKeg + MinerLeftPicture, 660, top);
  const int captionY = top + 36;
  drawSmallCentredText("you + keg", 56, captionY);
  drawSmallCentredText("your trail", 124, captionY);
  drawSmallCentredText("the fire", 184, captionY);
  drawSmallCentredText("the keg, dropped", 280, captionY);
  drawSmallCentredText("barrels set off barrels", 440, captionY);
  drawSmallCentredText("debris kills", 650, captionY);
}

// The status bar as a run shows it, higher up the page, with each value named below it.
void drawStatusBarKey(int top) {
  const float lift = float(584 - top);
  drawStatusBar(1234, 35, 4, lift);
  drawFuseOrGoal(5 * 60, 50, lift);
  const int labelY = top + 20;
  drawSmallText("destroyed %", 4, labelY);
  drawSmallText("fuse seconds, then goal %", 96, labelY);
  drawSmallCentredText("multiplier", 392, labelY);
  drawSmallText("score", 744, labelY);
}

void drawFirstPage() {
  for (const PageItem& item : pageItems) {
    if (item.text) {
      drawOutlinedText(item.text, item.x, item.y, 0);
    } else {
      drawActorDouble(item.picture, item.x, item.y);
    }
  }
}

// A dark translucent panel, so that the small text reads over the bricks.
void drawPanel(float top, float bottom) {
  fillRect(0, top, 800, bottom, 0.0f, 0.0f, 0.0f, 0.6f);
}

void drawSecondPage() {
  drawPanel(82, 102);
  drawIdeaStrip(48);
  drawOutlinedText("Carry the keg: it leaks a trail of powder.", 5, 104, 0);
  drawOutlinedText("The fuse lights, and fire runs along YOUR trail,", 5, 132, 0);
  drawOutlinedText("lighting every barrel it passes, then the keg.", 5, 160, 0);
  drawOutlinedText("Drop the keg first, then get clear: debris kills.", 5, 188, 0);
  drawActorDouble(ActorGold, 15, 232);
  drawOutlinedText("100 points", 45, 226, 0);
  drawActorDouble(ActorTimesTwo, 245, 232);
  drawActorDouble(ActorTimesFour, 275, 232);
  drawOutlinedText("multiply all later points", 315, 226, 0);
  drawPanel(290, 310);
  drawStatusBarKey(272);
  drawPanel(314, 586);
  drawSmallText("Every key", 5, 318);
  for (int i = 0; i < instructionKeyLineCount; ++i) {
    const InstructionKeyLine& line = instructionKeyLines[i];
    const int y = 338 + 20 * i;
    drawSmallText(line.where, 5, y);
    drawSmallText(line.keys, 110, y);
  }
}

// The seed the page's brick wall is laid out from.
constexpr uint32_t InstructionsWallSeed = 15;

// A frame of the page; the generator is left where the wall's layout leaves it, drawn or not.
bool stepInstructionsFrame() {
  if (stepInstructions()) return true;
  settleRandomAsWall(InstructionsWallSeed);
  return false;
}

}  // namespace

void runInstructions() {
  instructionsPage = 0;
  loadActorImages();
  // The second page shows the keg and barrels as the mine does, from the tile pictures.
  loadTileImages();
  runScreenLoop(stepInstructionsFrame, drawInstructionsFrame);
  freeTileImages();
  freeActorImages();
}

bool stepInstructions() {
  switch (pressedPageKey()) {
    case PageKey::Leave:
      return true;
    case PageKey::Next:
      instructionsPage = 1;
      break;
    case PageKey::Back:
      instructionsPage = 0;
      break;
    case PageKey::None:
      break;
  }
  return false;
}

void drawInstructionsFrame() {
  setViewTransform(0, 0.3f, 0, 1, true);
  drawBrickBackground(InstructionsWallSeed);
  if (instructionsPage == 0) {
    drawCentredText("Instructions", 400, 5, 0);
    drawFirstPage();
  } else {
    drawCentredText("How It Works", 400, 5, 0);
    drawSecondPage();
  }
}
