#include "kit/page.h"

#ifdef BW_WEB_PAGE
#include <emscripten.h>

// Every call goes to a function of the page's runtime script (packaging/web/runtime.js), which is
// linked into the program and is there before main starts.

void pageStoreSaves() {
  EM_ASM({ Module.blastwickStoreSaves(); });
}

void pageShowMessage(const char* caption, const std::string& text) {
  EM_ASM({ Module.blastwickMessage(UTF8ToString($0), UTF8ToString($1)); }, caption, text.c_str());
}

void pageToggleFullscreen() {
  EM_ASM({ Module.blastwickToggleFullscreen(); });
}

void pageBeforeInput() {
  // While the page holds the steps, the game waits here, the browser running meanwhile.
  while (EM_ASM_INT({ return Module.blastwickStepHeld(); }) != 0) emscripten_sleep(2);
  EM_ASM({ Module.blastwickStepTaken(); });
}

void pageFrameShown() {
  EM_ASM({ Module.blastwickFrameShown(); });
}

void pageSleep(unsigned milliseconds) {
  emscripten_sleep(milliseconds);
}
#endif
