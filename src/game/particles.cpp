#include "game/particles.h"

#include <cmath>

#include "core/random.h"
#include "game/run_record.h"
#include "game/world_cell.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/sound.h"

ParticlePool particlePool = {{}, false, true};

namespace {

// The lowest free slot, or null when the pool is full.
Particle* freeSlot() {
  for (Particle& slot : particlePool.slots) {
    if (slot.kind == Free) return &slot;
  }
  return nullptr;
}

// A random step of -limit/100 .. +limit/100 in hundredths.
float randomDrift(int limit) {
  return (float)(limit - drawRandom() % (2 * limit + 1)) / 100.0f;
}

// A cell index as blastCell takes it: everything outside 0..255 becomes 255, which no grid
// reaches, so it is never blasted.
uint8_t blastIndex(int index) {
  return (index < 0 || index > 255) ? 255 : (uint8_t)index;
}

// Whether the point lies in a wall cell; a point outside the grid is in no wall.
bool pointInWall(float x, float y) {
  int column = cellIndexOf(x);
  int row = cellIndexOf(y);
  if (!tileMap.cells || column < 0 || row < 0 || column >= tileMap.width || row >= tileMap.height) {
    return false;
  }
  uint8_t code = cellAt(column, row);
  return code == Wall || code == Wall2;
}

void igniteNear(float x, float y) {
  for (Particle& slot : particlePool.slots) {
    if (slot.kind != Powder || !isNear(slot.x, slot.y, x, y)) continue;
    addScore(1);
    slot.kind = Free;
    // The grain's own slot is free now, so the flame always finds room.
    spawnFlame(slot.x, slot.y);
    if (particlePool.fizzAllowed) {
      playSound(takeFizzCopy());
      particlePool.fizzAllowed = false;
    }
  }
}

// An expired flame or debris close to the miner blows him up; debris always, a flame only while
// the keg is still under his arm.
void killTest(const Particle& p) {
  LevelRun& run = levelRun;
  if (p.kind != Debris && !run.carryingKeg) return;
  if (std::fabs(p.x - run.playerX) < 12.0f && std::fabs(p.y - run.playerY) < 12.0f) {
    spawnDebrisBurst(run.playerX, run.playerY);
    if (!run.playerExploded) playSound(SoundDie);
    run.playerExploded = true;
  }
}

}  // namespace

void clearParticles() {
  for (Particle& slot : particlePool.slots) slot.kind = Free;
  particlePool.poolIdle = false;
}

void spawnPowder(float x, float y) {
  Particle* p = freeSlot();
  if (!p) return;
  p->x = x;
  p->y = y;
  p->z = 10.0f;
  p->velocityZ = 0.0f;
  p->velocityX = randomDrift(40);
  p->velocityY = randomDrift(40);
  p->kind = Powder;
}

void spawnFlame(float x, float y) {
  Particle* p = freeSlot();
  if (!p) return;
  p->x = x;
  p->y = y;
  p->z = 0.0f;
  p->velocityZ = 0.0f;
  p->velocityX = 0.0f;
  p->velocityY = 0.0f;
  p->kind = Flame;
  p->timer = (uint8_t)(8 + drawRandom() % 5);
}

void spawnDebrisBurst(float x, float y) {
  // The boom sounds even when the pool has no room for a single piece.
  playSound((uint8_t)(SoundBoomFirst + drawRandom() % 6));
  int made = 0;
  for (Particle& p : particlePool.slots) {
    if (made == 12) break;
    if (p.kind != Free) continue;
    p.x = x;
    p.y = y;
    p.z = (float)(drawRandom() % 10);
    p.velocityZ = (float)(drawRandom() % 90) / 10.0f;
    p.velocityX = randomDrift(60);
    p.velocityY = randomDrift(60);
    p.kind = Debris;
    p.timer = 30;
    ++made;
  }
}

bool isNear(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) < float(CellSize) && std::fabs(ay - by) < float(CellSize);
}

void blastCell(uint8_t column, uint8_t row) {
  if (!tileMap.cells || column >= tileMap.width || row >= tileMap.height) return;
  uint8_t& cell = cellAt(column, row);
  if (cell != Barrel && cell != Keg) return;
  addScore(50);
  cell = FloorBoom;
  ++levelRun.barrelsDestroyed;
  spawnDebrisBurst((float)(CellSize * column + CellCentre), (float)(CellSize * row + CellCentre));
}

void blastAt(float x, float y) {
  // A blast inside rock breaks no barrel, but its heat still reaches powder nearby.
  if (!pointInWall(x, y)) {
    // The four cells a cell-sized square about the blast touches.
    uint8_t left = blastIndex(cellIndexOf(x - float(CellCentre)));
    uint8_t right = blastIndex(cellIndexOf(x + float(CellCentre)));
    uint8_t top = blastIndex(cellIndexOf(y - float(CellCentre)));
    uint8_t bottom = blastIndex(cellIndexOf(y + float(CellCentre)));
    blastCell(left, top);
    blastCell(right, top);
    blastCell(left, bottom);
    blastCell(right, bottom);
  }
  igniteNear(x, y);
}

void updateParticle(Particle& p) {
  p.x += p.velocityX;
  p.y += p.velocityY;
  p.z += p.velocityZ;
  if (p.kind == Flame) {
    p.velocityZ += 0.05f;
  } else {
    p.velocityZ -= 0.2f;
  }
  if (p.timer != 0) {
    --p.timer;
  } else if (p.kind == Flame || p.kind == Debris) {
    // The slot is freed only after the blast and the kill test, so nothing they spawn lands in it.
    blastAt(p.x, p.y);
    killTest(p);
    p.kind = Free;
  }
  if (p.z < 0.0f) {
    p.z = 0.0f;
    p.velocityX = 0.0f;
    p.velocityY = 0.0f;
    p.velocityZ = 0.0f;
  }
  particlePool.poolIdle = false;
}

void updateParticles() {
  particlePool.fizzAllowed = true;
  particlePool.poolIdle = true;
  for (Particle& p : particlePool.slots) {
    if (p.kind != Free) updateParticle(p);
  }
}

bool particlesIdle() {
  return particlePool.poolIdle;
}

void drawParticle(const Particle& p, float offsetX, float offsetY) {
  // The sprite's centre at the particle.
  float left = offsetX + p.x - float(SpriteSize / 2);
  float top = offsetY + p.y - p.z - float(SpriteSize / 2);
  if (p.kind == Powder) {
    drawActor(ActorPowder, left, top);
  } else if (p.kind == Flame || p.kind == Debris) {
    // Fire shrinks with its timer and vanishes at 0.
    drawActorScaledTranslucent(ActorFire, left, top, p.timer);
  }
}

void drawParticles(uint8_t kind, float offsetX, float offsetY) {
  for (const Particle& p : particlePool.slots) {
    if (p.kind == kind || (kind == Flame && p.kind == Debris)) drawParticle(p, offsetX, offsetY);
  }
}

int particlesInUse() {
  int count = 0;
  for (const Particle& p : particlePool.slots) {
    if (p.kind != Free) ++count;
  }
  return count;
}
