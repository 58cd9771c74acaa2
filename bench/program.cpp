/*
 * Times the headless program from outside, as a child process for each run. A one-frame script is
 * run five times for the start-up figures, then each solution script twice, by default and with
 * every frame drawn. runHeadless turns one child into a ChildRun from its printed end line, its
 * exit status and the kernel's usage record; measureProgram keeps the best start-up times, the
 * solution rows and the largest memory use.
 */
#include "program.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

// ok stays false and frames -1 until the end line has been parsed, so an early return reads as a
// failed run.
struct ChildRun {
  bool ok = false;
  double seconds = 0;
  double cpuSeconds = 0;
  long frames = -1;
  long maxRssKb = 0;
};

// Runs the headless program on one script, its output read through a pipe for the "end F exit C"
// line, and waits for it with its own resource usage.
ChildRun runHeadless(const std::string& build, const std::string& script, const std::string& out,
                     bool drawAll = false) {
  ChildRun result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  const std::string program = build + "/blastwick-headless";
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    // The argument list ends at the first null. Without drawAll that is the conditional one; with
    // it, "--draw-all" takes that place and the last null ends the list. The cast matters because
    // a variadic call needs a real pointer.
    execl(program.c_str(), program.c_str(), "--data", build.c_str(), "--script", script.c_str(),
          "--out", out.c_str(), drawAll ? "--draw-all" : static_cast<char*>(nullptr),
          static_cast<char*>(nullptr));
    // Reached only when execl fails; the nonzero status keeps the run from counting as ok.
    _exit(127);
  }
  // With this copy left open the read loop would wait forever for the end of the output.
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  // Waits only after the output is drained, since a child blocked on a full pipe would never exit.
  // wait4 gives this child's usage alone, not a sum over earlier children.
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.maxRssKb = usage.ru_maxrss;
  // User plus system time: 1.25 s and 0.5 s add up as 1 + 750000 / 1e6 = 1.75 s.
  result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  // Searches from the back so that an earlier "end " in the output is passed over.
  size_t at = text.rfind("end ");
  long frames = 0;
  int code = -1;
  if (at != std::string::npos &&
      std::sscanf(text.c_str() + at, "end %ld exit %d", &frames, &code) == 2) {
    result.frames = frames;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && code == 0;
  }
  return result;
}

}  // namespace

ProgramFigures measureProgram(const std::string& build) {
  namespace fs = std::filesystem;
  ProgramFigures figures;
  const std::string out = build + "/bench-out";
  std::error_code error;
  fs::create_directories(out, error);
  long peakKb = 0;

  // Start-up: the menu's first frame, then the script ends and the program closes.
  const std::string startup = out + "/startup.script";
  if (FILE* f = std::fopen(startup.c_str(), "w")) {
    std::fputs("hold 1\n", f);
    std::fclose(f);
  }
  double best = 1e9, bestWall = 1e9;
  for (int i = 0; i < 5; ++i) {
    ChildRun run = runHeadless(build, startup, out);
    // A start-up run must show exactly one frame, or its time would cover something else; a
    // failure ends the whole measurement here.
    if (!run.ok || run.frames != 1) {
      figures.ok = false;
      figures.problem = "the one-frame start-up run failed";
      return figures;
    }
    best = std::min(best, run.cpuSeconds);
    bestWall = std::min(bestWall, run.seconds);
    peakKb = std::max(peakKb, run.maxRssKb);
  }
  figures.startupMs = best * 1000.0;
  figures.startupWallMs = bestWall * 1000.0;

  std::vector<std::string> scripts;
  // With the error code, a missing folder gives an empty loop instead of an exception, and the
  // check for no solutions below reports it.
  for (const auto& entry : fs::directory_iterator(build + "/solutions", error)) {
    const std::string name = entry.path().filename().string();
    // rfind at position 0 is a prefix test: "map1.script" passes, "bitmap.script" does not.
    if (name.rfind("map", 0) == 0 && entry.path().extension() == ".script") scripts.push_back(name);
  }
  // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
  std::sort(scripts.begin(), scripts.end());
  for (const std::string& name : scripts) {
    ChildRun run = runHeadless(build, build + "/solutions/" + name, out);
    if (!run.ok || run.frames <= 0) {
      figures.ok = false;
      figures.problem = "the solution " + name + " did not run to its end";
      // The other scripts still run; ok stays false and problem names the latest failure.
      continue;
    }
    const ChildRun drawn = runHeadless(build, build + "/solutions/" + name, out, true);
    // Both runs must cover the same number of frames, or their times could not be compared.
    if (!drawn.ok || drawn.frames != run.frames) {
      figures.ok = false;
      figures.problem = "the solution " + name + " did not run to its end with --draw-all";
      continue;
    }
    // The values follow the order in which SolutionRun declares its fields.
    figures.solutions.push_back(
        {name, run.frames, run.seconds, run.cpuSeconds, drawn.seconds, drawn.cpuSeconds});
    peakKb = std::max({peakKb, run.maxRssKb, drawn.maxRssKb});
  }
  // Checked only while ok holds, so an earlier, more exact problem is not overwritten.
  if (figures.solutions.empty() && figures.ok) {
    figures.ok = false;
    figures.problem = "no level solution in " + build + "/solutions";
  }
  // Linux reports ru_maxrss in kilobytes: 65536 becomes 64 MB.
  figures.peakRssMb = double(peakKb) / 1024.0;
  return figures;
}
