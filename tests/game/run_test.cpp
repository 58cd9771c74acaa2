// The run loop on the headless backend: the end count, Escape and close, scoring against the
// goal with its sounds and high-score file, the results panel's latch and lines, the zoom, and one
// whole run followed frame by frame.
#include <functional>

#include "core/screen_loop.h"
#include "game/replay_run.h"
#include "game/results.h"
#include "game/run.h"
#include "game/run_level.h"
#include "game/run_recording.h"
#include "game_fixture.h"
#include "level/highscores.h"

namespace {

struct FrameRecord {
  LevelRun run;
  int particles;
  uint8_t kegCell;  // the spawn cell's code
};

class RunTest : public GameTest {
 protected:
  // Plays slot 0 through runLevel. keysFor(f) sets the keys held in the step of frame f;
  // frames()[f] is the record as frame f was presented (index 0 unused).
  void play(std::function<void(uint32_t)> keysFor, uint32_t maxFrames = 3000) {
    records.assign(1, FrameRecord{});
    keysFor(1);
    headlessSetPresentHook([this, keysFor, maxFrames] {
      uint32_t frame = headlessFramesPresented();
      uint8_t spawnCell =
          tileMap.cells && tileMap.spawnCol < tileMap.width && tileMap.spawnRow < tileMap.height
              ? cellAt(tileMap.spawnCol, tileMap.spawnRow)
              : 0;
      records.push_back({levelRun, particlesInUse(), spawnCell});
      if (frame >= maxFrames) headlessRequestClose();
      keysFor(frame + 1);
    });
    runLevel(0);
    headlessSetPresentHook(nullptr);
  }

  // The frames in which a sound id was played.
  static std::vector<uint32_t> framesOf(int id) {
    std::vector<uint32_t> frames;
    for (const auto& entry : headlessSoundLog()) {
      if (entry.second == id) frames.push_back(entry.first);
    }
    return frames;
  }

  // The first frame whose record satisfies a test, or 0.
  uint32_t firstFrame(const std::function<bool(const FrameRecord&)>& test) const {
    for (uint32_t f = 1; f < records.size(); ++f) {
      if (test(records[f])) return f;
    }
    return 0;
  }

  std::string scoreFile() const { return readBytes(resolveDataPath("maps\\map0.hsc")); }

  static std::string scoreBytes(std::vector<uint32_t> entries) {
    entries.resize(10, 0);
    std::string bytes;
    for (uint32_t e : entries) {
      for (int i = 0; i < 4; ++i) bytes += (char)((e >> (8 * i)) & 0xFF);
    }
    return bytes;
  }

