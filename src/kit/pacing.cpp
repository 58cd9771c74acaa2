// The pacing rule: steps on a fixed timeline, kept apart from SDL so that a test can drive it with
// a fake clock and fake vertical blanks.
//
// Every step has a deadline: the timeline's start plus its number times the period. A frame waits
// for its own deadline, not for a period after the frame before it, so a late frame is followed by
// a short wait (or none) and the steps keep their count per second whatever the display's refresh
// rate. The vertical blank is waited for only after the deadline, when the frame is shown; a wait
// shorter than one period delays that one picture, never the timeline. A frame more than a whole
// period behind is shown without waiting for the blank, so that on a 60 Hz display the frames after
// a slow one can catch up instead of each taking one blank for ever.
//
// Game time never waits for pictures: when the next step's deadline has already passed as a step
// ends (a display that takes longer to show a frame than a step lasts, a slow frame), that step is
// not drawn or shown; the game steps again at once, reading its input each time, until it is back
// on its timeline, and then shows a picture. Steps are never skipped or split, pictures may be.
#include "kit/backend.h"

namespace {

// Further behind than this (a window dragged, a machine suspended, the focus away) the timeline
// starts again from now instead of running steps back to back to catch up. It is longer than the
// slowest picture a display that can be played on takes to show (about a fifth of a second), so
// that such a display costs pictures but never game time.
constexpr uint64_t StallLimitMicros = 250000;

uint64_t deadlineOf(const KitPacer& pacer, uint64_t step) {
  return pacer.origin + step * 1000000u / pacer.rate;
}

bool stalled(const KitPacer& pacer, uint64_t now) {
  return !pacer.running || now > deadlineOf(pacer, pacer.steps) + StallLimitMicros;
}

void takeInput(const KitPaceHooks& hooks) {
  if (hooks.takeInput) hooks.takeInput(hooks.context);
}

}  // namespace

bool kitPacePictureDue(const KitPacer& pacer, const KitPaceHooks& hooks) {
  if (pacer.rate == 0) return true;
  const uint64_t now = hooks.now(hooks.context);
  return stalled(pacer, now) || now < deadlineOf(pacer, pacer.steps + 1);
}

void kitPaceFrame(KitPacer& pacer, const KitPaceHooks& hooks) {
  if (pacer.rate == 0) {
    hooks.show(hooks.context, false);
    takeInput(hooks);
    return;
  }
  uint64_t now = hooks.now(hooks.context);
  if (stalled(pacer, now)) {
    pacer.running = true;
    pacer.origin = now;
    pacer.steps = 0;
  }
  const uint64_t deadline = deadlineOf(pacer, pacer.steps);
  // A sleep may end early; it is asked again for what is left.
  while (now < deadline) {
    hooks.sleep(hooks.context, deadline - now);
    now = hooks.now(hooks.context);
  }
  const bool behind = now - deadline >= 1000000u / pacer.rate;
  hooks.show(hooks.context, !behind);
  takeInput(hooks);
  ++pacer.steps;
}

void kitPaceUnshown(KitPacer& pacer, const KitPaceHooks& hooks) {
  takeInput(hooks);
  if (pacer.rate > 0 && pacer.running) ++pacer.steps;
}
