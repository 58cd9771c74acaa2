/*
 * Turns plans and simple strategies into routes by driving the real miner one frame at a time and
 * recording the keys held and the place reached. Each builder clears the Route, calls startRun,
 * makes a Walker, plays the choosing frame, walks and drops, and ends in teardownRun whether it
 * succeeded or not. Walker steers toward a point with steerAxis, while Walks searches the tile map
 * for cell paths to feed it. Both read the globals levelRun and tileMap, so a run must be set up
 * first. After a failure the route keeps the frames made so far.
 */
#include "route.h"

#include <cmath>
#include <cstdio>
#include <queue>

#include "core/input.h"
#include "core/random.h"
#include "game/player.h"
#include "game/run.h"
#include "game/run_keys.h"
#include "game/run_record.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "level/tile_code.h"
#include "level/tilemap.h"
#include "steer.h"

namespace {

// A point counts as reached within this many pixels on each axis: close enough to turn into a
// one-cell corridor (the box has 4 px of room either side), so he can round corners without a
// full stop.
constexpr float ReachTolerance = 3.0f;
// No leg of a plan takes this long; a miner who has not arrived by then is stuck on a wall.
constexpr int LegFrameLimit = 3000;

std::string lineError(int line, const std::string& reason) {
  return "line " + std::to_string(line) + ": " + reason;
}

std::string where(float x, float y) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f), cell (%d, %d)", x, y, (int)(x / float(CellSize)),
                (int)(y / float(CellSize)));
  return text;
}

// Walks the route frame by frame on the real miner.
struct Walker {
  // Borrowed from the caller, so the Route must outlive the Walker.
  Route& route;
  float targetX = 0, targetY = 0;

  // The first target is where he stands, so steering before the first walkTo keeps him there. This
  // needs levelRun already set up by startRun.
  explicit Walker(Route& r) : route(r) {
    targetX = levelRun.playerX;
    targetY = levelRun.playerY;
  }

  // Each axis is steered on its own, so he may move diagonally. Walls are not considered; the
  // points must be chosen so that the way between them is open.
  uint8_t steering() const {
    const LevelRun& run = levelRun;
    uint8_t keys = 0;
    const int h = steerAxis(run.playerX, run.velocityX, targetX);
    const int v = steerAxis(run.playerY, run.velocityY, targetY);
    if (h < 0) keys |= HoldLeft;
    if (h > 0) keys |= HoldRight;
    if (v < 0) keys |= HoldUp;
    if (v > 0) keys |= HoldDown;
    return keys;
  }

  // Only the miner is updated, not the whole run as stepRun does in a replay. The three lists grow
  // together, so index i always describes frame i + 1.
  void frame(uint8_t keys) {
    holdKeys(keys);
    updatePlayer(keyboardRunKeys());
    route.keys.push_back(keys);
    route.x.push_back(levelRun.playerX);
    route.y.push_back(levelRun.playerY);
  }

  // Speed is not tested: he may pass the point still moving and take that momentum into the next
  // leg.
  bool reached() const {
    return std::fabs(levelRun.playerX - targetX) <= ReachTolerance &&
           std::fabs(levelRun.playerY - targetY) <= ReachTolerance;
  }

  bool walkTo(float x, float y, int line, std::string& error) {
    targetX = x;
    targetY = y;
    // Testing before each step makes a leg to a point already reached cost no frame; the test
    // after the loop catches arrival in the very last one.
    for (int n = 0; n < LegFrameLimit; ++n) {
      if (reached()) return true;
      frame(steering());
    }
    if (reached()) return true;
    error = lineError(line, "the miner gets stuck at " + where(levelRun.playerX, levelRun.playerY) +
                                " on his way to " + where(x, y));
    return false;
  }

