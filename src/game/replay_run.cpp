#include "game/replay_run.h"

#include <string>

#include "core/input.h"
#include "core/random.h"
#include "core/screen_loop.h"
#include "game/results.h"
#include "game/run.h"
#include "game/run_keys.h"
#include "game/run_record.h"
#include "game/scene.h"
#include "kit/kit.h"
#include "media/text.h"

namespace {

struct Playback {
  const Replay* replay = nullptr;
  const char* label = "";
  size_t span = 0;        // the span the next frame's keys come from
  uint32_t spanUsed = 0;  // frames of that span already played
  uint32_t played = 0;    // frames of play stepped
  uint32_t panelFrames = 0;
  bool interrupted = false;
  std::string refusal;  // why the run played is not the recorded one; empty while it agrees
};

Playback playback;

void refuse(const std::string& reason) {
  playback.refusal = "Replay refused: " + reason;
}

// Called on the frame the run ended and was scored. A replay file is only ever written for a won
// run, on the frame that scored it, with that score; a run that ends otherwise (another seed, keys
// or fizz copy in the file, or a score field written by hand) is not the recorded one, and is
// refused before its results panel could show a score the run did not make.
bool runAgreesWithRecord() {
  const Replay& replay = *playback.replay;
  if (playback.played != replay.frameCount) {
    refuse("its run ended at frame " + std::to_string(playback.played) + " of " +
           std::to_string(replay.frameCount));
  } else if (!runWon()) {
    refuse("its run was not won");
  } else if (levelRun.score != replay.score) {
    refuse("its run scored " + std::to_string(levelRun.score) + ", not " +
           std::to_string(replay.score));
  }
  return playback.refusal.empty();
}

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

bool stepReplayOrPanel() {
  // Input held as the replay started is held back: it does not end it.
  if (anyKeyOrButtonDown()) {
    playback.interrupted = true;
    return true;
  }
  if (levelRun.endCounter < RunEndFrames) {
    const Replay& replay = *playback.replay;
    // A record that runs out before its run has ended was not made by this game: stop there.
    if (playback.played >= replay.frameCount) {
      refuse("its run had not ended after its " + std::to_string(replay.frameCount) + " frames");
      return true;
    }
    feedRunKeys(nextRecordedKeys());
    ++playback.played;
    if (stepRun()) {
      refuse("its keys give the run up");
      return true;
    }
    if (levelRun.endCounter == RunEndFrames) return !runAgreesWithRecord();
    return false;
  }
  return ++playback.panelFrames >= ReplayPanelFrames;
}

bool stepReplay() {
  const bool end = stepReplayOrPanel();
  if (!end) walkResultsPanel();
  return end;
}

void drawReplayFrame() {
  drawRunFrame();
  const int32_t width = textWidth(playback.label, 0);
  drawOutlinedText(playback.label, static_cast<float>(ScreenWidth - 10 - width), 6, 0);
}

}  // namespace

ReplayEnd runReplay(const Replay& replay, const char* label) {
  playback = Playback();
  playback.replay = &replay;
  playback.label = label;
  seedRandom(replay.seed);
  // The run starts from the carry its file holds, and leaves none: the next live run starts from
  // what the last live run left, as if no replay had played.
  levelRun.carry.fizzNext = replay.fizzNext;
  levelRun.carry.panelWalk = replay.panelWalk;
  levelRun.replay = true;
  levelRun.levelSlot = replay.slot;
  setupRun();
  runScreenLoop(stepReplay, drawReplayFrame);
  teardownRun();
  stopFeedingRunKeys();
  levelRun.replay = false;
  const bool closed = quitRequested();
  if (!playback.refusal.empty()) return ReplayEnd::Refused;
  return playback.interrupted || closed ? ReplayEnd::Interrupted : ReplayEnd::Finished;
}

const std::string& replayRefusal() {
  return playback.refusal;
}

bool runIsReplay() {
  return levelRun.replay;
}

uint32_t replayFramesPlayed() {
  return playback.played;
}
