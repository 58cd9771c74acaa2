// The miner: momentum against the grid, the keg drop, the powder trail, the fuse and pickups.
#include <set>

#include "game/player.h"
#include "game/run_keys.h"
#include "game_fixture.h"

namespace {

// Drives the miner through updatePlayer alone, with the keys that holdKeys set and keyboardRunKeys
// reads back. Because updateParticles is not called from here, grains and flames stay in their
// slots exactly as spawned, which lets the tests count them frame by frame. Each setMap or
// setOpenMap starts a new run but leaves the particle pool as it was.
class PlayerTest : public GameTest {
 protected:
  // Frames of the miner alone; the particles stand still.
  static void frames(int count) {
    for (int i = 0; i < count; ++i) updatePlayer(keyboardRunKeys());
  }
};

struct DirectionCase {
  KeyId key;
  float dx, dy;  // the sign of the motion on each axis
};

TEST_F(PlayerTest, EveryDirectionKeyAcceleratesToTheCapAndFrictionStopsIt) {
  const DirectionCase cases[] = {{KeyLeft, -1, 0}, {KeyA, -1, 0}, {KeyRight, 1, 0}, {KeyD, 1, 0},
                                 {KeyUp, 0, -1},   {KeyW, 0, -1}, {KeyDown, 0, 1},  {KeyS, 0, 1}};
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(keyIdName(c.key));
    setOpenMap(40, 40);
    holdKeys({c.key});
    // 0.15 more every frame: 0.15 ... 0.9 in frames 1 to 6, the cap of 1.0 in frame 7.
    for (int frame = 1; frame <= 7; ++frame) {
      updatePlayer(keyboardRunKeys());
      // A frame adds 0.2 and friction takes 0.05 back. Frame 7 would reach 0.9 + 0.15 = 1.05, so
      // the clamp makes it exactly 1.0, and the checks after the loop can compare without a
      // tolerance.
      float speed = frame == 7 ? 1.0f : 0.15f * (float)frame;
      EXPECT_NEAR(levelRun.velocityX, c.dx * speed, 1e-5f) << "frame " << frame;
      EXPECT_NEAR(levelRun.velocityY, c.dy * speed, 1e-5f) << "frame " << frame;
    }
    EXPECT_EQ(levelRun.velocityX, c.dx * 1.0f);
    EXPECT_EQ(levelRun.velocityY, c.dy * 1.0f);
    // Released: 0.05 less a frame, and exactly at rest twenty frames later.
    holdKeys({});
    frames(19);
    // One axis is at rest in every case, so the sum is the moving axis with its sign. After 19
    // frames about 0.05 is left, and the twentieth must land on zero rather than swing past it.
    EXPECT_NE(levelRun.velocityX + levelRun.velocityY, 0.0f);
    frames(1);
    EXPECT_EQ(levelRun.velocityX, 0.0f);
    EXPECT_EQ(levelRun.velocityY, 0.0f);
  }
}

TEST_F(PlayerTest, OppositeKeysCancelAndFrictionStillActs) {
  setOpenMap(40, 40);
  levelRun.velocityX = 0.5f;
  // Each axis gets one key either way, the vertical one as an arrow against a letter, so both key
  // sets must feed the same sum.
  holdKeys({KeyLeft, KeyRight, KeyUp, KeyS});
  updatePlayer(keyboardRunKeys());
  EXPECT_NEAR(levelRun.velocityX, 0.45f, 1e-6f);
  EXPECT_EQ(levelRun.velocityY, 0.0f);
  frames(20);
  EXPECT_EQ(levelRun.velocityX, 0.0f);
  EXPECT_EQ(levelRun.velocityY, 0.0f);
}