  // Straight after chooseFrame RETURN still counts as held, so a frame without it may have to be
  // recorded before the drop. That is why a drop can add two frames to the route.
  bool drop(int line, std::string& error) {
    if (!levelRun.carryingKeg) {
      error = lineError(line, "the keg is already down");
      return false;
    }
    // A drop key acts only after every drop key was up for a frame.
    if (!levelRun.dropArmed) frame(steering());
    // Read before the frame that drops, because that frame also steers him and could carry him
    // over a cell border.
    const int column = (int)(levelRun.playerX / float(CellSize));
    const int row = (int)(levelRun.playerY / float(CellSize));
    frame(steering() | HoldDrop);
    if (levelRun.carryingKeg) {
      error = lineError(line, "the keg did not drop");
      return false;
    }
    // The size after the push is the frame's number counted from 1: with 57 frames recorded, the
    // drop is frame 57, stored at keys[56].
    route.dropFrame = (int)route.keys.size();
    route.kegColumn = column;
    route.kegRow = row;
    return true;
  }

  // Keeps steering at the last target, so he brakes and settles there instead of drifting on.
  void wait(int frames) {
    for (int n = 0; n < frames; ++n) frame(steering());
  }
};

// The first run frame: the choose key that started the run is still held.
void chooseFrame(Walker& walker) {
  walker.frame(HoldDrop);
}

float cellCentre(int index) {
  return (float)(CellSize * index + CellCentre);
}

}  // namespace

void useDataFolder(const std::string& folder) {
  kitUseHeadless();
  setProgramFolder(folder);
}

// Seeding comes before setupRun, so whatever the setup draws follows from the clock. Keys left
// down by an earlier run are let go first.
void startRun(int level, uint32_t clock) {
  headlessReleaseAll();
  seedRandom(clock);
  levelRun.levelSlot = (uint8_t)level;
  setupRun();
}

// Releasing everything first lifts keys of the previous frame that are missing from this mask. A
// mask of 9 then holds LEFT and DOWN and nothing else.
void holdKeys(uint8_t keys) {
  headlessReleaseAll();
  const struct {
    uint8_t bit;
    int32_t key;
  } table[] = {{HoldLeft, KeyLeft},
               {HoldRight, KeyRight},
               {HoldUp, KeyUp},
               {HoldDown, KeyDown},
               {HoldDrop, KeyReturn}};
  for (const auto& entry : table) {
    if (keys & entry.bit) headlessSetKey(virtualKeyOf(entry.key), true);
  }
}

bool routePlan(const Plan& plan, Route& route, std::string& error) {
  route = Route();
  route.level = plan.level;
  startRun(plan.level, plan.clock);
  Walker walker(route);
  chooseFrame(walker);
  bool ok = true;
  for (const PlanStep& step : plan.steps) {
    switch (step.kind) {
      case PlanStepKind::Go:
        ok = walker.walkTo(step.x, step.y, step.line, error);
        break;
      case PlanStepKind::Drop:
        ok = walker.drop(step.line, error);
        // A drop that worked still fails the plan if the plan named a cell and the keg is in
        // another one.
        if (ok && step.atCell && (route.kegColumn != step.column || route.kegRow != step.row)) {
          error = lineError(step.line, "the keg lands in cell (" + std::to_string(route.kegColumn) +
                                           ", " + std::to_string(route.kegRow) + "), not (" +
                                           std::to_string(step.column) + ", " +
                                           std::to_string(step.row) + ")");
          ok = false;
        }
        break;
      case PlanStepKind::Wait:
        walker.wait(step.frames);
        break;
      case PlanStepKind::Shot:
        // Takes no frame of its own; it notes how many frames come before the picture.
        route.shots.emplace_back(route.keys.size(), step.name);
        break;
    }
    // The breaks above leave only the switch; this one stops the plan at its first failed step,
    // keeping that step's error.
    if (!ok) break;
  }
  teardownRun();
  return ok;
}

namespace {

// The shortest walks from a cell to every cell the miner can reach, by whole cells.
struct Walks {
  // Cells are numbered row * width + column: in a map 40 wide, column 5 of row 3 is cell 125.
  int width = 0, height = 0, start = 0;
  int farthestCell = 0;  // the first of the farthest cells in the order the search found them
  // A distance of -1 marks a cell not reached. from holds the cell before it on a shortest way,
  // and stays -1 for the start.
  std::vector<int> distance, from;

