#include "shell/instructions.h"

#include "kit/kit.h"
#include "media/images.h"
#include "media/input.h"
#include "media/screen_loop.h"
#include "media/text.h"
#include "shell/backdrop.h"

bool instructionsKeyLatch = true;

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
    {5, 550, "Press SPACE, ENTER, CTRL, or ESC to exit", 0},
};

bool exitKeyHeld() {
  return chooseKeyHeld() || isKeyDown(KeyEscape);
}

}  // namespace

void runInstructions() {
  // The key that chose this page is still down: it must be let go before it can leave the page.
  instructionsKeyLatch = true;
  loadActorImages();
  runScreenLoop(stepInstructions, drawInstructionsFrame);
  freeActorImages();
}

bool stepInstructions() {
  const bool held = exitKeyHeld();
  if (held && !instructionsKeyLatch) return true;
  instructionsKeyLatch = held;
  return false;
}

void drawInstructionsFrame() {
  setViewTransform(0, 0.3f, 0, 1, true);
  drawBrickBackground(15);
  drawCentredText("Instructions", 400, 5, 0);
  for (const PageItem& item : pageItems) {
    if (item.text) {
      drawOutlinedText(item.text, item.x, item.y, 0);
    } else {
      drawActorDouble(item.picture, item.x, item.y);
    }
  }
}
