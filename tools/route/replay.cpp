/*
 * Plays a route's keys through the real game step and condenses the run into an Outcome.
 * TrailIndex is built from the planned positions before the first step; during the run it turns
 * live flames into how far along his trail the fire has come. After each step replayRoute reads
 * the globals levelRun and tileMap, and it copies the results out before teardownRun.
 * describeOutcome works from the finished Outcome alone.
 */
#include "replay.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "game/particles.h"
#include "game/run.h"
#include "game/run_record.h"
#include "game/state_report.h"
#include "level/tile_code.h"
#include "level/tilemap.h"

namespace {

// Which frames of his walk the miner spent in each cell while he carried the keg: a flame in a
// cell has burnt the trail up to the latest of them.
struct TrailIndex {
  // Frame numbers count from 1 and rise within each list, since the constructor appends them in
  // walking order; the binary search in fireFront relies on that.
  std::map<int, std::vector<int>> framesInCell;

  explicit TrailIndex(const Route& route) {
    // A dropFrame of 0 means he never let go of the keg, so the whole route counts. With dropFrame
    // 40, indexes 0 to 39 are taken, which are frames 1 to 40.
    const size_t carried = route.dropFrame ? (size_t)route.dropFrame : route.x.size();
    for (size_t i = 0; i < carried && i < route.x.size(); ++i) {
      framesInCell[key(route.x[i], route.y[i])].push_back((int)i + 1);
    }
  }

  // Row times 4096 plus column: column 3 of row 2 gives 8195. Keys stay distinct while columns are
  // below 4096.
  static int key(float x, float y) {
    return (int)(y / float(CellSize)) * 4096 + (int)(x / float(CellSize));
  }

  // The walk frame the fire has burnt up to by frame now: the latest frame spent in a cell that
  // now holds a flame.
  int fireFront(int now) const {
    int front = 0;
    for (const Particle& p : particlePool.slots) {
      if (p.kind != Flame) continue;
      auto found = framesInCell.find(key(p.x, p.y));
      if (found == framesInCell.end()) continue;
      const std::vector<int>& frames = found->second;
      // Frames after now are trail he has yet to walk. With frames 10, 11, 50 and now 30, the
      // search stops at 50 and 11 is taken; when all are later, the cell adds nothing.
      auto after = std::upper_bound(frames.begin(), frames.end(), now);
      if (after != frames.begin()) front = std::max(front, *(after - 1));
    }
    return front;
  }
};

}  // namespace

Outcome replayRoute(const Route& route, uint32_t clock, int maxFrames, int traceEvery) {
  Outcome outcome;
  startRun(route.level, clock);
  outcome.goal = tileMap.goalPercent;
  const LevelRun& run = levelRun;
  const TrailIndex trail(route);
  for (int frame = 1; frame <= maxFrames; ++frame) {
    const size_t index = (size_t)frame - 1;
    holdKeys(index < route.keys.size() ? route.keys[index] : 0);
    // Sampled before the step, so that the frame in which the countdown reaches 0 stands out from
    // later ones.
    const bool litBefore = run.fuseCountdown == 0;
    stepRun();
    if (!litBefore && run.fuseCountdown == 0) outcome.fuseFrame = frame;
    // By the end of the drop frame he no longer carries the keg, so that frame is let in by its
    // number.
    if (run.carryingKeg || frame == route.dropFrame) {
      const int front = trail.fireFront(frame);
      if (front > 0) {
        // In frame 120, with the fire up to frame 90, the lead is 30. The strict comparison below
        // keeps the first frame that had the least lead.
        const int lead = frame - front;
        if (outcome.leastLead < 0 || lead < outcome.leastLead) {
          outcome.leastLead = lead;
          outcome.leastLeadFrame = frame;
        }
        if (frame == route.dropFrame) outcome.leadAtDrop = lead;
      }
    }
    if (run.playerExploded && outcome.explodedFrame == 0) {
      outcome.explodedFrame = frame;
      outcome.deathX = run.playerX;
      outcome.deathY = run.playerY;
    }
    // The same keys must carry him along the same way; only a barrel he leaned on and that blew
    // up could change it.
    if (outcome.divergedFrame == 0 && !run.playerExploded && index < route.x.size() &&
        (run.playerX != route.x[index] || run.playerY != route.y[index])) {
      outcome.divergedFrame = frame;
    }
    if (traceEvery > 0 && frame % traceEvery == 0) {
      const int front = run.carryingKeg ? trail.fireFront(frame) : 0;
      std::printf("%d state %s lead=%d\n", frame + 1, formatStateReport().c_str(),
                  front > 0 ? frame - front : -1);
    }
    if (run.endCounter >= RunEndFrames) {
      outcome.ended = true;
      outcome.endFrame = frame;
      break;
    }
  }
  outcome.exploded = run.playerExploded;
  outcome.percent = run.destroyedPercent;
  outcome.score = run.score;
  outcome.barrelsDestroyed = run.barrelsDestroyed;
  outcome.barrelTotal = run.barrelTotal;
  outcome.won = outcome.ended && !outcome.exploded && outcome.percent >= outcome.goal;
  // Each entry begins with a space, so describeOutcome can print the list straight after its
  // colon.
  for (int r = 0; r < tileMap.height; ++r) {
    for (int c = 0; c < tileMap.width; ++c) {
      const uint8_t code = cellAt(c, r);
      const std::string cell = "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
      if (code == Barrel) outcome.standing += " " + cell;
      if (code == TimesTwo) outcome.pickupsLeft += " x2 " + cell;
      if (code == TimesFour) outcome.pickupsLeft += " x4 " + cell;
      if (code == Gold) outcome.pickupsLeft += " gold " + cell;
    }
  }
  teardownRun();
  return outcome;
}

std::string describeOutcome(const Outcome& o) {
  char text[512];
  const char* verdict =
      o.won ? "won"
            : (o.exploded ? "miner killed" : (o.ended ? "short of the goal" : "never ended"));
  int n = std::snprintf(
      text, sizeof text,
      "%s: %d%% of %d%% (%d/%d barrels), score %u, fuse lit in frame %d, over in frame %d", verdict,
      o.percent, o.goal, o.barrelsDestroyed, o.barrelTotal, (unsigned)o.score, o.fuseFrame,
      o.endFrame);
  // snprintf returns the length it wanted, so after a cut n is at least the buffer size, and this
  // test keeps later parts from writing past the end.
  if (o.exploded && n > 0 && n < (int)sizeof text) {
    n += std::snprintf(text + n, sizeof text - n,
                       "; killed in frame %d at (%.1f, %.1f), cell (%d, %d)", o.explodedFrame,
                       o.deathX, o.deathY, (int)(o.deathX / float(CellSize)),
                       (int)(o.deathY / float(CellSize)));
  }
  if (o.leastLead >= 0 && n > 0 && n < (int)sizeof text) {
    n += std::snprintf(text + n, sizeof text - n,
                       "; lead over the fire: least %d (frame %d), %d at the drop", o.leastLead,
                       o.leastLeadFrame, o.leadAtDrop);
  }
  if (o.ended && !o.won && !o.exploded && n > 0 && n < (int)sizeof text) {
    n += std::snprintf(text + n, sizeof text - n, "; standing:%.200s", o.standing.c_str());
  }
  if (o.divergedFrame && n > 0 && n < (int)sizeof text) {
    std::snprintf(text + n, sizeof text - n, "; left the planned way in frame %d", o.divergedFrame);
  }
  return text;
}