  // A breadth-first search, so the first distance a cell gets is its shortest. The start is used
  // as an index unchecked and must lie inside the map.
  Walks(int column, int row) : width(tileMap.width), height(tileMap.height) {
    distance.assign((size_t)(width * height), -1);
    from.assign((size_t)(width * height), -1);
    start = row * width + column;
    std::queue<int> open;
    distance[(size_t)start] = 0;
    open.push(start);
    farthestCell = start;
    while (!open.empty()) {
      const int cell = open.front();
      open.pop();
      if (distance[(size_t)cell] > distance[(size_t)farthestCell]) farthestCell = cell;
      const int c = cell % width, r = cell / width;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        const int nc = c + s[0], nr = r + s[1];
        // Must come before the cell number is formed, or column -1 would pass for the last cell of
        // the row above.
        if (nc < 0 || nr < 0 || nc >= width || nr >= height) continue;
        const int next = nr * width + nc;
        // Cells get their distance when queued, not when taken out, so none enters the queue
        // twice.
        if (distance[(size_t)next] >= 0 || !isPassable((int16_t)nc, (int16_t)nr)) continue;
        distance[(size_t)next] = distance[(size_t)cell] + 1;
        from[(size_t)next] = cell;
        open.push(next);
      }
    }
  }

  // The first reachable cell, nearest first, that the test accepts; -1 when none does.
  template <typename Test>
  int nearest(Test test) const {
    // Cells are tried in number order and only a strictly shorter distance replaces the best, so a
    // tie goes to the upper, then the left one.
    int best = -1;
    for (int cell = 0; cell < width * height; ++cell) {
      if (distance[(size_t)cell] < 0 || !test(cell % width, cell / width)) continue;
      if (best < 0 || distance[(size_t)cell] < distance[(size_t)best]) best = cell;
    }
    return best;
  }

  int farthest() const { return farthestCell; }

  // The cells of the way from the start to the cell, the start left out.
  std::vector<int> wayTo(int cell) const {
    // Follows from back to the start, putting each cell in front. The start itself gives an empty
    // way; other cells passed in should have been reached.
    std::vector<int> way;
    for (; cell != start && cell >= 0; cell = from[(size_t)cell]) way.insert(way.begin(), cell);
    return way;
  }

  // Walks the way; only its corners need aiming at, the straight stretches between them are open.
  bool walk(Walker& walker, const std::vector<int>& way, std::string& error) const {
    for (size_t i = 0; i < way.size(); ++i) {
      const int before = i == 0 ? start : way[i - 1];
      // Equal differences mean the same direction. With width 40, start 80 and way 81, 82, 122,
      // the differences are 1, 1, 40, so 82 is a corner and 81 is not; the last cell always
      // counts.
      const bool corner = i + 1 == way.size() || way[i + 1] - way[i] != way[i] - before;
      if (!corner) continue;
      if (!walker.walkTo(cellCentre(way[i] % width), cellCentre(way[i] / width), 0, error)) {
        return false;
      }
    }
    return true;
  }
};

bool spawnInside(std::string& error) {
  if (tileMap.spawnCol < tileMap.width && tileMap.spawnRow < tileMap.height) return true;
  error = "the spawn cell lies outside the map";
  return false;
}

// After the drop: away to the reachable cell farthest from where the keg lies.
bool walkAway(Walker& walker, std::string& error) {
  // A fresh search from where he stands after the drop. If no other cell can be reached, the way
  // is empty and the walk succeeds at once.
  const Walks away((int)(levelRun.playerX / float(CellSize)),
                   (int)(levelRun.playerY / float(CellSize)));
  return away.walk(walker, away.wayTo(away.farthest()), error);
}

