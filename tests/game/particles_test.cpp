// The particle pool: lifetimes, blasts and the chain reaction, ignition, the order of a pass,
// the full pool, and when an expiring particle kills the miner.
#include <set>

#include "game_fixture.h"

namespace {

class ParticleTest : public GameTest {
 protected:
  // An open floor with the miner far off, so nothing kills him unless a test puts him near.
  void SetUp() override {
    GameTest::SetUp();
    setOpenMap(40, 40);
    moveMinerAway();
  }
  static void moveMinerAway() {
    levelRun.playerX = 5000.0f;
    levelRun.playerY = 5000.0f;
    levelRun.carryingKeg = false;
  }
  static void fillPoolWithDistantPowder() {
    for (int i = 0; i < ParticleSlots; ++i) placeParticle(i, Powder, 3000.0f, 3000.0f, 0);
  }
};

TEST_F(ParticleTest, FlamesLiveNineToThirteenUpdatesAndDebrisThirtyOne) {
  std::set<int> lifetimes;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    clearParticles();
    seedRandom(seed);
    spawnFlame(40.0f, 40.0f);
    int timer = particlePool.slots[0].timer;
    int updates = 0;
    while (particlePool.slots[0].kind == Flame && updates < 100) {
      updateParticles();
      ++updates;
    }
    EXPECT_EQ(updates, timer + 1);
    lifetimes.insert(updates);
  }
  EXPECT_EQ(lifetimes, (std::set<int>{9, 10, 11, 12, 13}));