  std::vector<FrameRecord> records;
};

// A closet with gold on the spawn cell: the miner takes it in frame 1 (100 points).
const std::vector<std::string> Closet = {"#####", "#G..#", "#####"};

// Drops the keg in frame 2 and holds nothing else; SPACE again from frame `press` on.
std::function<void(uint32_t)> dropThenPress(uint32_t press) {
  return [press](uint32_t frame) {
    if (frame == 2 || frame >= press) {
      GameTest::holdKeys({KeySpace});
    } else {
      GameTest::holdKeys({});
    }
  };
}

TEST_F(RunTest, HowARunEndsDecidesItsSoundHeadlineAndScoreFile) {
  struct Case {
    const char* name;
    int fuse, goal;
    bool drop;
    uint32_t endFrame;  // 0: worked out from the hit
    int endSound;       // -1: none
    const char* headline;
    bool written;
  };
  const Case cases[] = {
      // Keg down in frame 2 before any grain, nothing in the pool: frames 2..61 count to 60.
      {"won", 0, 0, true, 61, SoundWin, "WHOOEE, I DONE IT!", true},
      {"lost", 0, 100, true, 61, SoundFail, "AW, I BLEW IT!", false},
      // Never dropped: the fuse flame kills him at the spawn cell, the goal met or not.
      {"exploded", 1, 0, false, 0, -1, "I DONE EXPLODED!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    writeMapFile(0, Closet, 1, 1, c.fuse, c.goal);
    play(
        [&c](uint32_t frame) {
          holdKeys(c.drop && frame == 2 ? std::initializer_list<KeyId>{KeySpace}
                                        : std::initializer_list<KeyId>{});
        },
        400);
    uint32_t endFrame = c.endFrame;
    if (endFrame == 0) {
      ASSERT_EQ(framesOf(SoundDie).size(), 1u);
      uint32_t hit = framesOf(SoundDie)[0];
      EXPECT_GE(hit, 69u);  // the fuse flame lit in frame 60 lives 9 to 13 updates
      EXPECT_LE(hit, 73u);
      endFrame = hit + 59;
    }
    ASSERT_GT(records.size(), endFrame);
    EXPECT_EQ(records[endFrame - 1].run.endCounter, 59);
    EXPECT_EQ(records[endFrame].run.endCounter, 60);
    EXPECT_EQ(framesOf(SoundWin),
              c.endSound == SoundWin ? std::vector<uint32_t>{endFrame} : std::vector<uint32_t>{});
    EXPECT_EQ(framesOf(SoundFail),
              c.endSound == SoundFail ? std::vector<uint32_t>{endFrame} : std::vector<uint32_t>{});
    EXPECT_EQ(resultsLine(0), c.headline);
    EXPECT_EQ(scoreFile(), c.written ? scoreBytes({100}) : "<missing>");
    EXPECT_EQ(levelRun.highScorePlace, c.written ? 0 : NotPlaced);
    // The scene froze with the end: the record did not change while the panel showed.
    EXPECT_EQ(records.back().run.playerX, records[endFrame].run.playerX);
    EXPECT_EQ(records.back().particles, records[endFrame].particles);
  }
}

TEST_F(RunTest, AFrameWithParticlesStartsTheEndCountAgain) {
  // Keg down in frame 2, fuse lit in frame 60 at the keg: the count stands at 58 in frame 59 and
  // falls back to 0 while the flame burns.
  writeMapFile(0, Closet, 1, 1, 1, 0);
  play(dropThenPress(1000), 300);
  for (uint32_t f = 2; f <= 59; ++f) ASSERT_EQ(records[f].run.endCounter, f - 1) << f;
  EXPECT_EQ(records[60].run.endCounter, 0);
  EXPECT_EQ(records[60].particles, 1);
  EXPECT_EQ(framesOf(SoundWin), std::vector<uint32_t>{});
}

TEST_F(RunTest, TheResultLinesReadAsTheRunEnded) {
  writeMapFile(0, Closet, 1, 1, 0, 0);
  play(dropThenPress(70));
  const std::vector<std::string> expected = {"WHOOEE, I DONE IT!",
                                             "Barrels: 0/1",
                                             "Required: 0%",
                                             "Destroyed: 0%",
                                             "Total Score: 100",
                                             "You got the #1 score!",
                                             "PRESS SPACE TO CONTINUE",
                                             "",
                                             "PRESS R TO PLAY AGAIN"};
  for (int i = 0; i < ResultsLineCount; ++i) EXPECT_EQ(resultsLine(i), expected[i]) << i;
  levelRun.highScorePlace = 6;
  EXPECT_EQ(resultsLine(5), "You got the #7 score!");
}

TEST_F(RunTest, AWonRunRewritesTheScoreFileEvenWhenTheScoreIsNotPlaced) {
  // Ten better scores and a stray byte after them: the rewrite leaves exactly the 40 bytes.
  std::vector<uint32_t> best = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
  writeBytes(resolveDataPath("maps\\map0.hsc"), scoreBytes(best) + "x");
  writeMapFile(0, Closet, 1, 1, 0, 0);
  play(dropThenPress(70));
  EXPECT_EQ(framesOf(SoundWin), std::vector<uint32_t>{61});
  EXPECT_EQ(levelRun.highScorePlace, NotPlaced);
  EXPECT_EQ(resultsLine(5), "No high score for you!");
  EXPECT_EQ(scoreFile(), scoreBytes(best));
}

TEST_F(RunTest, EscapeOrCloseLeavesAtOnceWithNoSoundPanelOrFileChange) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "escape" : "close");
    freshCase();
    writeBytes(resolveDataPath("maps\\map0.hsc"), scoreBytes({5}));
    // Goal 0: had the run gone on, frame 61 would have won and written the file.
    writeMapFile(0, Closet, 1, 1, 0, 0);
    play([escape](uint32_t frame) {
      if (frame == 2) holdKeys({KeySpace});
      if (frame == 3) holdKeys({});
      if (frame == 30) {
        if (escape) {
          holdKeys({KeyEscape});
        } else {
          headlessRequestClose();
        }
      }
    });
    // The frame of the step that ended the run is not drawn.
    EXPECT_EQ(headlessFramesPresented(), 29u);
    EXPECT_EQ(sounds(), (std::vector<int>{SoundGold, SoundDrop}));
    EXPECT_LT(levelRun.endCounter, 60);
    EXPECT_EQ(scoreFile(), scoreBytes({5}));
    // The run released its map.
    EXPECT_EQ(tileMap.cells, nullptr);
  }
}

