#include "game/scene.h"

#include "game/particles.h"
#include "game/player.h"
#include "game/results.h"
#include "game/run_record.h"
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

void drawRunFrame() {
  const LevelRun& run = levelRun;
  setViewTransform(0.0f, 0.0f, 0.0f, run.zoom, true);
  drawGrid(0.0f, 0.0f);
  drawParticles(Powder, 0.0f, 0.0f);
  if (!run.playerExploded) drawPlayer(0.0f, 0.0f);
  // Flames and debris burn over the miner.
  drawParticles(Flame, 0.0f, 0.0f);
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
  drawStatusBar(run.score, run.destroyedPercent, run.multiplier);
  drawFuseOrGoal(run.fuseCountdown, tileMap.goalPercent);
  if (run.endCounter >= RunEndFrames) drawResults();
  if (run.paused) drawPausedBanner();
  drawVolumeIndicator();
}

void drawFuseOrGoal(uint16_t fuseCountdown, uint8_t goalPercent) {
  if (fuseCountdown > 0) {
    // The seconds left before the fuse lights, rounded up, after the spark picture: 8 s show 08
    // from the first frame, and 01 in the last second.
    drawDigit(10, 96.0f, 584.0f);
    drawNumber((uint32_t)((fuseCountdown + FramesPerSecond - 1) / FramesPerSecond), 2, 128.0f,
               584.0f);
  } else {
    // Lit: the share of barrels the level asks for, beside the share destroyed so far.
    drawNumber(goalPercent, 3, 128.0f, 584.0f);
    drawDigit(11, 144.0f, 584.0f);
  }
}

void drawGrid(float offsetX, float offsetY) {
  if (!tileMap.cells) return;
  for (int row = 0; row < tileMap.height; ++row) {
    for (int column = 0; column < tileMap.width; ++column) {
      uint8_t code = cellAt(column, row);
      // A value that is no tile code has no picture: it shows as bare floor.
      if (code >= TileCodeCount) code = Floor;
      float x = (float)(CellSize * column) + offsetX;
      float y = (float)(CellSize * row) + offsetY;
      drawTile(code, x, y);
      int pickup = pickupPicture(code);
      if (pickup >= 0) drawActor((uint8_t)pickup, x, y);
    }
  }
}

void drawStatusBar(uint32_t score, uint8_t percent, uint8_t multiplier) {
  // The strip is filled through digit picture 0; only its being there matters, not its pixels.
  if (digitImages.images[0]) {
    fillRect(digitImages.images[0], 0.0f, 588.0f, 800.0f, 600.0f, 0.5f, 0.5f, 0.5f, 0.7f);
  }
  drawNumber(score, 6, 784.0f, 584.0f);
  drawNumber(percent, 3, 32.0f, 584.0f);
  drawDigit(11, 48.0f, 584.0f);
  drawNumber(multiplier, 2, 400.0f, 584.0f);
  drawDigit(10, 416.0f, 584.0f);
  drawDigit(12, 368.0f, 584.0f);
}
