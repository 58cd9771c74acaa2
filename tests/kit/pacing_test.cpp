// The pacing rule on a fake machine: a clock that moves only when the game works, sleeps or waits
// for a vertical blank, at the refresh rates players' displays have and with no blank at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/backend.h"

namespace {

constexpr uint64_t Second = 1000000;

struct FakeMachine {
  uint64_t now = 5000;       // any start
  int refreshHz = 0;         // 0: showing a frame never waits
  uint64_t oversleep = 700;  // every sleep ends this late, as real ones do
  std::vector<uint64_t> shown;
  KitPacer pacer;

  FakeMachine(int hz) : refreshHz(hz) { pacer.rate = 60; }

  void frame(uint64_t workMicros) {
    now += workMicros;
    KitPaceHooks hooks;
    hooks.context = this;
    hooks.now = [](void* c) { return static_cast<FakeMachine*>(c)->now; };
    hooks.sleep = [](void* c, uint64_t us) {
      auto* m = static_cast<FakeMachine*>(c);
      m->now += us + m->oversleep;
    };
    hooks.show = [](void* c, bool waitForBlank) {
      auto* m = static_cast<FakeMachine*>(c);
      if (m->refreshHz > 0 && waitForBlank) {
        // Waits for the next blank strictly after now.
        const uint64_t blank = m->now * m->refreshHz / Second + 1;
        m->now = (blank * Second + m->refreshHz - 1) / m->refreshHz;
      }
      m->shown.push_back(m->now);
    };
    kitPaceFrame(pacer, hooks);
  }

  // Frames of uneven work (1 to 9 ms) until the clock has passed `until`.
  void runUntil(uint64_t until) {
    for (int i = 0; now < until; ++i) frame(1000 + (uint64_t)(i * 7919 % 8000));
  }

  int shownBetween(uint64_t from, uint64_t to) const {
    return (int)std::count_if(shown.begin(), shown.end(),
                              [&](uint64_t t) { return t >= from && t < to; });
  }
};

const int Rates[] = {60, 75, 100, 120, 144, 165, 240, 0};

TEST(Pacing, SixtyStepsASecondAtEveryRefreshRateAndWithoutBlanks) {
  for (int hz : Rates) {
    FakeMachine m(hz);
    const uint64_t start = m.now;
    m.runUntil(start + 11 * Second);
    const int steps = m.shownBetween(start, start + 10 * Second);
    EXPECT_NEAR(steps, 600, 1) << hz << " Hz";

    // Frame times: a frame is never held longer than its period plus one blank (plus the sleep's
    // lateness), and never follows the one before sooner than its period less one blank.
    const double period = Second / 60.0;
    const double blank = hz > 0 ? (double)Second / hz : 0.0;
    double shortest = 1e18, longest = 0;
    for (size_t i = 1; i < m.shown.size(); ++i) {
      const double gap = (double)(m.shown[i] - m.shown[i - 1]);
      shortest = std::min(shortest, gap);
      longest = std::max(longest, gap);
    }
    EXPECT_LE(longest, period + blank + m.oversleep + 1) << hz << " Hz";
    EXPECT_GE(shortest, period - blank - m.oversleep - 1) << hz << " Hz";
  }
}

TEST(Pacing, ALateFrameIsMadeGoodAndALongStallStartsTheTimelineAgain) {
  for (int hz : Rates) {
    // One frame 40 ms late: the frames after it wait less, and ten seconds still hold 600 steps.
    FakeMachine late(hz);
    const uint64_t start = late.now;
    late.runUntil(start + 3 * Second);
    late.frame(40000);
    late.runUntil(start + 11 * Second);
    EXPECT_NEAR(late.shownBetween(start, start + 10 * Second), 600, 1) << hz << " Hz";

    // A stall of two seconds: no burst of frames to catch up afterwards.
    FakeMachine stall(hz);
    stall.runUntil(stall.now + Second);
    stall.frame(2 * Second);
    const size_t first = stall.shown.size();
    const uint64_t resumed = stall.now;
    stall.runUntil(resumed + 2 * Second);
    EXPECT_NEAR(stall.shownBetween(resumed, resumed + Second), 60, 1) << hz << " Hz";
    const double blank = hz > 0 ? (double)Second / hz : 0.0;
    for (size_t i = first; i < stall.shown.size(); ++i)
      EXPECT_GE((double)(stall.shown[i] - stall.shown[i - 1]), Second / 60.0 - blank - 701)
          << hz << " Hz, frame " << i - first << " after the stall";
  }
}

TEST(Pacing, NoRateShowsAtOnce) {
  FakeMachine m(0);
  m.pacer.rate = 0;
  for (int i = 0; i < 5; ++i) m.frame(1000);
  ASSERT_EQ(m.shown.size(), 5u);
  EXPECT_EQ(m.shown[4] - m.shown[0], 4000u);
}

}  // namespace
