// The pacing rule on a fake machine: a clock that moves only when the game works, sleeps or waits
// for a vertical blank, at the refresh rates players' displays have and with no blank at all, and
// with displays that take far longer to show a frame than a step lasts.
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
  uint64_t showMicros = 0;   // what showing a frame costs besides the blank (a slow display)
  std::vector<uint64_t> shown;
  std::vector<uint64_t> inputs;  // when each step's input was taken
  int steps = 0;
  // When each picture was decided on, and the steps taken by then (that one included).
  struct Picture {
    uint64_t at;
    int steps;
  };
  std::vector<Picture> pictures;
  KitPacer pacer;

  FakeMachine(int hz, uint64_t show = 0) : refreshHz(hz), showMicros(show) { pacer.rate = 60; }

  KitPaceHooks hooks() {
    KitPaceHooks h;
    h.context = this;
    h.now = [](void* c) { return static_cast<FakeMachine*>(c)->now; };
    h.sleep = [](void* c, uint64_t us) {
      auto* m = static_cast<FakeMachine*>(c);
      m->now += us + m->oversleep;
    };
    h.show = [](void* c, bool waitForBlank) {
      auto* m = static_cast<FakeMachine*>(c);
      m->now += m->showMicros;
      if (m->refreshHz > 0 && waitForBlank) {
        // Waits for the next blank strictly after now.
        const uint64_t blank = m->now * m->refreshHz / Second + 1;
        m->now = (blank * Second + m->refreshHz - 1) / m->refreshHz;
      }
      m->shown.push_back(m->now);
    };
    h.takeInput = [](void* c) {
      auto* m = static_cast<FakeMachine*>(c);
      m->inputs.push_back(m->now);
    };
    return h;
  }

  // One pass of the screen loop: the step's work, then its frame drawn (drawMicros more) and shown
  // when the pacer wants a picture, else the step ended without one.
  void frame(uint64_t stepMicros, uint64_t drawMicros = 0) {
    ++steps;
    now += stepMicros;
    const KitPaceHooks h = hooks();
    if (kitPacePictureDue(pacer, h)) {
      pictures.push_back({now, steps});
      now += drawMicros;
      kitPaceFrame(pacer, h);
    } else {
      kitPaceUnshown(pacer, h);
    }
  }

  // Frames of uneven work (a step of 0.2 to 1 ms, drawing 1 to 9 ms) until the clock has passed
  // `until`.
  void runUntil(uint64_t until) {
    for (int i = 0; now < until; ++i)
      frame(200 + (uint64_t)(i * 331 % 800), 1000 + (uint64_t)(i * 7919 % 8000));
  }

  static int countBetween(const std::vector<uint64_t>& times, uint64_t from, uint64_t to) {
    return (int)std::count_if(times.begin(), times.end(),
                              [&](uint64_t t) { return t >= from && t < to; });
  }
  int shownBetween(uint64_t from, uint64_t to) const { return countBetween(shown, from, to); }
  int stepsBetween(uint64_t from, uint64_t to) const { return countBetween(inputs, from, to); }
};

const int Rates[] = {60, 75, 100, 120, 144, 165, 240, 0};

TEST(Pacing, SixtyStepsASecondAtEveryRefreshRateAndWithoutBlanks) {
  for (int hz : Rates) {
    FakeMachine m(hz);
    const uint64_t start = m.now;
    m.runUntil(start + 11 * Second);
    // A display that keeps up shows every step.
    EXPECT_EQ(m.shown.size(), m.inputs.size()) << hz << " Hz";
    EXPECT_NEAR(m.shownBetween(start, start + 10 * Second), 600, 1) << hz << " Hz";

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

// A display that takes 20, 50 or 200 ms to show a frame (a large window through software GL):
// fewer pictures, the same 60 steps a second, each with its input read, none skipped.
TEST(Pacing, ASlowDisplayCostsPicturesNeverSteps) {
  for (uint64_t showMs : {20, 50, 200}) {
    for (int hz : {60, 144, 0}) {
      FakeMachine m(hz, showMs * 1000);
      const uint64_t start = m.now;
      m.runUntil(start + 11 * Second);
      EXPECT_EQ((int)m.inputs.size(), m.steps) << showMs << " ms, " << hz << " Hz";
      // Steps come in bursts after each slow picture, so they are counted between two pictures,
      // when the game is back on its timeline: ten seconds apart, or a picture's gap more.
      const auto a = std::find_if(m.pictures.begin(), m.pictures.end(),
                                  [&](const FakeMachine::Picture& p) { return p.at >= start; });
      const auto b = std::find_if(a, m.pictures.end(), [&](const FakeMachine::Picture& p) {
        return p.at >= a->at + 10 * Second;
      });
      ASSERT_TRUE(b != m.pictures.end()) << showMs << " ms, " << hz << " Hz";
      const double perTenSeconds = (b->steps - a->steps) * 10.0 * Second / (double)(b->at - a->at);
      EXPECT_NEAR(perTenSeconds, 600, 1) << showMs << " ms, " << hz << " Hz";
      // Pictures still come, as often as the display allows.
      const int pictures = m.shownBetween(start, start + 10 * Second);
      EXPECT_GE(pictures, (int)(10 * Second / (showMs * 1000 + 3 * Second / 60)) - 1)
          << showMs << " ms, " << hz << " Hz";
      EXPECT_LT(pictures, 600) << showMs << " ms, " << hz << " Hz";
      // Steps come in bursts between pictures, but never ahead of the timeline, which never
      // started again: no step's input is taken before the step's own deadline.
      for (size_t i = 0; i < m.inputs.size(); ++i)
        ASSERT_GE(m.inputs[i], m.pacer.origin + i * Second / 60)
            << showMs << " ms, " << hz << " Hz, step " << i;
    }
  }
}

TEST(Pacing, ALateFrameIsMadeGoodAndALongStallStartsTheTimelineAgain) {
  for (int hz : Rates) {
    // One frame 40 ms late: the steps after it come sooner, and ten seconds still hold 600.
    FakeMachine late(hz);
    const uint64_t start = late.now;
    late.runUntil(start + 3 * Second);
    late.frame(40000);
    late.runUntil(start + 11 * Second);
    EXPECT_NEAR(late.stepsBetween(start, start + 10 * Second), 600, 1) << hz << " Hz";

    // A stall of two seconds: no burst of steps to catch up afterwards.
    FakeMachine stall(hz);
    stall.runUntil(stall.now + Second);
    stall.frame(2 * Second);
    const size_t first = stall.inputs.size();
    const uint64_t resumed = stall.now;
    stall.runUntil(resumed + 2 * Second);
    EXPECT_NEAR(stall.stepsBetween(resumed, resumed + Second), 60, 1) << hz << " Hz";
    EXPECT_EQ(stall.shown.size(), stall.inputs.size()) << hz << " Hz: every step shown";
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
  ASSERT_EQ(m.inputs.size(), 5u);
  EXPECT_EQ(m.shown[4] - m.shown[0], 4000u);
}

}  // namespace
