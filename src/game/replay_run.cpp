#include "game/replay_run.h"

#include "game/results.h"
#include "game/run.h"
#include "game/run_keys.h"
#include "game/run_record.h"
#include "game/scene.h"
#include "kit/kit.h"
#include "media/input.h"
#include "media/random.h"
#include "media/screen_loop.h"
#include "media/sound.h"
#include "media/text.h"

namespace {

struct Playback {
  const Replay* replay = nullptr;
  const char* label = "";
  bool active = false;
  size_t span = 0;        // the span the next frame's keys come from
  uint32_t spanUsed = 0;  // frames of that span already played
  uint32_t played = 0;    // frames of play stepped
  uint32_t panelFrames = 0;
  bool inputLatch = true;  // input held when the replay started does not end it
  bool interrupted = false;
};

Playback playback;

uint8_t nextRecordedKeys() {
  const Replay& replay = *playback.replay;
  while (playback.span < replay.spans.size() &&
         playback.spanUsed >= replay.spans[playback.span].frames) {
    ++playback.span;
    playback.spanUsed = 0;
  }
  if (playback.span >= replay.spans.size()) return 0;
  ++playback.spanUsed;
  return replay.spans[playback.span].keys;
}

bool stepReplay() {
  if (anyKeyOrButtonDown()) {
    if (!playback.inputLatch) {
      playback.interrupted = true;
      return true;
    }
  } else {
    playback.inputLatch = false;
  }
  if (levelRun.endCounter < RunEndFrames) {
    // A record that runs out before its run has ended was not made by this game: stop there.
    if (playback.played >= playback.replay->frameCount) return true;
    feedRunKeys(nextRecordedKeys());
    ++playback.played;
    return stepRun();
  }
  return ++playback.panelFrames >= ReplayPanelFrames;
}

void drawReplayFrame() {
  drawRunFrame();
  const int32_t width = textWidth(playback.label, 0);
  drawOutlinedText(playback.label, static_cast<float>(ScreenWidth - 10 - width), 6, 0);
}

}  // namespace

ReplayEnd runReplay(const Replay& replay, const char* label) {
  // The replay stands in for a run the player starts: what it changes of the program's state
  // beyond the run (the fizz copy next in turn, the panel's walking step) is put back afterwards.
  const uint8_t fizzBefore = soundBank.fizzNext;
  const uint8_t walkBefore = resultsAnimCounter;
  playback = Playback();
  playback.replay = &replay;
  playback.label = label;
  playback.active = true;
  seedRandom(replay.seed);
  soundBank.fizzNext = replay.fizzNext;
  resultsAnimCounter = replay.panelWalk;
  levelRun.levelSlot = replay.slot;
  setupRun();
  runScreenLoop(stepReplay, drawReplayFrame);
  teardownRun();
  stopFeedingRunKeys();
  playback.active = false;
  soundBank.fizzNext = fizzBefore;
  resultsAnimCounter = walkBefore;
  const bool closed = quitRequested();
  return playback.interrupted || closed ? ReplayEnd::Interrupted : ReplayEnd::Finished;
}

bool runIsReplay() {
  return playback.active;
}

uint32_t replayFramesPlayed() {
  return playback.played;
}