TEST_F(PlayerTest, AgainstAWallTheStepHalvesAndTheMinerNeverEntersIt) {
  // The wall's left face is at x = 80; the box reaches 4 px right of the miner.
  setMap({"########", "#....###", "#....###", "########"}, 3, 1);
  holdKeys({KeyRight});
  int rejected = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    float before = levelRun.playerX;
    // Repeats the frame's own arithmetic in the same order (push, friction, clamp), because the
    // results below are compared exactly. A rejected step leaves the position alone and stores
    // half of this velocity.
    float velocity = levelRun.velocityX + 0.2f;
    applyFriction(velocity, 0.05f);
    clampMagnitude(velocity, 1.0f);
    updatePlayer(keyboardRunKeys());
    ASSERT_LT(levelRun.playerX + 4.0f, 80.0f) << "frame " << frame;
    if (levelRun.playerX == before) {
      ++rejected;
      EXPECT_EQ(levelRun.velocityX, velocity / 2.0f) << "frame " << frame;
    } else {
      EXPECT_EQ(levelRun.velocityX, velocity) << "frame " << frame;
    }
  }
  // While he is stuck the stored velocity settles at 0.15: the next try is 0.15 + 0.2 - 0.05 =
  // 0.3, which is rejected and halved to 0.15 again. A gap wider than 0.3 px is therefore still
  // closed, and a smaller one stays.
  EXPECT_GT(rejected, 100);
  // He creeps up to within a step of 0.3 px.
  EXPECT_GT(levelRun.playerX, 76.0f - 0.31f);
}

TEST_F(PlayerTest, TheKeyThatLaunchedTheRunDoesNotDropTheKeg) {
  const KeyId dropKeys[] = {KeySpace, KeyReturn, KeyLControl, KeyRControl};
  for (KeyId key : dropKeys) {
    SCOPED_TRACE(keyIdName(key));
    setOpenMap(10, 10);
    headlessClearSoundLog();
    holdKeys({key});
    frames(10);
    EXPECT_TRUE(levelRun.carryingKeg);
    EXPECT_FALSE(levelRun.dropArmed);
    holdKeys({});
    // A frame without a drop key is what arms the drop. Going straight from one hold to the next
    // would leave the key looking as if it had never been let go.
    frames(1);
    EXPECT_TRUE(levelRun.dropArmed);
    holdKeys({key});
    frames(1);
    EXPECT_FALSE(levelRun.carryingKeg);
    EXPECT_EQ(cellAt(5, 5), Keg);
    // With the keg down, the drop keys do nothing more.
    frames(5);
    holdKeys({});
    frames(1);
    holdKeys({key});
    frames(1);
    EXPECT_EQ(sounds(), std::vector<int>{SoundDrop});
  }
}

TEST_F(PlayerTest, TheKegLandsInTheCellTheMinerStoodInBeforeTheMove) {
  // At x = 31.9 moving right by 1.0 he ends in column 2, but the keg goes into column 1.
  setMap({"......", "......", "......"}, 1, 1);
  levelRun.playerX = 31.9f;
  levelRun.velocityX = 1.0f;
  // Armed by hand, because a frame with the keys up would also move him, and he has to start this
  // frame in column 1.
  levelRun.dropArmed = true;
  cellAt(1, 1) = Wall2;  // whatever the cell held
  holdKeys({KeySpace, KeyRight});
  updatePlayer(keyboardRunKeys());
  EXPECT_EQ(cellAt(1, 1), Keg);
  EXPECT_EQ(cellAt(2, 1), Floor);
}