// Looks at the cell itself and its eight neighbours, diagonals included, and skips those off the
// map.
bool barrelBeside(int column, int row) {
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int c = column + dc, r = row + dr;
      if (c >= 0 && r >= 0 && c < tileMap.width && r < tileMap.height && cellAt(c, r) == Barrel) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool routeLazy(int level, Route& route, std::string& error) {
  route = Route();
  route.level = level;
  startRun(level, 1000);
  bool ok = spawnInside(error);
  if (ok) {
    Walker walker(route);
    chooseFrame(walker);
    // The && chain stops at the first failure, so error keeps that reason.
    ok = walker.drop(0, error) && walkAway(walker, error);
  }
  teardownRun();
  return ok;
}

// Counts on the tile map without moving the miner. A blocked first cell or a spawn outside the map
// gives 0.
int straightWalkLength(int level, int direction) {
  startRun(level, 1000);
  int cells = 0;
  if (tileMap.spawnCol < tileMap.width && tileMap.spawnRow < tileMap.height) {
    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
    int c = tileMap.spawnCol, r = tileMap.spawnRow;
    while (cells < StraightWalkCells) {
      // The mask keeps the index within the four directions: 5 acts as 1.
      c += dc[direction & 3];
      r += dr[direction & 3];
      if (c < 0 || r < 0 || c >= tileMap.width || r >= tileMap.height ||
          !isPassable((int16_t)c, (int16_t)r)) {
        break;
      }
      ++cells;
    }
  }
  teardownRun();
  return cells;
}

bool routeStraightDrop(int level, int direction, int cells, Route& route, std::string& error) {
  route = Route();
  route.level = level;
  startRun(level, 1000);
  bool ok = spawnInside(error);
  if (ok) {
    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
    Walker walker(route);
    chooseFrame(walker);
    // cells is not checked against the map here; a blocked way shows up as walkTo getting stuck.
    // With 0 he aims at the centre of the spawn cell.
    ok = walker.walkTo(cellCentre(tileMap.spawnCol + dc[direction & 3] * cells),
                       cellCentre(tileMap.spawnRow + dr[direction & 3] * cells), 0, error) &&
         walker.drop(0, error) && walkAway(walker, error);
  }
  teardownRun();
  return ok;
}

bool routeNearestGroup(int level, Route& route, std::string& error) {
  route = Route();
  route.level = level;
  startRun(level, 1000);
  bool ok = spawnInside(error);
  if (ok) {
    const Walks walks(tileMap.spawnCol, tileMap.spawnRow);
    // The spawn cell may itself qualify; the way is then empty and he drops the keg there.
    const int cell = walks.nearest(barrelBeside);
    if (cell < 0) {
      error = "no barrel stands beside a cell he can reach";
      ok = false;
    } else {
      Walker walker(route);
      chooseFrame(walker);
      ok = walks.walk(walker, walks.wayTo(cell), error) && walker.drop(0, error) &&
           walkAway(walker, error);
    }
  }
  teardownRun();
  return ok;
}

// Three Go steps before the drop give 2. Without a Drop step, all Go steps are counted before the
// one is taken off.
int turnBackPoints(const Plan& plan) {
  int points = 0;
  for (const PlanStep& step : plan.steps) {
    if (step.kind == PlanStepKind::Drop) break;
    if (step.kind == PlanStepKind::Go) ++points;
  }
  // The last point before the drop is where the plan itself drops the keg.
  return points > 0 ? points - 1 : 0;
}

bool routeTurnBack(const Plan& plan, int points, Route& route, std::string& error) {
  route = Route();
  route.level = plan.level;
  startRun(plan.level, plan.clock);
  Walker walker(route);
  const float spawnX = levelRun.playerX, spawnY = levelRun.playerY;
  chooseFrame(walker);
  // Points into plan.steps, which stays unchanged throughout. Wait and Shot steps are left out,
  // and points of 0 leaves this empty, so the keg goes down at the spawn.
  std::vector<const PlanStep*> way;
  for (const PlanStep& step : plan.steps) {
    if ((int)way.size() == points || step.kind == PlanStepKind::Drop) break;
    if (step.kind == PlanStepKind::Go) way.push_back(&step);
  }
  bool ok = true;
  for (const PlanStep* step : way) {
    ok = ok && walker.walkTo(step->x, step->y, step->line, error);
  }
  ok = ok && walker.drop(0, error);
  // Starts at the point before the last, since he already stands at the last. With three points it
  // visits way[1], then way[0]; with one or none the loop is skipped.
  for (size_t i = way.size(); ok && i-- > 1;) {
    ok = walker.walkTo(way[i - 1]->x, way[i - 1]->y, way[i - 1]->line, error);
  }
  ok = ok && walker.walkTo(spawnX, spawnY, 0, error);
  teardownRun();
  return ok;
}
