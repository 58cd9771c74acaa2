#include "replay.h"

#include <cstdio>

#include "game/particles.h"
#include "game/run.h"
#include "game/run_record.h"
#include "game/state_report.h"
#include "level/tilemap.h"

Outcome replayRoute(const Route& route, uint32_t clock, int maxFrames, int traceEvery) {
  Outcome outcome;
  startRun(route.level, clock);
  outcome.goal = tileMap.goalPercent;
  const LevelRun& run = levelRun;
  for (int frame = 1; frame <= maxFrames; ++frame) {
    const size_t index = (size_t)frame - 1;
    holdKeys(index < route.keys.size() ? route.keys[index] : 0);
    const bool litBefore = run.fuseCountdown == 0;
    stepRun();
    if (!litBefore && run.fuseCountdown == 0) outcome.fuseFrame = frame;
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
      std::printf("%d state %s\n", frame + 1, formatStateReport().c_str());
    }
    if (run.endCounter >= 60) {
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
  teardownRun();
  return outcome;
}

std::string describeOutcome(const Outcome& o) {
  char text[256];
  const char* verdict =
      o.won ? "won"
            : (o.exploded ? "miner killed" : (o.ended ? "short of the goal" : "never ended"));
  int n = std::snprintf(
      text, sizeof text,
      "%s: %d%% of %d%% (%d/%d barrels), score %u, fuse lit in frame %d, over in frame %d", verdict,
      o.percent, o.goal, o.barrelsDestroyed, o.barrelTotal, (unsigned)o.score, o.fuseFrame,
      o.endFrame);
  if (o.exploded && n > 0 && n < (int)sizeof text) {
    n += std::snprintf(text + n, sizeof text - n,
                       "; killed in frame %d at (%.1f, %.1f), cell (%d, %d)", o.explodedFrame,
                       o.deathX, o.deathY, (int)(o.deathX / 16.0f), (int)(o.deathY / 16.0f));
  }
  if (o.divergedFrame && n > 0 && n < (int)sizeof text) {
    std::snprintf(text + n, sizeof text - n, "; left the planned way in frame %d", o.divergedFrame);
  }
  return text;
}
