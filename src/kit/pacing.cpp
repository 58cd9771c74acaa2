// The pacing rule: steps on a fixed timeline, kept apart from SDL so that a test can drive it with
// a fake clock and fake vertical blanks.
//
// Every frame has a deadline: the timeline's start plus its number times the period. A frame waits
// for its own deadline, not for a period after the frame before it, so a late frame is followed by
// a short wait (or none) and the steps keep their count per second whatever the display's refresh
// rate. The vertical blank is waited for only after the deadline, when the frame is shown; a wait
// shorter than one period delays that one picture, never the timeline. A frame more than a whole
// period behind is shown without waiting for the blank, so that on a 60 Hz display the frames after
// a slow one can catch up instead of each taking one blank for ever.
#include "kit/backend.h"

namespace {

// Further behind than this (a window dragged, a machine suspended, the focus away) the timeline
// starts again from now instead of running frames back to back to catch up.
constexpr uint64_t StallLimitMicros = 100000;

uint64_t deadlineOf(const KitPacer& pacer, uint64_t step) {
  return pacer.origin + step * 1000000u / pacer.rate;
}

}  // namespace

void kitPaceFrame(KitPacer& pacer, const KitPaceHooks& hooks) {
  if (pacer.rate == 0) {
    hooks.show(hooks.context, false);
    return;
  }
  uint64_t now = hooks.now(hooks.context);
  if (!pacer.running || now > deadlineOf(pacer, pacer.steps) + StallLimitMicros) {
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
  ++pacer.steps;
}
