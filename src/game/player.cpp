#include "game/player.h"

#include "game/particles.h"
#include "game/run_keys.h"
#include "game/run_record.h"
#include "game/world_cell.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/sound.h"

namespace {

// The miner's feel: each held direction key adds WalkAcceleration to his speed along it every
// frame, Friction takes some of it away again, and no axis goes faster than TopSpeed pixels a
// frame. Walking into a wall or barrel halves his speed along that axis.
constexpr float WalkAcceleration = 0.2f;
constexpr float Friction = 0.05f;
constexpr float TopSpeed = 1.0f;
constexpr float BumpSlowdown = 2.0f;

bool insideGrid(int column, int row) {
  return tileMap.cells && column >= 0 && row >= 0 && column < tileMap.width && row < tileMap.height;
}

// Multipliers stop at 99: a product that would reach it becomes 99.
void raiseMultiplier(int factor) {
  uint8_t& multiplier = levelRun.multiplier;
  if (factor * multiplier >= 99) {
    multiplier = 99;
  } else {
    multiplier = (uint8_t)(factor * multiplier);
  }
}

void updateDestroyedShare() {
  LevelRun& run = levelRun;
  uint32_t total = run.barrelTotal ? run.barrelTotal : 1;
  uint32_t share = (uint32_t)run.barrelsDestroyed * 100u / total;
  run.destroyedPercent = (uint8_t)(share > 100u ? 100u : share);
}

void accelerate(uint8_t keys) {
  LevelRun& run = levelRun;
  if (keys & RunKeyLeft) run.velocityX -= WalkAcceleration;
  if (keys & RunKeyRight) run.velocityX += WalkAcceleration;
  if (keys & RunKeyUp) run.velocityY -= WalkAcceleration;
  if (keys & RunKeyDown) run.velocityY += WalkAcceleration;
}

// The key that started the run is still down in its first frames; the keg drops only on a drop
// key pressed after every drop key has been released once.
void handleKegDrop(uint8_t keys) {
  LevelRun& run = levelRun;
  if (!run.carryingKeg || (keys & RunKeyDrop) == 0) {
    run.dropArmed = true;
    return;
  }
  if (!run.dropArmed) return;
  run.carryingKeg = false;
  int column = cellIndexOf(run.playerX);
  int row = cellIndexOf(run.playerY);
  playSound(SoundDrop);
  // A miner standing off the grid (a spawn cell outside it) drops his keg into nowhere.
  if (insideGrid(column, row)) cellAt(column, row) = Keg;
}

void move() {
  LevelRun& run = levelRun;
  if (canStandAt(run.playerX + run.velocityX, run.playerY)) {
    run.playerX += run.velocityX;
  } else {
    run.velocityX /= BumpSlowdown;
  }
  if (canStandAt(run.playerX, run.playerY + run.velocityY)) {
    run.playerY += run.velocityY;
  } else {
    run.velocityY /= BumpSlowdown;
  }
}

void layPowder() {
  LevelRun& run = levelRun;
  if (run.powderCountdown == 0 && run.carryingKeg) {
    run.powderCountdown = 3;
    spawnPowder(run.playerX, run.playerY);
  } else {
    --run.powderCountdown;
  }
}

void burnFuse() {
  LevelRun& run = levelRun;
  if (run.fuseCountdown == 0) return;
  --run.fuseCountdown;
  if (run.fuseCountdown == 0) {
    spawnFlame((float)(CellSize * tileMap.spawnCol + CellCentre),
               (float)(CellSize * tileMap.spawnRow + CellCentre));
  }
}

}  // namespace

void clampMagnitude(float& value, float limit) {
  if (value > limit) value = limit;
  if (value < -limit) value = -limit;
}

void applyFriction(float& value, float amount) {
  if (value > 0.0f) {
    value -= amount;
    if (value < 0.0f) value = 0.0f;
  }
  if (value < 0.0f) {
    value += amount;
    if (value > 0.0f) value = 0.0f;
  }
}

void collectPickups(int16_t column, int16_t row) {
  if (!insideGrid(column, row)) return;
  uint8_t& cell = cellAt(column, row);
  if (cell == Gold) {
    cell = Floor;
    playSound(SoundGold);
    addScore(100);
  }
  if (cell == TimesTwo) {
    cell = Floor;
    playSound(SoundTimesTwo);
    raiseMultiplier(2);
  }
  if (cell == TimesFour) {
    playSound(SoundTimesFour);
    cell = Floor;
    raiseMultiplier(4);
  }
}

// The collision box is the miner's feet: 4 px either side of x, 4 px above and 2 px below y.
bool canStandAt(float x, float y) {
  int left = cellIndexOf(x - 4.0f);
  int top = cellIndexOf(y - 4.0f);
  int right = cellIndexOf(x + 4.0f);
  int bottom = cellIndexOf(y + 2.0f);
  if (!insideGrid(left, top) || !insideGrid(right, bottom)) return false;
  // Only these two corners pick things up, and they do so even when the move is then refused.
  collectPickups((int16_t)left, (int16_t)top);
  collectPickups((int16_t)right, (int16_t)bottom);
  return isPassable((int16_t)left, (int16_t)top) && isPassable((int16_t)left, (int16_t)bottom) &&
         isPassable((int16_t)right, (int16_t)top) && isPassable((int16_t)right, (int16_t)bottom);
}

void updatePlayer(uint8_t keys) {
  LevelRun& run = levelRun;
  updateDestroyedShare();
  ++run.walkCounter;
  if (run.walkCounter > 8) run.walkCounter = 0;
  accelerate(keys);
  handleKegDrop(keys);
  applyFriction(run.velocityX, Friction);
  applyFriction(run.velocityY, Friction);
  clampMagnitude(run.velocityX, TopSpeed);
  clampMagnitude(run.velocityY, TopSpeed);
  move();
  layPowder();
  burnFuse();
}

void drawPlayer(float offsetX, float offsetY) {
  const LevelRun& run = levelRun;
  uint8_t index = (uint8_t)((run.carryingKeg ? ActorMiner : ActorMinerNoKeg) +
                            (run.walkCounter > 3 ? MinerStepPicture : 0) +
                            (run.velocityX < 0.0f ? MinerLeftPicture : 0));
  // He stands on his position: the sprite's bottom middle.
  drawActor(index, offsetX + run.playerX - float(SpriteSize / 2),
            offsetY + run.playerY - float(SpriteSize));
}
