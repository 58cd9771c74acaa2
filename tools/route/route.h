// Routes: the keys of every frame of a run, made by walking the real miner (the game's own
// updatePlayer on the headless backend) through a plan, or through the lazy strategy. The miner's
// motion draws nothing from the random generator, so the keys reach the same places whatever the
// clock was at the menu; only the fire and the debris differ from one clock to the next.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plan.h"

// The keys of one frame, as bits.
enum FrameKeyBit : uint8_t {
  HoldLeft = 1,
  HoldRight = 2,
  HoldUp = 4,
  HoldDown = 8,
  HoldDrop = 16,  // RETURN: one of the drop keys, and the menu's choose key
};

struct Route {
  int level = 0;
  std::vector<uint8_t> keys;  // keys[i] is held in run frame i + 1; frame 1 is the menu's choice
  std::vector<float> x, y;    // the miner's position after each routed frame
  std::vector<std::pair<size_t, std::string>> shots;  // after this many run frames, a screenshot
  int dropFrame = 0;  // the run frame whose update dropped the keg; 0 when he never does
  int kegColumn = -1, kegRow = -1;
};

// The folder the game reads its files from (and writes its score files into).
void useDataFolder(const std::string& folder);
// Sets up a run of the level as the menu does when the clock reads clock at the choice.
void startRun(int level, uint32_t clock);
// Puts exactly these keys down for the next step.
void holdKeys(uint8_t keys);

// Walks the plan. False with "line N: reason" when a point cannot be reached, the keg cannot be
// dropped, or it lands in another cell than the plan insists on.
bool routePlan(const Plan& plan, Route& route, std::string& error);
// The lazy strategy: drop the keg at the spawn cell as soon as a drop key can act, then walk as
// far away as the mine allows (the reachable cell farthest from the spawn by walking).
bool routeLazy(int level, Route& route, std::string& error);

// The cheap strategies: what a player tries before he has learnt a level.
// How many cells he can walk straight from the spawn in a direction (0 east, 1 west, 2 south,
// 3 north), up to StraightWalkCells: a few seconds of walking.
constexpr int StraightWalkCells = 12;
int straightWalkLength(int level, int direction);
// Straight that many cells from the spawn, the keg down, then away as the lazy strategy goes.
bool routeStraightDrop(int level, int direction, int cells, Route& route, std::string& error);
// By the shortest way to the nearest cell beside a barrel, the keg down, then away.
bool routeNearestGroup(int level, Route& route, std::string& error);
// How many of a plan's points come before its own drop point.
int turnBackPoints(const Plan& plan);
// The plan's way as far as its first points, the keg down there, and back the way he came to
// the spawn.
bool routeTurnBack(const Plan& plan, int points, Route& route, std::string& error);
