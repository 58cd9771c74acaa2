// The route tool's own pieces: the plan format, the steering that stops the miner on a point, the
// walk of a plan on a real map, and the script that plays it from the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/scratch_folder.h"
#include "game/run_record.h"
#include "level/tilemap.h"
#include "person.h"
#include "plan.h"
#include "replay.h"
#include "route.h"
#include "script_writer.h"
#include "steer.h"

namespace fs = std::filesystem;

TEST(Plan, ReadsDirectivesInCellsAndQuarters) {
  Plan plan;
  std::string error;
  ASSERT_TRUE(parsePlan("level 3  # a comment\nclock 77\ngo 2 3.25\ndrop 2 3\nwait 5\nshot a.png\n",
                        plan, error))
      << error;
  EXPECT_EQ(plan.level, 3);
  EXPECT_EQ(plan.clock, 77u);
  ASSERT_EQ(plan.steps.size(), 4u);
  EXPECT_EQ(plan.steps[0].kind, PlanStepKind::Go);
  EXPECT_EQ(plan.steps[0].x, 40.0f);  // the centre of column 2
  EXPECT_EQ(plan.steps[0].y, 60.0f);  // a quarter cell below the centre of row 3
  EXPECT_TRUE(plan.steps[1].atCell);
  EXPECT_EQ(plan.steps[1].column, 2);
  EXPECT_EQ(plan.steps[2].frames, 5);
  EXPECT_EQ(plan.steps[3].name, "a.png");
}

TEST(Plan, RefusesMalformedLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"go 1 1\n", "1:"},                   // no level first
      {"level 1\nlevel 2\n", "2:"},         // a second level
      {"level 1\ngo 1\n", "2:"},            // a missing coordinate
      {"level 1\ngo 1.3 2\n", "2:"},        // not a quarter
      {"level 1\nwait 0\n", "2:"},          // no frames
      {"level 1\n\nshot a/b.png\n", "3:"},  // a path, not a name
      {"level 1\ndrop 4\n", "2:"},
      {"level 1\njump 2\n", "2:"},
      {"# nothing\n", "0:"},
  };
  for (const auto& c : cases) {
    Plan plan;
    std::string error;
    EXPECT_FALSE(parsePlan(c.text, plan, error)) << c.text;
    EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " gave " << error;
  }
}

TEST(Steer, StopsOnThePointWithoutOvershootingFromAnyStart) {
  const struct {
    float position, velocity, target;
  } cases[] = {{0, 0, 100}, {0, 0, -37.5f}, {50, 1, 20}, {50, -1, 80}, {0, 1, 1}, {3, 0, 3.2f}};
  for (const auto& c : cases) {
    float p = c.position, v = c.velocity;
    float worst = 0;  // the farthest he ever gets past the point, once heading for it
    for (int frame = 0; frame < 400; ++frame) {
      const float before = c.target - p;
      stepAxis(p, v, steerAxis(p, v, c.target));
      if ((c.target - p) * before < 0) worst = std::fmax(worst, std::fabs(c.target - p));
    }
    EXPECT_NEAR(p, c.target, 0.5f) << c.position << " " << c.velocity << " " << c.target;
    EXPECT_EQ(v, 0.0f);
    if (c.velocity == 0) {
      EXPECT_LE(worst, 0.5f);
    }
  }
}

class RouteOnMap : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = makeScratchFolder("route_test");
    fs::create_directories(folder / "maps");
    useDataFolder(folder.string());
    // A room with a wall across its middle, open at the east end; barrels in the far corner.
    resetMap();
    for (int c = 0; c < 50; ++c) cellAt(c, 0) = cellAt(c, 36) = Wall;
    for (int r = 0; r < 37; ++r) cellAt(0, r) = cellAt(49, r) = Wall;
    for (int c = 0; c < 40; ++c) cellAt(c, 18) = Wall;
    for (int c = 5; c < 10; ++c) cellAt(c, 30) = Barrel;
    tileMap.spawnCol = 5;
    tileMap.spawnRow = 10;
    tileMap.fuseSeconds = 20;
    tileMap.goalPercent = 50;
    saveMap(7);
    freeMap();
  }
  void TearDown() override { fs::remove_all(folder); }

  Route walk(const std::string& text, std::string& error) {
    Plan plan;
    EXPECT_TRUE(parsePlan(text, plan, error)) << error;
    Route route;
    ok = routePlan(plan, route, error);
    return route;
  }

  fs::path folder;
  bool ok = false;
};

