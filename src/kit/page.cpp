#include "kit/page.h"

#ifdef BW_WEB_PAGE
#include <emscripten.h>

// Every call goes to a function of the page's runtime script (packaging/web/runtime.js), which is
// linked into the program and is there before main starts. The script code here stays a bare
// call: clang-format would take JavaScript's operators for C++'s.

void pageStoreSaves() {
  EM_ASM({ Module.blastwickStoreSaves(); });
}

void pageShowMessage(const char* caption, const std::string& text) {
  EM_ASM({ Module.blastwickMessage(UTF8ToString($0), UTF8ToString($1)); }, caption, text.c_str());
}

void pageToggleFullscreen() {
  EM_ASM({ Module.blastwickToggleFullscreen(); });
}

namespace {

uint32_t stepRate = 0;

bool pageHolds() {
  return EM_ASM_INT({ return Module.blastwickHolds(); }) != 0;
}

}  // namespace

void pageBeforeInput() {
  // While the page holds the steps, the game waits here, the browser running meanwhile.
  if (pageHolds()) emscripten_sleep(0);
  if (EM_ASM_INT({ return Module.blastwickStepHeld(); }) != 0) {
    EM_ASM({ Module.blastwickWaiting = true; });
    while (EM_ASM_INT({ return Module.blastwickStepHeld(); }) != 0) emscripten_sleep(2);
    EM_ASM({ Module.blastwickWaiting = false; });
  }
  EM_ASM({ Module.blastwickStepTaken(); });
}

void pageSetStepRate(uint32_t stepsPerSecond) {
  stepRate = stepsPerSecond;
}

bool pageSteppedClock(uint64_t& microseconds) {
  if (stepRate == 0 || !pageHolds()) return false;
  const uint64_t steps = (uint64_t)EM_ASM_DOUBLE({ return Module.blastwickSteps; });
  microseconds = steps * 1000000u / stepRate;
  return true;
}

void pageFrameShown() {
  EM_ASM({ Module.blastwickFrameShown(); });
}

bool pageFixedClock(uint32_t& milliseconds) {
  const double fixed = EM_ASM_DOUBLE({ return Module.blastwickFixedClock(); });
  if (fixed < 0) return false;
  milliseconds = (uint32_t)fixed;
  return true;
}

void pageSleep(unsigned milliseconds) {
  emscripten_sleep(milliseconds);
}
#endif
