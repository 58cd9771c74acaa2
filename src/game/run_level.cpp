#include "game/run_level.h"

#include "core/random.h"
#include "core/screen_loop.h"
#include "game/results.h"
#include "game/run.h"
#include "game/run_record.h"
#include "game/run_recording.h"
#include "game/scene.h"
#include "kit/kit.h"
#include "media/sound.h"
#include "media/volume.h"

namespace {

// The run's loop has two input steps: play until the end count runs out, then the results panel.
bool stepRunOrResults() {
  stepVolumeKeys();
  const bool end = levelRun.endCounter < RunEndFrames ? stepRun() : resultsInput();
  if (!end) walkResultsPanel();
  return end;
}

}  // namespace

void runLevel(uint8_t slot) {
  for (;;) {
    levelRun.levelSlot = slot;
    levelRun.replay = false;
    levelRun.carry = runCarry;
    // Before the setup draws from the generator: the record starts from the menu's seed.
    if (!runIsPlayTest()) beginRunRecording(slot);
    setupRun();
    runScreenLoop(stepRunOrResults, drawRunFrame);
    teardownRun();
    runCarry = levelRun.carry;
    if (!retryWasAsked() || quitRequested()) return;
    // The level again, started exactly as the menu starts it (its sound, then a seed from the
    // clock), so that the new run's record plays back like any other. A play-test plays the
    // editor's map again.
    playSound(SoundMenuSelect);
    seedRandom(kitMilliseconds());
  }
}

void runPlayTest(const std::string& mapBytes, uint8_t slot) {
  setPlayTestMap(&mapBytes);
  runLevel(slot);
  setPlayTestMap(nullptr);
}