TEST_F(PlayerTest, PowderFallsInFrameTwoThenEveryFourUntilTheKegIsDropped) {
  struct Case {
    int dropFrame;  // 0: never
    std::vector<int> grainFrames;
  };
  // The countdown starts at 1, hence the first grain in frame 2. A drop in frame 6 leaves only
  // {2}, so the drop is handled before the powder within a frame. Frame 2 is the earliest possible
  // drop, since frame 1 has to arm it.
  const Case cases[] = {{0, {2, 6, 10, 14, 18, 22, 26, 30}}, {10, {2, 6}}, {6, {2}}, {2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("drop in frame " + std::to_string(c.dropFrame));
    setOpenMap(20, 20);
    clearParticles();
    std::vector<int> grainFrames;
    for (int frame = 1; frame <= 30; ++frame) {
      if (frame == c.dropFrame) {
        holdKeys({KeySpace});
      } else {
        holdKeys({});
      }
      int before = countKind(Powder);
      updatePlayer(keyboardRunKeys());
      if (countKind(Powder) > before) grainFrames.push_back(frame);
    }
    EXPECT_EQ(grainFrames, c.grainFrames);
  }
}

TEST_F(PlayerTest, AGrainLiesAtTheMinersNewPosition) {
  setOpenMap(20, 20);
  holdKeys({KeyRight});
  frames(2);
  const Particle& grain = particlePool.slots[0];
  ASSERT_EQ(grain.kind, Powder);
  // From the spawn centre at 168 he moves 0.15 and then 0.3, so the grain belongs at about 168.45,
  // not at the 168.15 where the second frame began.
  EXPECT_EQ(grain.x, levelRun.playerX);
  EXPECT_EQ(grain.y, levelRun.playerY);
  EXPECT_EQ(grain.z, 10.0f);
}

TEST_F(PlayerTest, TheFuseLightsInFrameSixtyTimesItsSecondsAtTheSpawnCentre) {
  for (int seconds : {1, 2, 0}) {
    SCOPED_TRACE("fuse " + std::to_string(seconds));
    setMap({"........", "........", "........"}, 6, 2, seconds);
    // The flame of the case before never expires here, and left in the pool it would count as lit
    // in frame 1.
    clearParticles();
    int lit = 0;
    for (int frame = 1; frame <= 400 && lit == 0; ++frame) {
      updatePlayer(keyboardRunKeys());
      if (countKind(Flame) > 0) lit = frame;
    }
    // With no fuse all 400 frames pass and lit stays 0, which is also 0 * 60, so one check serves
    // both kinds of map.
    EXPECT_EQ(lit, seconds * 60);
    EXPECT_EQ(levelRun.fuseCountdown, 0);
    if (lit) {
      const Particle* flame = nullptr;
      for (const Particle& p : particlePool.slots) {
        if (p.kind == Flame) flame = &p;
      }
      ASSERT_NE(flame, nullptr);
      EXPECT_EQ(flame->x, 104.0f);
      EXPECT_EQ(flame->y, 40.0f);
      frames(200);
      EXPECT_EQ(countKind(Flame), 1) << "the fuse lights once";
    }
  }
}

TEST_F(PlayerTest, OnlyTheTopLeftAndBottomRightCornerCellsCollect) {
  // At (32, 32) the box spans x 28..36 and y 28..34: cells (1, 1) to (2, 2).
  struct Case {
    int column, row;
    bool collected;
  };
  const Case cases[] = {{1, 1, true}, {2, 2, true}, {2, 1, false}, {1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    setOpenMap(5, 5);
    cellAt(c.column, c.row) = Gold;
    // The question itself does the collecting. Gold in the other two corners is passed over, but
    // it does not block him either.
    EXPECT_TRUE(canStandAt(32.0f, 32.0f));
    EXPECT_EQ(cellAt(c.column, c.row), c.collected ? Floor : Gold);
    EXPECT_EQ(levelRun.score, c.collected ? 100u : 0u);
  }
}

TEST_F(PlayerTest, APickupIsTakenEvenWhenTheMoveIsRejected) {
  setOpenMap(5, 5);
  cellAt(1, 1) = TimesFour;
  cellAt(2, 1) = Wall;
  // The wall is under the top right corner and the pickup under the top left. A call to canStandAt
  // can therefore change the map and the run even when it answers no.
  EXPECT_FALSE(canStandAt(32.0f, 32.0f));
  EXPECT_EQ(cellAt(1, 1), Floor);
  EXPECT_EQ(levelRun.multiplier, 4);
  EXPECT_EQ(sounds(), std::vector<int>{SoundTimesFour});
}

TEST_F(PlayerTest, OutsideTheGridNothingIsCollectedAndTheAnswerIsNo) {
  setOpenMap(3, 3);
  cellAt(0, 0) = Gold;
  // The box edge 3.9 px beyond the left border still maps to column 0; 16 px beyond does not.
  EXPECT_TRUE(canStandAt(0.1f, 8.0f));
  // Put back because the call above collected it through the box's top left corner.
  cellAt(0, 0) = Gold;
  // The left edge is at -16, column -1, while the right edge at -8 still truncates to column 0.
  // The gold survives only if the whole box is checked against the grid before anything is
  // collected. The next two calls reach 44 + 4 = 48 and 46 + 2 = 48, one cell past the last column
  // and row.
  EXPECT_FALSE(canStandAt(-12.0f, 8.0f));
  EXPECT_FALSE(canStandAt(44.0f, 8.0f));
  EXPECT_FALSE(canStandAt(8.0f, 46.0f));
  EXPECT_EQ(cellAt(0, 0), Gold);
}

TEST_F(PlayerTest, MultipliersClimbToNinetyNineAndGoldPaysTimesTheMultiplier) {
  struct Case {
    uint8_t code;
    std::vector<int> sequence;
  };
  // Doubling 64 gives 128 and four times 64 gives 256; both stop at 99, and further pickups keep
  // it there.
  const Case cases[] = {{TimesTwo, {2, 4, 8, 16, 32, 64, 99, 99}},
                        {TimesFour, {4, 16, 64, 99, 99}}};
  for (const Case& c : cases) {
    setOpenMap(3, 3);
    for (int expected : c.sequence) {
      cellAt(1, 1) = c.code;
      collectPickups(1, 1);
      EXPECT_EQ(cellAt(1, 1), Floor);
      EXPECT_EQ(levelRun.multiplier, expected);
    }
  }
  levelRun.multiplier = 32;
  cellAt(1, 1) = TimesFour;
  collectPickups(1, 1);
  EXPECT_EQ(levelRun.multiplier, 99);
  cellAt(1, 1) = Gold;
  collectPickups(1, 1);
  EXPECT_EQ(levelRun.score, 9900u);
  EXPECT_EQ(sounds().back(), SoundGold);
}

TEST_F(PlayerTest, DestroyedShareIsTruncatedAndCappedAtAHundred) {
  struct Case {
    uint16_t destroyed, total;
    int percent;
  };
  // Two of three is 66.7 and must show as 66. In the last case 700 * 100 is 70000, more than 16
  // bits hold, although both counts fit in them.
  const Case cases[] = {{0, 1, 0},   {1, 3, 33},  {2, 3, 66},
                        {1, 1, 100}, {5, 2, 100}, {700, 700, 100}};
  for (const Case& c : cases) {
    setOpenMap(3, 3);
    levelRun.barrelsDestroyed = c.destroyed;
    levelRun.barrelTotal = c.total;
    updatePlayer(keyboardRunKeys());
    EXPECT_EQ(levelRun.destroyedPercent, c.percent) << c.destroyed << "/" << c.total;
  }
}

TEST_F(PlayerTest, ResetCountsBarrelsButNotKegsAndStartsFromTheSpawnCell) {
  setMap({"BBK", ".B.", "..."}, 2, 1, 3);
  // Three barrels stand on the map, yet the total is 4: one more is counted for a keg, which also
  // adds to barrelsDestroyed when it is blasted.
  EXPECT_EQ(levelRun.barrelTotal, 4);
  EXPECT_EQ(levelRun.playerX, 40.0f);
  EXPECT_EQ(levelRun.playerY, 24.0f);
  EXPECT_EQ(levelRun.fuseCountdown, 180);
  EXPECT_EQ(levelRun.powderCountdown, 1);
  EXPECT_TRUE(levelRun.carryingKeg);
  EXPECT_FALSE(levelRun.dropArmed);
}

TEST_F(PlayerTest, TheWalkCounterCyclesThroughNineFramesAndPicksThePicture) {
  setOpenMap(10, 10);
  std::vector<int> counters;
  // No key is held, so the counter runs on while he stands still.
  for (int i = 0; i < 10; ++i) {
    updatePlayer(keyboardRunKeys());
    counters.push_back(levelRun.walkCounter);
  }
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1}));
}

