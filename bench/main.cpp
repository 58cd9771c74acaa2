// blastwick-bench: the frame cost of our rasterizer beside SDL2's software renderer drawing the
// same calls and beside memcpy / memset writing the same bytes, all in one run, then the
// whole-program figures of blastwick-headless. Prints one table and a summary line last.
//
// Google Benchmark's own flags work (--benchmark_min_time, --benchmark_repetitions,
// --benchmark_filter); each figure is the best CPU time per draw over the repetitions, the one
// least disturbed by other work on a shared machine.
// --rows-only leaves out the whole-program figures and the present rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/raster.h"
#include "present.h"
#include "program.h"
#include "record.h"
#include "replay.h"
#include "rows.h"

namespace {

struct RowRecord {
  std::vector<DrawCall> calls;
  long long pixels = 0;
  double samePercent = 0;  // pixels the peer drew within 8 per channel of ours
};

std::vector<RowRecord> records;

double samePixelsPercent(const uint8_t* a, const uint8_t* b) {
  long same = 0;
  for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[4 * i + c]) - b[4 * i + c]));
    if (worst <= 8) ++same;
  }
  return 100.0 * double(same) / double(ScreenWidth * ScreenHeight);
}

// Records every row's draw calls once, and checks the peer draws the same picture from them.
void recordRows() {
  static std::vector<uint8_t> ours(size_t(ScreenWidth) * ScreenHeight * 4);
  for (const BenchRow& row : benchRows()) {
    RowRecord r;
    row.prepare();
    // A whole frame is recorded as it is drawn again and again: its kept layer already made.
    if (row.wholeFrame) row.draw();
    // Primitive rows draw on a cleared screen, as the frames do.
    setViewTransform(0, 0, 0, 1, true);
    startRecording();
    row.draw();
    r.calls = stopRecording();
    r.pixels = pixelsWritten(r.calls);
    std::memcpy(ours.data(), kitFramebuffer(), ours.size());
    std::vector<DrawCall> withClear = r.calls;
    DrawCall clear;
    clear.clear = true;
    if (!row.wholeFrame) withClear.insert(withClear.begin(), clear);
    peerReplay(withClear);
    r.samePercent = samePixelsPercent(ours.data(), peerPixels());
    records.push_back(r);
  }
}

void registerRows() {
  const auto& rows = benchRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const BenchRow& row = rows[i];
    benchmark::RegisterBenchmark(("ours/" + row.name).c_str(), [i](benchmark::State& state) {
      const BenchRow& r = benchRows()[i];
      r.prepare();
      for (auto _ : state) {
        r.draw();
        // Reading the framebuffer finishes whatever clear the frame left pending, as presenting
        // does, so that work is timed too (and, like presenting, writes nothing).
        benchmark::DoNotOptimize(rasterFramebuffer());
        benchmark::ClobberMemory();
      }
    });
    benchmark::RegisterBenchmark(("peer/" + row.name).c_str(), [i](benchmark::State& state) {
      for (auto _ : state) peerReplay(records[i].calls);
    });
    benchmark::RegisterBenchmark(("floor/" + row.name).c_str(), [i](benchmark::State& state) {
      for (auto _ : state) floorReplay(records[i].calls);
    });
  }
}

// Keeps the best CPU time (microseconds per draw) of every benchmark over its repetitions.
class BestTimes : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> best;
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      double us = run.GetAdjustedCPUTime() *
                  benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                  benchmark::GetTimeUnitMultiplier(run.time_unit);
      std::string name = run.run_name.function_name;
      auto found = best.find(name);
      if (found == best.end() || us < found->second) best[name] = us;
    }
  }
  double get(const std::string& name) const {
    auto found = best.find(name);
    return found == best.end() ? NAN : found->second;
  }
};

// Hands the command line to Google Benchmark, with defaults that give a steady table in about a
// minute (the command line may override them). True when --rows-only asks to leave out the
// whole-program figures, for quick looks at the drawing rows.
bool startBenchmark(int argc, char** argv) {
  // Kept for the whole run, as the command line they join would be.
  static std::string minTime = "--benchmark_min_time=0.2", reps = "--benchmark_repetitions=5";
  static std::vector<char*> args;
  args.assign(argv, argv + argc);
  args.insert(args.begin() + 1, &reps[0]);
  args.insert(args.begin() + 1, &minTime[0]);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  bool rowsOnly = false;
  for (int i = 1; i < count; ++i) rowsOnly = rowsOnly || std::strcmp(args[i], "--rows-only") == 0;
  return rowsOnly;
}

