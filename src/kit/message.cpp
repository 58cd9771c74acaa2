// A message for the player when the program cannot go on: always a line on standard error, and a
// message box where the system can show one (never headless, where nobody would close it).
#include <cstdio>

#include "kit/backend.h"
#include "kit/headless.h"

void tellPlayer(const char* caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
  std::fflush(stderr);
  if (!kitIsHeadless()) sdlShowMessageBox(caption, text);
}
