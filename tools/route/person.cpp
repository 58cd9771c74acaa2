#include "person.h"

#include <cmath>
#include <vector>

#include "game/run.h"
#include "game/run_record.h"
#include "level/tilemap.h"
#include "route.h"
#include "steer.h"

namespace {

// As close to a point as a person steers before heading for the next one: the same room the
// recorded routes allow, so the two differ only by the person's limits.
constexpr float ReachTolerance = 3.0f;
// A person who has not got to a point in this long has stuck on a wall and given up on the plan.
constexpr int LegFrameLimit = 1500;
// How long the miner must stand still on the screen for a person to see he is stuck.
constexpr int StallFrames = 6;

// The person's own dice: a small generator apart from the game's, so that his errors never
// change what the game draws.
struct Dice {
  uint64_t state;
  explicit Dice(uint32_t seed) : state(0x9E3779B97F4A7C15ull ^ ((uint64_t)seed << 16)) {}
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [-limit, limit], in quarter pixels.
  float error(float limit) {
    const int steps = (int)(limit * 4.0f);
    return (float)((int)(next() % (uint64_t)(2 * steps + 1)) - steps) / 4.0f;
  }
  int upTo(int most) { return (int)(next() % (uint64_t)(most + 1)); }
};

struct Sight {
  float x, y, vx, vy;
};

struct Person {
  int reaction;
  std::vector<Sight> seen;    // what the screen showed after each frame (index 0: the start)
  std::vector<uint8_t> keys;  // what he held in each frame (index 0: the first run frame)
  float targetX = 0, targetY = 0;
  int frame = 0;
  bool over = false;
  int deathFrame = 0;
  float deathX = 0, deathY = 0;
  int maxFrames;

  Person(int reactionFrames, int limit) : reaction(reactionFrames), maxFrames(limit) {
    record();
    targetX = levelRun.playerX;
    targetY = levelRun.playerY;
  }

  void record() {
    seen.push_back({levelRun.playerX, levelRun.playerY, levelRun.velocityX, levelRun.velocityY});
  }

  // Where he believes the miner is: the sight of reaction frames ago, carried on by the keys he
  // has held since as if nothing stood in the way.
  Sight reckoned() const {
    const int from = frame > reaction ? frame - reaction : 0;
    Sight s = seen[(size_t)from];
    for (int f = from; f < frame; ++f) {
      const uint8_t k = keys[(size_t)f];
      stepAxis(s.x, s.vx, (k & HoldRight ? 1 : 0) - (k & HoldLeft ? 1 : 0));
      stepAxis(s.y, s.vy, (k & HoldDown ? 1 : 0) - (k & HoldUp ? 1 : 0));
    }
    return s;
  }

  uint8_t steering() const {
    const Sight s = reckoned();
    uint8_t k = 0;
    const int h = steerAxis(s.x, s.vx, targetX);
    const int v = steerAxis(s.y, s.vy, targetY);
    if (h < 0) k |= HoldLeft;
    if (h > 0) k |= HoldRight;
    if (v < 0) k |= HoldUp;
    if (v > 0) k |= HoldDown;
    return k;
  }

  // The miner has stood still on the screen for a while.
  bool seenStuck() const {
    const int from = frame > reaction ? frame - reaction : 0;
    if (from < StallFrames) return false;
    const Sight& before = seen[(size_t)(from - StallFrames)];
    const Sight& last = seen[(size_t)from];
    return last.x == before.x && last.y == before.y;
  }

  bool near(float room) const {
    const Sight& last = seen[(size_t)(frame > reaction ? frame - reaction : 0)];
    return std::fabs(last.x - targetX) <= room && std::fabs(last.y - targetY) <= room;
  }

  bool believesReached() const {
    const Sight s = reckoned();
    if (std::fabs(s.x - targetX) <= ReachTolerance && std::fabs(s.y - targetY) <= ReachTolerance) {
      return true;
    }
    // Pressed against a wall beside the point he aimed at: he sees the miner has stopped there
    // and goes on, as a person would, rather than pushing into the wall.
    return seenStuck() && near(AimError + ReachTolerance);
  }

  // One frame of the real run with these keys; false once the run is over.
  bool step(uint8_t k) {
    if (over) return false;
    holdKeys(k);
    keys.push_back(k);
    stepRun();
    ++frame;
    record();
    if (levelRun.playerExploded && deathFrame == 0) {
      deathFrame = frame;
      deathX = levelRun.playerX;
      deathY = levelRun.playerY;
    }
    if (levelRun.endCounter >= RunEndFrames || frame >= maxFrames) over = true;
    return !over;
  }

  // Walks to the point he aims at, (x, y) off by his error. Caught on a corner on the way, he
  // sees it and takes more care: from then on he aims at the point itself.
  void walkTo(float x, float y, float errorX, float errorY) {
    targetX = x + errorX;
    targetY = y + errorY;
    for (int n = 0; n < LegFrameLimit && !over; ++n) {
      if (believesReached()) return;
      if (seenStuck() && (targetX != x || targetY != y)) {
        targetX = x;
        targetY = y;
      }
      step(steering());
    }
  }

  void drop(int late) {
    for (int n = 0; n < late && !over; ++n) step(steering());
    // A drop key acts only after every drop key was up for a frame; he keeps pressing until the
    // keg is down, as a person would.
    for (int n = 0; n < 30 && !over && levelRun.carryingKeg; ++n) {
      step(levelRun.dropArmed ? (uint8_t)(steering() | HoldDrop) : steering());
    }
  }
};

}  // namespace

PersonOutcome playAsPerson(const Plan& plan, uint32_t clock, int reactionFrames, int maxFrames) {
  PersonOutcome outcome;
  startRun(plan.level, clock);
  outcome.goal = tileMap.goalPercent;
  Dice dice(clock);
  Person person(reactionFrames, maxFrames);
  // The first run frame: the choose key that started the run is still held.
  person.step(HoldDrop);
  for (const PlanStep& step : plan.steps) {
    if (person.over) break;
    switch (step.kind) {
      case PlanStepKind::Go: {
        const float ex = dice.error(AimError), ey = dice.error(AimError);
        person.walkTo(step.x, step.y, ex, ey);
        break;
      }
      case PlanStepKind::Drop:
        person.drop(dice.upTo(DropLateFrames));
        break;
      case PlanStepKind::Wait:
        for (int n = 0; n < step.frames && !person.over; ++n) person.step(person.steering());
        break;
      case PlanStepKind::Shot:
        break;
    }
  }
  while (person.step(0)) {
  }
  const LevelRun& run = levelRun;
  outcome.ended = run.endCounter >= RunEndFrames;
  outcome.endFrame = person.frame;
  outcome.exploded = run.playerExploded;
  outcome.deathFrame = person.deathFrame;
  outcome.deathX = person.deathX;
  outcome.deathY = person.deathY;
  outcome.percent = run.destroyedPercent;
  outcome.score = run.score;
  outcome.won = outcome.ended && !outcome.exploded && outcome.percent >= outcome.goal;
  teardownRun();
  return outcome;
}