  clearParticles();
  headlessClearSoundLog();
  spawnDebrisBurst(200.0f, 200.0f);
  EXPECT_EQ(countKind(Debris), 12);
  for (int i = 0; i < 30; ++i) updateParticles();
  EXPECT_EQ(countKind(Debris), 12);
  updateParticles();
  EXPECT_EQ(countKind(Debris), 0);
  EXPECT_EQ(countSounds(6, 11), 1);
  EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(ParticleTest, PowderFallsAndLandsAndFlamesRise) {
  placeParticle(0, Powder, 100.0f, 100.0f, 0).z = 10.0f;
  particlePool.slots[0].velocityX = 0.4f;
  placeParticle(1, Flame, 200.0f, 200.0f, 50);
  const float heights[] = {10.0f, 9.8f, 9.4f, 8.8f, 8.0f, 7.0f, 5.8f, 4.4f, 2.8f, 1.0f};
  for (int n = 1; n <= 10; ++n) {
    updateParticles();
    EXPECT_NEAR(particlePool.slots[0].z, heights[n - 1], 1e-5f) << "update " << n;
    EXPECT_NEAR(particlePool.slots[1].z, 0.05f * (float)(n * (n - 1) / 2), 1e-5f);
  }
  updateParticles();
  const Particle& grain = particlePool.slots[0];
  EXPECT_EQ(grain.z, 0.0f);
  EXPECT_EQ(grain.velocityX, 0.0f);
  EXPECT_EQ(grain.velocityZ, 0.0f);
  float landedX = grain.x;
  EXPECT_NEAR(landedX, 104.4f, 1e-4f);
  updateParticles();
  EXPECT_EQ(grain.x, landedX);
  EXPECT_EQ(grain.kind, Powder);
}

TEST_F(ParticleTest, ABlastTriesTheFourCellsUnderASquareAroundThePoint) {
  struct Case {
    float x, y;
    std::set<std::pair<int, int>> destroyed;
  };
  const Case cases[] = {
      // A cell centre: that cell and its right, lower and lower-right neighbours.
      {40.0f, 40.0f, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
      // x = 4: both columns are 0, so each barrel there is tried twice and still counts once.
      {4.0f, 40.0f, {{0, 2}, {0, 3}}},
      // A cell corner: the four cells meeting there.
      {48.0f, 32.0f, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    setMap(std::vector<std::string>(6, "BBBBBB"), 0, 0);
    moveMinerAway();
    clearParticles();
    headlessClearSoundLog();
    blastAt(c.x, c.y);
    std::set<std::pair<int, int>> destroyed;
    for (int r = 0; r < 6; ++r) {
      for (int col = 0; col < 6; ++col) {
        if (cellAt(col, r) == FloorBoom) destroyed.insert({col, r});
      }
    }
    EXPECT_EQ(destroyed, c.destroyed);
    EXPECT_EQ(levelRun.barrelsDestroyed, c.destroyed.size());
    EXPECT_EQ(levelRun.score, 50u * c.destroyed.size());
    EXPECT_EQ(countSounds(6, 11), (int)c.destroyed.size());
    EXPECT_EQ(countKind(Debris), 12 * (int)c.destroyed.size());
  }
}

TEST_F(ParticleTest, BlastingTheDroppedKegCountsAndScoresTimesTheMultiplier) {
  setMap({"...", ".K.", "..."}, 0, 0);
  moveMinerAway();
  levelRun.multiplier = 4;
  blastCell(1, 1);
  EXPECT_EQ(cellAt(1, 1), FloorBoom);
  EXPECT_EQ(levelRun.barrelsDestroyed, 1);
  EXPECT_EQ(levelRun.score, 200u);
  // The burst starts at the cell's centre.
  EXPECT_EQ(particlePool.slots[0].x, 24.0f);
  EXPECT_EQ(particlePool.slots[0].y, 24.0f);
  EXPECT_EQ(particlePool.slots[0].timer, 30);
  blastCell(1, 1);
  blastCell(3, 1);
  blastCell(1, 255);
  EXPECT_EQ(levelRun.barrelsDestroyed, 1);
}

TEST_F(ParticleTest, ABlastInsideAWallBreaksNothingButIgnitesNearbyPowder) {
  for (char wall : {'#', '%'}) {
    setMap({"BBB", std::string("B") + wall + "B", "BBB"}, 0, 0);
    moveMinerAway();
    clearParticles();
    headlessClearSoundLog();
    // Powder burns by its ground point, even while still falling; "near" is strictly under 16 px.
    placeParticle(0, Powder, 24.0f + 15.9f, 24.0f - 15.9f, 0).z = 8.0f;
    placeParticle(1, Powder, 24.0f + 16.0f, 24.0f, 0);
    placeParticle(2, Powder, 24.0f, 24.0f - 16.0f, 0);
    particlePool.fizzAllowed = true;  // as at the start of a pass
    blastAt(24.0f, 24.0f);
    EXPECT_EQ(levelRun.barrelsDestroyed, 0);
    EXPECT_EQ(countSounds(6, 11), 0);
    EXPECT_EQ(particlePool.slots[0].kind, Flame);
    EXPECT_EQ(particlePool.slots[0].x, 24.0f + 15.9f);
    EXPECT_EQ(particlePool.slots[0].z, 0.0f);
    EXPECT_EQ(particlePool.slots[1].kind, Powder);
    EXPECT_EQ(particlePool.slots[2].kind, Powder);
    EXPECT_EQ(levelRun.score, 1u);
    EXPECT_EQ(countSounds(0, 5), 1);
  }
}

TEST_F(ParticleTest, APointOffTheGridIsInNoWallAndNeverReachesCellsBeyondIt) {
  // Left of the grid: not a wall, so the blast goes on, and its right column 0 is inside.
  setMap({"B##", "###"}, 0, 0);
  moveMinerAway();
  blastAt(-20.0f, 8.0f);
  EXPECT_EQ(cellAt(0, 0), FloorBoom);
  // Inside a wall cell next to the barrel's old place: nothing.
  setMap({"B#.", "###"}, 0, 0);
  moveMinerAway();
  blastAt(24.0f, 8.0f);
  EXPECT_EQ(cellAt(0, 0), Barrel);

  // A 255-wide map: points two cells left of it or a cell beyond its right edge must not wrap
  // round to the far side.
  std::string row(255, '.');
  row[0] = row[253] = row[254] = 'B';
  setMap({row}, 0, 0);
  moveMinerAway();
  blastAt(-40.0f, 8.0f);
  blastAt(4100.0f, 8.0f);
  blastAt(8.0f, -40.0f);
  EXPECT_EQ(levelRun.barrelsDestroyed, 0);
  blastAt(4072.0f, 8.0f);
  EXPECT_EQ(levelRun.barrelsDestroyed, 1);
  EXPECT_EQ(cellAt(254, 0), FloorBoom);
}

TEST_F(ParticleTest, TheFizzPlaysAtMostOncePerPass) {
  for (int i = 0; i < 5; ++i) placeParticle(i, Powder, 100.0f + i, 100.0f, 0);
  placeParticle(10, Flame, 100.0f, 100.0f, 0);
  placeParticle(11, Flame, 104.0f, 100.0f, 0);
  updateParticles();
  EXPECT_EQ(countKind(Flame), 5);
  EXPECT_EQ(levelRun.score, 5u);
  EXPECT_EQ(countSounds(0, 5), 1);
  // Each pass may fizz again.
  placeParticle(20, Powder, 300.0f, 300.0f, 0);
  placeParticle(21, Flame, 300.0f, 300.0f, 0);
  updateParticles();
  EXPECT_EQ(countSounds(0, 5), 2);
}

TEST_F(ParticleTest, TheFizzCopiesTakeTurnsFromTheRunsCarry) {
  levelRun.carry.fizzNext = 4;
  for (int pass = 0; pass < 3; ++pass) {
    const float x = 100.0f + 50.0f * pass;
    placeParticle(2 * pass, Powder, x, 100.0f, 0);
    placeParticle(2 * pass + 1, Flame, x, 100.0f, 0);
    updateParticles();
  }
  std::vector<int> ids;
  for (const auto& entry : headlessSoundLog()) ids.push_back(entry.second);
  EXPECT_EQ(ids, std::vector<int>({4, 5, 0}));
  EXPECT_EQ(levelRun.carry.fizzNext, 1);
}

TEST_F(ParticleTest, SpawnsAboveTheCurrentSlotAreUpdatedInTheSamePassThoseBelowNext) {
  // Slot 1 expires among grains in slots 2 and 4. The first grain's flame takes free slot 0 and
  // waits for the next pass; the second grain's takes slot 2, above slot 1, and moves at once.
  placeParticle(1, Flame, 100.0f, 100.0f, 0);
  placeParticle(2, Powder, 100.0f, 100.0f, 0);
  placeParticle(3, Powder, 600.0f, 600.0f, 0);
  placeParticle(4, Powder, 101.0f, 100.0f, 0);
  updateParticles();
  EXPECT_EQ(particlePool.slots[0].kind, Flame);
  EXPECT_EQ(particlePool.slots[0].velocityZ, 0.0f);
  EXPECT_EQ(particlePool.slots[1].kind, Free);
  EXPECT_EQ(particlePool.slots[2].kind, Flame);
  EXPECT_EQ(particlePool.slots[2].x, 101.0f);
  EXPECT_EQ(particlePool.slots[2].velocityZ, 0.05f);
  EXPECT_EQ(particlePool.slots[4].kind, Free);

  // An expiring flame's own slot stays taken through its blast: the barrel's debris fill slots
  // 1 to 12 and get their first update in the same pass.
  setMap({"B.", ".."}, 1, 1);
  moveMinerAway();
  clearParticles();
  placeParticle(0, Flame, 8.0f, 8.0f, 0);
  updateParticles();
  EXPECT_EQ(particlePool.slots[0].kind, Free);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(particlePool.slots[i].kind, Debris) << i;
    EXPECT_EQ(particlePool.slots[i].timer, 29) << i;
  }
  EXPECT_EQ(particlePool.slots[13].kind, Free);
}

TEST_F(ParticleTest, AFullPoolDropsParticlesSilentlyButTheBoomStillPlays) {
  setMap({"B.", ".."}, 1, 1);
  moveMinerAway();
  fillPoolWithDistantPowder();
  spawnFlame(8.0f, 8.0f);
  spawnPowder(8.0f, 8.0f);
  blastCell(0, 0);
  EXPECT_EQ(countKind(Powder), ParticleSlots);
  EXPECT_EQ(cellAt(0, 0), FloorBoom);
  EXPECT_EQ(levelRun.score, 50u);
  EXPECT_EQ(countSounds(6, 11), 1);
  // With five slots free a burst makes five debris, in those slots.
  for (int i = 500; i < 505; ++i) particlePool.slots[i].kind = Free;
  spawnDebrisBurst(8.0f, 8.0f);
  EXPECT_EQ(countKind(Debris), 5);
  for (int i = 500; i < 505; ++i) EXPECT_EQ(particlePool.slots[i].kind, Debris);
  EXPECT_EQ(countSounds(6, 11), 2);
}

TEST_F(ParticleTest, KillRules) {
  struct Case {
    uint8_t kind;
    bool carrying;
    float dx, dy;
    bool killed;
  };
  const Case cases[] = {
      {Flame, true, 11.9f, 11.9f, true},     {Flame, true, -11.9f, -11.9f, true},
      {Flame, false, 11.9f, 11.9f, false},   {Flame, true, 12.0f, 0.0f, false},
      {Debris, false, 11.9f, -11.9f, true},  {Debris, true, -11.9f, 11.9f, true},
      {Debris, false, 12.0f, 0.0f, false},   {Debris, false, 0.0f, -12.0f, false},
      {Debris, false, -12.0f, 11.9f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " carrying " + std::to_string(c.carrying) +
                 " at " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    setOpenMap(40, 40);
    clearParticles();
    headlessClearSoundLog();
    levelRun.playerX = 300.0f;
    levelRun.playerY = 300.0f;
    levelRun.carryingKeg = c.carrying;
    placeParticle(100, c.kind, 300.0f + c.dx, 300.0f + c.dy, 0);
    updateParticles();
    EXPECT_EQ(levelRun.playerExploded, c.killed);
    EXPECT_EQ(countSounds(SoundDie, SoundDie), c.killed ? 1 : 0);
    EXPECT_EQ(countKind(Debris), c.killed ? 12 : 0);
    if (c.killed) {
      EXPECT_EQ(particlePool.slots[0].x, 300.0f);
      EXPECT_EQ(particlePool.slots[0].y, 300.0f);
    }
  }
}

TEST_F(ParticleTest, DieSoundsOncePerRunHoweverOftenTheMinerIsHit) {
  levelRun.playerX = 300.0f;
  levelRun.playerY = 300.0f;
  placeParticle(200, Debris, 305.0f, 300.0f, 0);
  placeParticle(201, Debris, 295.0f, 300.0f, 0);
  updateParticles();
  EXPECT_TRUE(levelRun.playerExploded);
  EXPECT_EQ(countKind(Debris), 24);
  EXPECT_EQ(countSounds(SoundDie, SoundDie), 1);
  placeParticle(202, Debris, 300.0f, 305.0f, 0);
  updateParticles();
  EXPECT_EQ(countSounds(6, 11), 3);
  EXPECT_EQ(countSounds(SoundDie, SoundDie), 1);
  // A new run may die again.
  resetRun();
  clearParticles();
  levelRun.playerX = 300.0f;
  levelRun.playerY = 300.0f;
  placeParticle(0, Debris, 300.0f, 300.0f, 0);
  updateParticles();
  EXPECT_EQ(countSounds(SoundDie, SoundDie), 2);
}

TEST_F(ParticleTest, ThePoolIsIdleAfterAPassThatFoundNothingToUpdate) {
  EXPECT_FALSE(particlesIdle());  // cleared, not yet passed
  updateParticles();
  EXPECT_TRUE(particlesIdle());
  placeParticle(7, Flame, 100.0f, 100.0f, 0);
  updateParticles();  // the flame expires in this pass, but it was there at its start
  EXPECT_FALSE(particlesIdle());
  EXPECT_EQ(particlesInUse(), 0);
  updateParticles();
  EXPECT_TRUE(particlesIdle());
  clearParticles();
  EXPECT_FALSE(particlesIdle());
}

TEST_F(ParticleTest, SpawnsDrawTheirRandomNumbersInTheStatedOrder) {
  // Powder: x drift then y drift. Flame: one timer draw. Debris: the boom, then z, rise, x, y.
  seedRandom(77);
  int r[7];
  for (int& value : r) value = drawRandom();
  seedRandom(77);
  spawnPowder(10.0f, 20.0f);
  const Particle& grain = particlePool.slots[0];
  EXPECT_EQ(grain.velocityX, (float)(40 - r[0] % 81) / 100.0f);
  EXPECT_EQ(grain.velocityY, (float)(40 - r[1] % 81) / 100.0f);
  spawnFlame(10.0f, 20.0f);
  EXPECT_EQ(particlePool.slots[1].timer, 8 + r[2] % 5);
  headlessClearSoundLog();
  spawnDebrisBurst(10.0f, 20.0f);
  EXPECT_EQ(sounds(), std::vector<int>{6 + r[3] % 6});
  const Particle& debris = particlePool.slots[2];
  EXPECT_EQ(debris.z, (float)(r[4] % 10));
  EXPECT_EQ(debris.velocityZ, (float)(r[5] % 90) / 10.0f);
  EXPECT_EQ(debris.velocityX, (float)(60 - r[6] % 121) / 100.0f);
}

}  // namespace
