#include "editor/editor_status.h"

#include "editor/editor_state.h"
#include "game/scene.h"
#include "kit/kit.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/text.h"

namespace {

constexpr uint8_t LastTileCode = 11;
constexpr uint8_t PercentSign = 11;
constexpr uint8_t TimesSign = 12;
constexpr float DigitWidth = 16.0f;

// The zoom as "x2.35": the times sign, the whole part, a dot and two decimals (truncated).
void drawZoom(float x) {
  const int hundredths = static_cast<int>(editorState.editZoom * 100.0f + 0.5f);
  drawDigit(TimesSign, x, BarTop);
  drawNumber(static_cast<uint32_t>(hundredths / 100), 1, x + DigitWidth, BarTop);
  fillRect(firstActorImage(), x + 33.0f, 594.0f, x + 36.0f, 597.0f, 1.0f, 0.85f, 0.4f, 1.0f);
  drawNumber(static_cast<uint32_t>(hundredths % 100), 2, x + 54.0f, BarTop);
}

void drawMessage() {
  if (editorState.messageFrames == 0 || editorState.message[0] == '\0') return;
  const int width = textWidth(editorState.message, 0);
  const float left = 400.0f - static_cast<float>(width / 2) - 8.0f;
  const float right = 400.0f + static_cast<float>(width - width / 2) + 8.0f;
  if (editorState.messageIsError) {
    fillRect(firstActorImage(), left, 554.0f, right, 580.0f, 0.6f, 0.05f, 0.05f, 0.85f);
  } else {
    fillRect(firstActorImage(), left, 554.0f, right, 580.0f, 0.0f, 0.0f, 0.0f, 0.6f);
  }
  drawCentredText(editorState.message, 400.0f, 557.0f, 0);
}

}  // namespace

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
  KitImage* canvas = firstActorImage();
  fillRect(canvas, 400.0f, 300.0f, 401.0f, 301.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  fillRect(canvas, 0.0f, BarTop, 800.0f, 600.0f, 0.5f, 0.5f, 0.5f, 1.0f);
  fillRect(canvas, 1.0f, 585.0f, 15.0f, 599.0f, 1.0f, 0.0f, 0.0f, 1.0f);
  if (unsaved) fillRect(canvas, 8.0f, 587.0f, 13.0f, 592.0f, 1.0f, 1.0f, 0.0f, 1.0f);
  fillRect(canvas, 30.0f, 585.0f, 45.0f, 599.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  drawBrushAt(editorState.brush, 60.0f, BarTop);
  drawNumber(editorState.editSlot, 2, 784.0f, BarTop);
  drawNumber(tileMap.goalPercent, 3, 400.0f, BarTop);
  drawDigit(PercentSign, 416.0f, BarTop);
  drawNumber(tileMap.fuseSeconds, 2, 500.0f, BarTop);
  drawZoom(600.0f);
  drawMessage();
}