TEST_F(RunTest, ThePanelWaitsForItsKeysToBeReleasedBeforeAPress) {
  const KeyId panelKeys[] = {KeySpace, KeyReturn, KeyLControl, KeyRControl, KeyEscape};
  for (KeyId key : panelKeys) {
    SCOPED_TRACE(keyIdName(key));
    freshCase();
    writeMapFile(0, Closet, 1, 1, 0, 0);
    // SPACE dropped the keg and stays held into the panel; released in frame 80; RIGHT (no panel
    // key) in frames 80..89; the panel key in frame 90.
    play([key](uint32_t frame) {
      if (frame < 80) {
        holdKeys(frame >= 2 ? std::initializer_list<KeyId>{KeySpace}
                            : std::initializer_list<KeyId>{});
      } else if (frame < 90) {
        holdKeys({KeyRight});
      } else {
        holdKeys({key});
      }
    });
    EXPECT_EQ(framesOf(SoundWin), std::vector<uint32_t>{61});
    EXPECT_EQ(headlessFramesPresented(), 89u);
  }
}

TEST_F(RunTest, ThePanelsWalkAdvancesInTheStepWhetherOrNotFramesAreDrawn) {
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    freshCase();
    runCarry = RunCarry{2, 13};
    writeMapFile(0, Closet, 1, 1, 0, 0);
    // Won in frame 61; the panel shows in frames 61..99 and SPACE in frame 100 leaves it.
    setScreenFramesDrawn(drawn);
    play(dropThenPress(100));
    setScreenFramesDrawn(true);
    ASSERT_EQ(headlessFramesPresented(), 99u);
    // Each frame with the panel shows the walk one step on, from the carry the run started with.
    for (uint32_t f = 1; f < records.size(); ++f) {
      const uint32_t panelFrames = f >= 61 ? f - 60 : 0;
      EXPECT_EQ(records[f].run.carry.panelWalk, (13 + panelFrames) % PanelWalkSteps) << f;
    }
    EXPECT_EQ(runCarry.panelWalk, (13 + 39) % PanelWalkSteps);
    EXPECT_EQ(runCarry.fizzNext, 2);
    // The run's record holds the carry it started from.
    EXPECT_EQ(runRecording.fizzNext, 2);
    EXPECT_EQ(runRecording.panelWalk, 13);

    // Its replay starts from the record's carry and leaves the live runs' carry as it was.
    headlessReleaseAll();
    const RunCarry left = runCarry;
    const Replay replay = runRecording;
    setScreenFramesDrawn(drawn);
    EXPECT_EQ(runReplay(replay, "Replay"), ReplayEnd::Finished) << replayRefusal();
    setScreenFramesDrawn(true);
    EXPECT_EQ(runCarry.panelWalk, left.panelWalk);
    EXPECT_EQ(runCarry.fizzNext, left.fizzNext);
    EXPECT_EQ(levelRun.carry.panelWalk, (13 + ReplayPanelFrames) % PanelWalkSteps);
  }
}

