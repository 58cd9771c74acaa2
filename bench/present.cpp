/*
 * Measures the time to show a frame for each window setup in a table, one forked child per setup,
 * so the parent opens no window. The child draws, times and sends back a single line of text
 * through a pipe. The parent tells a figure, a refused window and a child that died early apart by
 * the form of that line.
 */
#include "present.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "kit/backend.h"
#include "kit/kit.h"

namespace {

struct PresentCase {
  const char* name;
  const char* scale;  // BLASTWICK_SCALE, or null for the window's own choice
  bool windowed;
};

const PresentCase cases[] = {
    {"present: 1x window", "1", true},
    {"present: largest window", nullptr, true},
    {"present: full screen", nullptr, false},
};

// The first 30 presents are run but not kept; the median comes from the 300 after them.
constexpr int Warmup = 30;
constexpr int Timed = 300;

// In the child: opens the window, presents a changing frame again and again, and writes
// "WIDTH HEIGHT MICROS" (or "! reason") to the pipe.
void timeInChild(const PresentCase& c, int out) {
  if (c.scale) {
    setenv("BLASTWICK_SCALE", c.scale, 1);
  } else {
    // Clears a value inherited from the caller's environment, which would otherwise set the scale
    // for this case too.
    unsetenv("BLASTWICK_SCALE");
  }
  char line[256];
  createGameWindow(RendererKind::SdlDefault);
  if (!openWindow(ScreenWidth, ScreenHeight, c.windowed, "blastwick-bench")) {
    const int n = std::snprintf(line, sizeof line, "! %s\n", windowFailureMessage().c_str());
    if (write(out, line, size_t(std::max(n, 0))) < 0) _exit(1);
    // _exit skips the exit handlers and stdio buffers copied from the parent, which are the
    // parent's to run and flush.
    _exit(0);
  }
  setFrameRateCap(0);
  std::vector<double> times;
  for (int i = 0; i < Warmup + Timed; ++i) {
    // A frame that differs from the last, as the game's do: the upload cannot be skipped.
    setViewTransform(0, 0, 0, 1, true);
    fillRect(float(i % 400), 100, float(i % 400 + 300), 400, 0.9f, 0.5f, 0.2f, 1);
    const auto start = std::chrono::steady_clock::now();
    presentFrame(false, true);
    const auto end = std::chrono::steady_clock::now();
    if (i >= Warmup)
      times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  // Sorted so the middle entry, index 150 of 300, is the median; a few slow presents hardly move
  // it.
  std::sort(times.begin(), times.end());
  int width = 0, height = 0;
  sdlOutputSize(width, height);
  const int n =
      std::snprintf(line, sizeof line, "%d %d %.1f\n", width, height, times[times.size() / 2]);
  if (write(out, line, size_t(std::max(n, 0))) < 0) _exit(1);
  closeGameWindow();
  _exit(0);
}

PresentRow runCase(const PresentCase& c) {
  PresentRow row;
  row.name = c.name;
  int ends[2];
  if (pipe(ends) != 0) {
    row.problem = "no pipe";
    return row;
  }
  // Empties the buffer before the fork, or the child would hold a copy of the unprinted text that
  // a flush there prints again.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    timeInChild(c, ends[1]);
  }
  // The parent must drop its own write end, or read would never see the end of the pipe. After a
  // failed fork this leaves no writer, so the text stays empty and the last branch below reports
  // it.
  close(ends[1]);
  std::string text;
  char buffer[512];
  ssize_t got;
  while ((got = read(ends[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(got));
  close(ends[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!text.empty() && text[0] == '!') {
    // Skips "! " and stops before the newline: "! no video\n" has it at 10, so 8 characters from 2
    // give "no video".
    row.problem = "no window (" + text.substr(2, text.find('\n') - 2) + ")";
  } else if (std::sscanf(text.c_str(), "%d %d %lf", &row.width, &row.height, &row.micros) == 3) {
    row.ok = true;
  } else {
    row.problem = "the child ended without a figure";
  }
  return row;
}

}  // namespace

std::vector<PresentRow> measurePresent() {
  std::vector<PresentRow> rows;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    PresentRow row;
    row.name = "present";
    row.problem = "no display (run under X, e.g. Xvfb -screen 0 1920x1080x24)";
    rows.push_back(row);
    return rows;
  }
  for (const PresentCase& c : cases) rows.push_back(runCase(c));
  return rows;
}
