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
  Route& route;
  float targetX = 0, targetY = 0;

  explicit Walker(Route& r) : route(r) {
    targetX = levelRun.playerX;
    targetY = levelRun.playerY;
  }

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

  void frame(uint8_t keys) {
    holdKeys(keys);
    updatePlayer(keyboardRunKeys());
    route.keys.push_back(keys);
    route.x.push_back(levelRun.playerX);
    route.y.push_back(levelRun.playerY);
  }

  bool reached() const {
    return std::fabs(levelRun.playerX - targetX) <= ReachTolerance &&
           std::fabs(levelRun.playerY - targetY) <= ReachTolerance;
  }

  bool walkTo(float x, float y, int line, std::string& error) {
    targetX = x;
    targetY = y;
    for (int n = 0; n < LegFrameLimit; ++n) {
      if (reached()) return true;
      frame(steering());
    }
    if (reached()) return true;
    error = lineError(line, "the miner gets stuck at " + where(levelRun.playerX, levelRun.playerY) +
                                " on his way to " + where(x, y));
    return false;
  }

  bool drop(int line, std::string& error) {
    if (!levelRun.carryingKeg) {
      error = lineError(line, "the keg is already down");
      return false;
    }
    // A drop key acts only after every drop key was up for a frame.
    if (!levelRun.dropArmed) frame(steering());
    const int column = (int)(levelRun.playerX / float(CellSize));
    const int row = (int)(levelRun.playerY / float(CellSize));
    frame(steering() | HoldDrop);
    if (levelRun.carryingKeg) {
      error = lineError(line, "the keg did not drop");
      return false;
    }
    route.dropFrame = (int)route.keys.size();
    route.kegColumn = column;
    route.kegRow = row;
    return true;
  }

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

void startRun(int level, uint32_t clock) {
  headlessReleaseAll();
  seedRandom(clock);
  levelRun.levelSlot = (uint8_t)level;
  setupRun();
}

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
        route.shots.emplace_back(route.keys.size(), step.name);
        break;
    }
    if (!ok) break;
  }
  teardownRun();
  return ok;
}

bool routeLazy(int level, Route& route, std::string& error) {
  route = Route();
  route.level = level;
  startRun(level, 1000);
  const int width = tileMap.width, height = tileMap.height;
  const int spawnColumn = tileMap.spawnCol, spawnRow = tileMap.spawnRow;
  if (spawnColumn >= width || spawnRow >= height) {
    teardownRun();
    error = "the spawn cell lies outside the map";
    return false;
  }
  // The walk away: the reachable cell farthest from the spawn, and the way there.
  std::vector<int> distance(width * height, -1), from(width * height, -1);
  std::queue<int> open;
  const int start = spawnRow * width + spawnColumn;
  distance[start] = 0;
  open.push(start);
  int farthest = start;
  while (!open.empty()) {
    const int cell = open.front();
    open.pop();
    if (distance[cell] > distance[farthest]) farthest = cell;
    const int c = cell % width, r = cell / width;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nc = c + s[0], nr = r + s[1];
      if (nc < 0 || nr < 0 || nc >= width || nr >= height) continue;
      const int next = nr * width + nc;
      if (distance[next] >= 0 || !isPassable((int16_t)nc, (int16_t)nr)) continue;
      distance[next] = distance[cell] + 1;
      from[next] = cell;
      open.push(next);
    }
  }
  std::vector<int> way;
  for (int cell = farthest; cell != start; cell = from[cell]) way.insert(way.begin(), cell);

  Walker walker(route);
  chooseFrame(walker);
  bool ok = walker.drop(0, error);
  // Only the corners of the way need aiming at; straight stretches between them are open.
  for (size_t i = 0; ok && i < way.size(); ++i) {
    const bool corner = i + 1 == way.size() ||
                        (way[i + 1] - way[i]) != (i == 0 ? way[0] - start : way[i] - way[i - 1]);
    if (!corner) continue;
    ok = walker.walkTo(cellCentre(way[i] % width), cellCentre(way[i] / width), 0, error);
  }
  teardownRun();
  return ok;
}
