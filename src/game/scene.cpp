#include "game/scene.h"

#include "game/particles.h"
#include "game/player.h"
#include "game/results.h"
#include "game/run.h"
#include "game/run_record.h"
#include "game/tile_layer.h"
#include "kit/kit.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/paused_banner.h"
#include "media/text.h"
#include "media/volume.h"

int pickupPicture(uint8_t code) {
  switch (code) {
    case TimesTwo:
      return ActorTimesTwo;
    case TimesFour:
      return ActorTimesFour;
    case Gold:
      return ActorGold;
    default:
      return -1;
  }
}

namespace {

void drawRunScene() {
  const LevelRun& run = levelRun;
  drawTileLayer(0.0f, 0.0f, run.zoom);
  drawParticles(Powder, 0.0f, 0.0f);
  if (!run.playerExploded) drawPlayer(0.0f, 0.0f);
  // Flames and debris burn over the miner.
  drawParticles(Flame, 0.0f, 0.0f);
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
  drawStatusBar(run.score, run.destroyedPercent, run.multiplier);
  drawFuseOrGoal(run.fuseCountdown, tileMap.goalPercent);
  if (runShowsHints() && run.endCounter < RunEndFrames) drawTrialRunHint();
  if (run.endCounter >= RunEndFrames) drawResults();
  if (run.paused) drawRunPausedBand();
  drawVolumeIndicator();
}

}  // namespace

void drawRunFrame() {
  drawCheckedFrame(drawRunScene);
}

void drawRunPausedBand() {
  // Below the scene's upper part, which stays as it stood; the band darkens what it covers so
  // that both lines read over any scene.
  if (digitImages.images[0]) fillRect(0.0f, 272.0f, 800.0f, 352.0f, 0.0f, 0.0f, 0.0f, 0.6f);
  drawCentredText("Paused", 400.0f, 280.0f, 0);
  drawCentredText(PausedKeysLine, 400.0f, 314.0f, 0);
}

const char* trialRunHint() {
  const LevelRun& run = levelRun;
  if (run.playerExploded) return nullptr;
  if (run.carryingKeg) {
    return run.fuseCountdown > 0 ? "Carry the keg: your trail is the fuse"
                                 : "The fire follows your trail!";
  }
  return "Get clear - debris kills";
}

void drawTrialRunHint() {
  const char* hint = trialRunHint();
  if (hint == nullptr) return;
  // Near the top, over the scene, on a translucent band of its own.
  const float half = float(textWidth(hint, 0) / 2) + 10.0f;
  if (digitImages.images[0])
    fillRect(400.0f - half, 8.0f, 400.0f + half, 44.0f, 0.0f, 0.0f, 0.0f, 0.55f);
  drawCentredText(hint, 400.0f, 10.0f, 0);
}

void drawFuseOrGoal(uint16_t fuseCountdown, uint8_t goalPercent, float lift) {
  const float y = 584.0f - lift;
  if (fuseCountdown > 0) {
    // The seconds left before the fuse lights, rounded up, after the spark picture: 8 s show 08
    // from the first frame, and 01 in the last second.
    drawDigit(10, 96.0f, y);
    drawNumber((uint32_t)((fuseCountdown + FramesPerSecond - 1) / FramesPerSecond), 2, 128.0f, y);
  } else {
    // Lit: the share of barrels the level asks for, beside the share destroyed so far.
    drawNumber(goalPercent, 3, 128.0f, y);
    drawDigit(11, 144.0f, y);
  }
}

void drawGrid(float offsetX, float offsetY) {
  if (!tileMap.cells) return;
  for (int row = 0; row < tileMap.height; ++row) {
    for (int column = 0; column < tileMap.width; ++column) {
      uint8_t code = cellAt(column, row);
      float x = (float)(CellSize * column) + offsetX;
      float y = (float)(CellSize * row) + offsetY;
      drawGridCell(code, x, y);
    }
  }
}

void drawGridCell(uint8_t code, float x, float y) {
  // A value that is no tile code has no picture: it shows as bare floor.
  if (code >= TileCodeCount) code = Floor;
  drawTile(code, x, y);
  int pickup = pickupPicture(code);
  if (pickup >= 0) drawActor((uint8_t)pickup, x, y);
}

void drawStatusBar(uint32_t score, uint8_t percent, uint8_t multiplier, float lift) {
  const float y = 584.0f - lift;
  // The strip is filled through digit picture 0; only its being there matters, not its pixels.
  if (digitImages.images[0]) {
    fillRect(0.0f, 588.0f - lift, 800.0f, 600.0f - lift, 0.5f, 0.5f, 0.5f, 0.7f);
  }
  drawNumber(score, 6, 784.0f, y);
  drawNumber(percent, 3, 32.0f, y);
  drawDigit(11, 48.0f, y);
  drawNumber(multiplier, 2, 400.0f, y);
  drawDigit(10, 416.0f, y);
  drawDigit(12, 368.0f, y);
}