TEST_F(RouteOnMap, WalksRoundTheWallDropsWhereToldAndTheReplayWins) {
  std::string error;
  const Route route =
      walk("level 7\ngo 44 10\ngo 44 29\ngo 7 29\ndrop 7 29\ngo 30 25\nwait 10\n", error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(route.kegColumn, 7);
  EXPECT_EQ(route.kegRow, 29);
  EXPECT_EQ(route.keys.front(), HoldDrop);  // the frame of the menu's choice
  EXPECT_NEAR(route.x.back(), 16 * 30 + 8, 3.0f);
  EXPECT_NEAR(route.y.back(), 16 * 25 + 8, 3.0f);

  // The same keys carry him the same way whatever the clock; the fire differs.
  const Outcome first = replayRoute(route, 1234, 20000);
  const Outcome again = replayRoute(route, 1234, 20000);
  EXPECT_TRUE(first.won) << describeOutcome(first);
  EXPECT_EQ(first.divergedFrame, 0);
  EXPECT_EQ(first.score, again.score);
  EXPECT_EQ(first.endFrame, again.endFrame);
}

TEST_F(RouteOnMap, ReportsAPointItCannotReachAndAKegInTheWrongCell) {
  std::string error;
  walk("level 7\ngo 5 20\n", error);  // straight through the wall
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("line 2: the miner gets stuck"), std::string::npos) << error;
  walk("level 7\ngo 6 10\ndrop 9 9\n", error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("line 3: the keg lands in cell (6, 10)"), std::string::npos) << error;
}

TEST_F(RouteOnMap, ScriptChoosesTheRowWithTheClockAndPlaysToTheEnd) {
  std::string error;
  Route route = walk("level 7\ngo 8 10\ndrop\ngo 20 10\n", error);
  ASSERT_TRUE(ok) << error;
  const auto countLines = [](const std::string& text, const std::string& line) {
    std::istringstream in(text);
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
  };
  const struct {
    int level;
    const char* key;
    int presses;
  } rows[] = {{7, "hold 1 UP", 5}, {3, "hold 1 DOWN", 3}, {0, "hold 1 DOWN", 0}};
  for (const auto& row : rows) {
    route.level = row.level;
    ScriptRequest request;
    request.route = &route;
    request.clock = 4321;
    request.endFrame = (int)route.keys.size() + 40;
    const std::string script = writeScript(request);
    EXPECT_EQ(countLines(script, row.key), row.presses) << script;
    // The clock is set just before the choice, and the choice is the run's first frame.
    EXPECT_NE(script.find("clock 4321\nhold 1 RETURN\n"), std::string::npos) << script;
    // Every run frame up to one past the end is held, counted from the choice.
    std::istringstream in(script.substr(script.find("clock 4321")));
    int frames = 0;
    for (std::string word; in >> word;) {
      if (word == "hold") {
        int n = 0;
        in >> n;
        frames += n;
      }
    }
    EXPECT_EQ(frames, request.endFrame + 1);
  }
}

TEST_F(RouteOnMap, APersonPlaysThePlanTheSameWayForTheSameClockAndWinsWithRoomToSpare) {
  Plan plan;
  std::string error;
  ASSERT_TRUE(
      parsePlan("level 7\ngo 44 10\ngo 44 29\ngo 7 29\ndrop\ngo 30 25\nwait 10\n", plan, error))
      << error;
  for (const int reaction : {0, 10, 15}) {
    for (const uint32_t clock : {1u, 5000u, 123457u}) {
      const PersonOutcome first = playAsPerson(plan, clock, reaction, 20000);
      const PersonOutcome again = playAsPerson(plan, clock, reaction, 20000);
      EXPECT_TRUE(first.won) << reaction << " " << clock;
      EXPECT_EQ(first.score, again.score);
      EXPECT_EQ(first.endFrame, again.endFrame);
    }
  }
  // His errors come from the clock: another clock, another run.
  EXPECT_NE(playAsPerson(plan, 1, 10, 20000).endFrame, playAsPerson(plan, 2, 10, 20000).endFrame);
}

TEST_F(RouteOnMap, CheapRoutesWalkStraightFindTheNearestBarrelsAndTurnBack) {
  EXPECT_EQ(straightWalkLength(7, 0), StraightWalkCells);  // east: the room is wider
  EXPECT_EQ(straightWalkLength(7, 3), 9);                  // north: up to the wall in row 0
  EXPECT_EQ(straightWalkLength(7, 2), 7);                  // south: up to the wall in row 18
  Route route;
  std::string error;
  ASSERT_TRUE(routeStraightDrop(7, 3, 4, route, error)) << error;
  EXPECT_EQ(route.kegColumn, 5);
  EXPECT_EQ(route.kegRow, 6);

  // Round the east end of the wall to the cell beside the barrels nearest the spawn by walking.
  ASSERT_TRUE(routeNearestGroup(7, route, error)) << error;
  EXPECT_EQ(route.kegColumn, 10);
  EXPECT_GE(route.kegRow, 29);
  EXPECT_LE(route.kegRow, 31);

  Plan plan;
  ASSERT_TRUE(parsePlan("level 7\ngo 44 10\ngo 44 29\ngo 11 29\ndrop\n", plan, error)) << error;
  EXPECT_EQ(turnBackPoints(plan), 2);
  ASSERT_TRUE(routeTurnBack(plan, 2, route, error)) << error;
  EXPECT_EQ(route.kegColumn, 44);
  EXPECT_EQ(route.kegRow, 29);
  // Back past the first point to where he started.
  EXPECT_NEAR(route.x.back(), 16 * 5 + 8, 3.0f);
  EXPECT_NEAR(route.y.back(), 16 * 10 + 8, 3.0f);
}