TEST_F(RunTest, TheZoomFitsTheLongerSideOfTheOccupiedBox) {
  struct Case {
    const char* name;
    int width, height;             // the map
    int left, top, right, bottom;  // occupied corner cells; right < 0: none
    float zoom;
  };
  const Case cases[] = {
      {"full 50 x 37", 50, 37, 0, 0, 49, 36, 1.0f},
      {"20 x 15 box", 50, 37, 5, 5, 24, 19, 2.5f},
      {"10 x 20 box", 50, 37, 3, 2, 12, 21, 600.0f / 336.0f},
      {"empty", 50, 37, 0, 0, -1, -1, 1.0f},
      {"empty single cell", 1, 1, 0, 0, -1, -1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setMap(std::vector<std::string>((size_t)c.height, std::string((size_t)c.width, '.')), 0, 0);
    if (c.right >= 0) {
      cellAt(c.left, c.top) = Wall;
      cellAt(c.right, c.bottom) = Barrel;
    }
    EXPECT_EQ(fitZoom(), c.zoom);
  }
}

// The hand-worked run. The map, spawn (1, 1), fuse 1 s, goal 75 %:
//
//   ################
//   #...2.G........#     x2 at (4, 1), gold at (6, 1)
//   #B##############     a barrel under the spawn cell
//   ################
//
// Frame 1 nothing is held (arming the drop), frame 2 SPACE and RIGHT (the keg drops into (1, 1)
// before any grain falls), then RIGHT alone. Speed in frame f: 0.15 (f - 1) up to the cap of 1.0
// in frame 8, so x = 24 + 0.15 (1 + 2 + ... + (f - 1)) to frame 7 (27.15), then one more a frame.
// The box's right edge x + 4 reaches column 4 (x >= 60) in frame 40 and column 6 (x >= 92) in
// frame 72. The fuse flame lights at (24, 24) in frame 60 and expires in frame B = 60 + T with T
// its timer, 8..12: it blasts the keg (1, 1) and the barrel (1, 2), 50 x 2 each; their 24 debris
// expire 30 frames later, far from the miner and from every other barrel or pickup; 31 frames after
// B the pool is empty and the end count runs to 60 in frame B + 90: both barrels of two destroyed,
// 100 %, won, 400 points, first place.
TEST_F(RunTest, AWholeRunFrameByFrame) {
  writeMapFile(0, {"################", "#...2.G........#", "#B##############", "################"},
               1, 1, 1, 75);
  play([](uint32_t frame) {
    if (frame == 1) holdKeys({});
    if (frame == 2) holdKeys({KeySpace, KeyRight});
    if (frame == 3) holdKeys({KeyRight});
    if (frame == 200) holdKeys({});
    if (frame == 210) holdKeys({KeySpace});
  });
  const std::vector<FrameRecord>& r = records;
  ASSERT_GT(r.size(), 170u);

  EXPECT_EQ(r[1].run.zoom, 800.0f / 256.0f);
  EXPECT_EQ(r[1].run.barrelTotal, 2);
  EXPECT_EQ(r[1].run.playerX, 24.0f);
  EXPECT_TRUE(r[1].run.dropArmed);
  EXPECT_TRUE(r[1].run.carryingKeg);
  EXPECT_EQ(r[1].run.fuseCountdown, 59);
  EXPECT_EQ(r[1].run.powderCountdown, 0);

  EXPECT_FALSE(r[2].run.carryingKeg);
  EXPECT_EQ(r[2].kegCell, Keg);
  EXPECT_EQ(r[2].particles, 0);
  EXPECT_EQ(r[2].run.endCounter, 1);
  EXPECT_NEAR(r[2].run.velocityX, 0.15f, 1e-6f);
  EXPECT_NEAR(r[2].run.playerX, 24.15f, 1e-5f);
  EXPECT_NEAR(r[7].run.playerX, 27.15f, 1e-4f);
  EXPECT_EQ(r[8].run.velocityX, 1.0f);
  EXPECT_NEAR(r[30].run.playerX, 50.15f, 1e-4f);
  EXPECT_EQ(r[30].run.playerY, 24.0f);
  EXPECT_EQ(r[30].run.walkCounter, 3);  // 30 mod 9

  EXPECT_EQ(r[39].run.multiplier, 1);
  EXPECT_EQ(r[40].run.multiplier, 2);
  EXPECT_EQ(framesOf(SoundTimesTwo), std::vector<uint32_t>{40});
  EXPECT_EQ(framesOf(SoundGold), std::vector<uint32_t>{72});

  EXPECT_EQ(r[59].run.endCounter, 58);
  EXPECT_EQ(r[59].run.fuseCountdown, 1);
  EXPECT_EQ(r[60].run.fuseCountdown, 0);
  EXPECT_EQ(r[60].particles, 1);
  EXPECT_EQ(r[60].run.endCounter, 0);

  uint32_t blast = firstFrame([](const FrameRecord& f) { return f.run.barrelsDestroyed > 0; });
  ASSERT_GE(blast, 68u);
  ASSERT_LE(blast, 72u);
  EXPECT_EQ(r[blast].run.barrelsDestroyed, 2);
  EXPECT_EQ(r[blast].particles, 24);
  EXPECT_EQ(r[blast].run.score, blast == 72 ? 400u : 200u);
  EXPECT_EQ(r[blast].kegCell, FloorBoom);
  EXPECT_EQ(framesOf(SoundDrop), std::vector<uint32_t>{2});
  EXPECT_EQ(countSounds(6, 11), 2);
  EXPECT_EQ(r[blast + 1].run.destroyedPercent, 100);
  EXPECT_EQ(r[blast + 29].particles, 24);
  EXPECT_EQ(r[blast + 30].particles, 0);
  EXPECT_EQ(r[blast + 30].run.endCounter, 0);
  EXPECT_EQ(r[blast + 31].run.endCounter, 1);
  EXPECT_EQ(r[blast + 89].run.endCounter, 59);
  EXPECT_EQ(r[blast + 90].run.endCounter, 60);
  EXPECT_EQ(r[blast + 90].run.score, 400u);
  EXPECT_NEAR(r[blast + 90].run.playerX, 27.15f + (float)(blast + 83), 1e-3f);
  EXPECT_FALSE(r[blast + 90].run.playerExploded);

  EXPECT_EQ(framesOf(SoundWin), std::vector<uint32_t>{blast + 90});
  EXPECT_EQ(sounds().size(), 6u);  // drop, x2, gold, two booms, win
  EXPECT_EQ(levelRun.highScorePlace, 0);
  EXPECT_EQ(scoreFile(), scoreBytes({400}));
  // RIGHT was held into the panel, which is no panel key; SPACE in frame 210 leaves.
  EXPECT_EQ(headlessFramesPresented(), 209u);
}

}  // namespace