// What the whole-frame rows came to, for the summary line.
struct FrameTotals {
  double worstFrame = 0, slowestPeer = INFINITY, floorRatio = 0;
  bool pass = true;  // every whole frame met its targets
};

// One line of the table for every row that ran; the totals over the whole-frame rows.
FrameTotals printRows(const BestTimes& times) {
  const auto& rows = benchRows();
  std::printf("%-34s %9s %9s %9s %7s %9s %7s %6s %7s\n", "row", "ours us", "ours MP/s", "peer us",
              "peer/us", "floor us", "us/flr", "target", "same px");
  FrameTotals totals;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BenchRow& row = rows[i];
    double ours = times.get("ours/" + row.name), peer = times.get("peer/" + row.name);
    double floor = times.get("floor/" + row.name);
    if (std::isnan(ours)) continue;  // filtered out
    double peerRatio = peer / ours, toFloor = ours / floor;
    double mps = double(records[i].pixels) / ours;
    // Whole frames: within twice the floor and five times faster than the peer.
    double limit = row.wholeFrame ? 2.0 : (row.blended ? 6.0 : 3.0);
    bool ok = toFloor <= limit && (!row.wholeFrame || (peerRatio >= 5.0 && ours < 2000.0));
    if (row.wholeFrame) {
      totals.worstFrame = std::max(totals.worstFrame, ours / 1000.0);
      totals.slowestPeer = std::min(totals.slowestPeer, peerRatio);
      totals.floorRatio = std::max(totals.floorRatio, toFloor);
      totals.pass = totals.pass && ok;
    }
    std::printf("%-34s %9.1f %9.1f %9.1f %7.2f %9.1f %7.2f %6s %6.1f%%\n", row.name.c_str(), ours,
                mps, peer, peerRatio, floor, toFloor, ok ? "met" : "MISSED",
                records[i].samePercent);
  }
  return totals;
}

// What presenting a frame costs in a real window.
void printPresentRows(const std::vector<PresentRow>& rows) {
  for (const PresentRow& row : rows) {
    if (row.ok) {
      std::printf("%s, %dx%d: %.0f us per present\n", row.name.c_str(), row.width, row.height,
                  row.micros);
    } else {
      std::printf("%s: %s\n", row.name.c_str(), row.problem.c_str());
    }
  }
}

// The whole-program figures, whether the targets were met, and the summary line last.
void printProgramAndSummary(const ProgramFigures& program, const FrameTotals& totals) {
  for (const SolutionRun& run : program.solutions)
    std::printf(
        "program: %s, %ld frames: %.0f frames/s (CPU %.3f s), %.0f frames/s (wall %.3f s); "
        "past start-up %.0f frames/s (CPU); every frame drawn: %.0f frames/s (CPU)\n",
        run.script.c_str(), run.frames, double(run.frames) / run.cpuSeconds, run.cpuSeconds,
        double(run.frames) / run.seconds, run.seconds,
        double(run.frames) / std::max(run.cpuSeconds - program.startupMs / 1000.0, 1e-6),
        double(run.frames) / run.allDrawnCpuSeconds);
  if (!program.ok) std::printf("program: %s\n", program.problem.c_str());
  std::printf(
      "program: start to first menu frame %.1f ms CPU (wall %.1f ms; the whole process, start to "
      "exit); peak RSS %.1f MB\n",
      program.startupMs, program.startupWallMs, program.peakRssMb);
  std::printf("targets: %s\n",
              totals.pass && program.ok && program.startupMs < 100.0 && program.peakRssMb < 64.0
                  ? "all met"
                  : "some MISSED");
  std::printf(
      "summary: worst frame %.3f ms; slowest peer ratio %.2f; floor ratio %.2f; start-up %.1f ms; "
      "peak RSS %.1f MB\n",
      totals.worstFrame, totals.slowestPeer, totals.floorRatio, program.startupMs,
      program.peakRssMb);
}

}  // namespace

int main(int argc, char** argv) {
  std::string build = BW_BUILD_DIR;
  if (const char* folder = std::getenv("BW_BUILD")) build = folder;
  const bool rowsOnly = startBenchmark(argc, argv);
  // First, while nothing in this process has touched SDL: each row forks a window of its own.
  std::vector<PresentRow> presentRows;
  if (!rowsOnly) presentRows = measurePresent();

  openGame(build);
  openPeer();
  setSkipPresent(true);
  recordRows();
  registerRows();
  BestTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);

  ProgramFigures program;
  if (!rowsOnly) program = measureProgram(build);
  const FrameTotals totals = printRows(times);
  printPresentRows(presentRows);
  printProgramAndSummary(program, totals);
  return 0;
}
