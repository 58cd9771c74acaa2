// The particle pool: powder grains, flames and debris in 1024 fixed slots. The particle pass
// advances each once per frame; expiring flames and debris blast barrels, ignite powder and may
// kill the miner.
#pragma once

#include <cstdint>

enum ParticleKind : uint8_t { Free = 0, Powder = 1, Flame = 2, Debris = 3 };

struct Particle {
  uint8_t kind;
  float x;
  float y;
  float z;
  float velocityX;
  float velocityY;
  float velocityZ;
  uint8_t timer;
};

constexpr int ParticleSlots = 1024;

struct ParticlePool {
  Particle slots[ParticleSlots];
  bool poolIdle;
  bool fizzAllowed;
};

extern ParticlePool particlePool;

// Frees every slot; the pool is not idle.
void clearParticles();
// A grain falling from height 10 with a small random drift.
void spawnPowder(float x, float y);
// A flame that expires after 9 to 13 updates.
void spawnFlame(float x, float y);
// The boom and up to 12 debris.
void spawnDebrisBurst(float x, float y);
// |ax - bx| < 16 and |ay - by| < 16.
bool isNear(float ax, float ay, float bx, float by);
// Destroys a Barrel or Keg in one cell.
void blastCell(uint8_t column, uint8_t row);
// The blast of an expiring flame or debris at a point.
void blastAt(float x, float y);
// One frame of one particle.
void updateParticle(Particle& particle);
// The particle pass.
void updateParticles();
// True after a pass in which no particle was updated.
bool particlesIdle();
// Draws one particle.
void drawParticle(const Particle& particle, float offsetX, float offsetY);
// Draws every particle of a kind (Flame draws debris too), in slot order.
void drawParticles(uint8_t kind, float offsetX, float offsetY);
// Slots in use.
int particlesInUse();