TEST_F(PlayerTest, AMinerStandingOffTheGridStaysPutAndDropsHisKegIntoNowhere) {
  // A spawn cell outside the grid: no move fits, the drop writes no cell, and the fuse flame,
  // lit off the grid, blasts nothing when it expires.
  setMap({"BBB", "BBB"}, 200, 250, 1);
  std::vector<uint8_t> cells(tileMap.cells, tileMap.cells + 6);
  holdKeys({KeyRight, KeyDown});
  // These frames hold no drop key, so they arm the drop for the next one.
  frames(3);
  holdKeys({KeySpace, KeyLeft});
  frames(1);
  EXPECT_FALSE(levelRun.carryingKeg);
  EXPECT_EQ(levelRun.playerX, 3208.0f);
  EXPECT_EQ(levelRun.playerY, 4008.0f);
  // The particles move here so that the flame can expire. It is lit in frame 60 and may set fire
  // to the grain laid in frame 2; at no more than 13 updates each, both are gone well before frame
  // 104.
  for (int frame = 0; frame < 100; ++frame) {
    updatePlayer(keyboardRunKeys());
    updateParticles();
  }
  EXPECT_EQ(std::vector<uint8_t>(tileMap.cells, tileMap.cells + 6), cells);
  EXPECT_EQ(countKind(Flame), 0);
  EXPECT_EQ(levelRun.barrelsDestroyed, 0);
}

}  // namespace
