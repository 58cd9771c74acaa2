#include "editor/editor_status.h"

#include <cstdio>

#include "core/input.h"
#include "editor/editor_naming.h"
#include "editor/editor_state.h"
#include "game/scene.h"
#include "kit/kit.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/text.h"

namespace {

constexpr uint8_t PercentSign = 11;
constexpr uint8_t TimesSign = 12;
constexpr float DigitWidth = 16.0f;
// "F1: keys" ends a little before the goal's hundreds digit (352).
constexpr float HelpHintRight = 336.0f;
// The font's capitals stand 3 to 21 pixels below the top of the text, 2 pixels more than the bar
// is high: they end on the bar's bottom edge and start just above its top.
constexpr float HelpHintTop = 579.0f;

// The zoom as "x2.35": the times sign, the whole part, a dot and two decimals (truncated).
void drawZoom(float x) {
  const int hundredths = static_cast<int>(editorState.editZoom * 100.0f + 0.5f);
  drawDigit(TimesSign, x, BarTop);
  drawNumber(static_cast<uint32_t>(hundredths / 100), 1, x + DigitWidth, BarTop);
  fillRect(x + 33.0f, 594.0f, x + 36.0f, 597.0f, 1.0f, 0.85f, 0.4f, 1.0f);
  drawNumber(static_cast<uint32_t>(hundredths % 100), 2, x + 54.0f, BarTop);
}

// A line of text on the status line above the bar, in a box: dark, or red for what needs the
// player's eye.
void drawStatusLine(const char* text, bool red) {
  const int width = textWidth(text, 0);
  const float left = 400.0f - static_cast<float>(width / 2) - 8.0f;
  const float right = 400.0f + static_cast<float>(width - width / 2) + 8.0f;
  if (red) {
    fillRect(left, 554.0f, right, 580.0f, 0.6f, 0.05f, 0.05f, 0.85f);
  } else {
    fillRect(left, 554.0f, right, 580.0f, 0.0f, 0.0f, 0.0f, 0.6f);
  }
  drawCentredText(text, 400.0f, 557.0f, 0);
}

// What a click on the square under the cursor does, just above the square; the map's edge above
// the rest of the bar stays in view.
void drawSquareHint() {
  char text[80];
  if (!editorSquareHint(text, sizeof text)) return;
  const float right = static_cast<float>(textWidth(text, 0)) + 16.0f;
  fillRect(0.0f, 554.0f, right, 580.0f, 0.0f, 0.0f, 0.0f, 0.75f);
  drawOutlinedText(text, 8.0f, 557.0f, 0);
}

void drawMessage() {
  if (editorState.askingSave || editorState.naming) return;
  if (editorState.messageFrames == 0 || editorState.message[0] == '\0') return;
  drawStatusLine(editorState.message, editorState.messageIsError);
}

}  // namespace

bool overSaveSquare() {
  return mouseInRect(0.0f, BarTop, 16.0f, 600.0f);
}

bool overLoadSquare() {
  return mouseInRect(30.0f, BarTop, 46.0f, 600.0f);
}

void drawBrushAt(uint8_t brush, float x, float y) {
  if (brush > LastTileCode) {
    drawActor(ActorMiner, x, y);
    return;
  }
  drawTile(brush, x, y);
  if (brush == Barrel) drawActor(ActorBarrel, x, y);
  const int pickup = pickupPicture(brush);
  if (pickup >= 0) drawActor(static_cast<uint8_t>(pickup), x, y);
}

// From the left: save square (with a yellow mark while there are unsaved changes), load square,
// the brush, goal with its percent sign, fuse, zoom, and the slot at the right edge.
void drawEditorStatus(bool unsaved) {
  fillRect(400.0f, 300.0f, 401.0f, 301.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  fillRect(0.0f, BarTop, 800.0f, 600.0f, 0.5f, 0.5f, 0.5f, 1.0f);
  fillRect(1.0f, 585.0f, 15.0f, 599.0f, 1.0f, 0.0f, 0.0f, 1.0f);
  if (unsaved) fillRect(8.0f, 587.0f, 13.0f, 592.0f, 1.0f, 1.0f, 0.0f, 1.0f);
  fillRect(30.0f, 585.0f, 45.0f, 599.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  drawBrushAt(editorState.brush, 60.0f, BarTop);
  drawNumber(editorState.editSlot, 2, 784.0f, BarTop);
  drawNumber(tileMap.goalPercent, 3, 400.0f, BarTop);
  drawDigit(PercentSign, 416.0f, BarTop);
  drawNumber(tileMap.fuseSeconds, 2, 500.0f, BarTop);
  drawZoom(600.0f);
  drawMessage();
}

bool editorSquareHint(char* text, size_t size) {
  const bool save = overSaveSquare();
  if (!save && !overLoadSquare()) return false;
  const uint8_t slot = editorState.editSlot;
  const char* name = editorSlotName(slot);
  const char* what = save ? "Save to slot" : "Load slot";
  if (name != nullptr && name[0] != '\0') {
    std::snprintf(text, size, "%s %u - %s", what, static_cast<unsigned>(slot), name);
  } else {
    std::snprintf(text, size, "%s %u", what, static_cast<unsigned>(slot));
  }
  return true;
}

void drawEditorHints() {
  // In the bar's free stretch before the goal: the last word of the bar's left half, where the eye
  // goes after the squares and the brush.
  const char* const hint = "F1: keys";
  drawTextBlack(hint, HelpHintRight - static_cast<float>(textWidth(hint, 0)), HelpHintTop, 0);
  // The question, or a message that is showing, says more than the hint would.
  if (editorState.askingSave) {
    drawStatusLine(editorState.question, true);
    return;
  }
  const bool messageShown = editorState.messageFrames > 0 && editorState.message[0] != '\0';
  if (!editorState.naming && !messageShown) drawSquareHint();
}
