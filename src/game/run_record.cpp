#include "game/run_record.h"

#include "level/tilemap.h"
#include "media/sound.h"

LevelRun levelRun;
RunCarry runCarry;

void resetRun() {
  LevelRun& run = levelRun;
  run.playerX = (float)(CellSize * tileMap.spawnCol + CellCentre);
  run.playerY = (float)(CellSize * tileMap.spawnRow + CellCentre);
  run.powderCountdown = 1;
  run.velocityX = 0.0f;
  run.velocityY = 0.0f;
  run.fuseCountdown = (uint16_t)(tileMap.fuseSeconds * FramesPerSecond);
  run.carryingKeg = true;
  run.walkCounter = 0;
  run.multiplier = 1;
  run.score = 0;
  run.barrelsDestroyed = 0;
  run.barrelTotal = 1;
  run.playerExploded = false;
  // The keg the miner carries counts as one barrel; kegs already lying in the map do not, so a
  // level can never demand them.
  if (tileMap.cells) {
    int count = tileMap.width * tileMap.height;
    for (int i = 0; i < count; ++i) {
      if (tileMap.cells[i] == Barrel) ++run.barrelTotal;
    }
  }
  run.destroyedPercent = 0;
  run.dropArmed = false;
}

void addScore(uint32_t points) {
  levelRun.score += points * levelRun.multiplier;
}

uint8_t takeFizzCopy() {
  const uint8_t copy = levelRun.carry.fizzNext;
  levelRun.carry.fizzNext = uint8_t((copy + 1) % FizzCopies);
  return uint8_t(SoundFizz + copy);
}
