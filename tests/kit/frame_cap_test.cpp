// The frame-rate cap: the period and the wait it leaves, without sleeping.
#include <gtest/gtest.h>

#include "kit/backend.h"

namespace {

TEST(FrameCap, PeriodIsWholeMillisecondsRemainderDropped) {
  const struct {
    int fps;
    uint32_t period;
  } cases[] = {{60, 16}, {30, 33}, {1000, 1}, {2000, 0}, {1, 1000}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(framePeriodFor(c.fps), c.period) << c.fps;
}

TEST(FrameCap, WaitReturnsNoEarlierThanOnePeriodAfterThePreviousReturn) {
  const struct {
    uint32_t now, previous, period, wait;
  } cases[] = {
      {1000, 1000, 16, 16},  // presented at once: the whole period remains
      {1005, 1000, 16, 11},    {1015, 1000, 16, 1},
      {1016, 1000, 16, 0},      // exactly one period: no wait
      {1040, 1000, 16, 0},      // a slow frame does not wait
      {5, 0xFFFFFFF8u, 16, 3},  // the clock wrapped around between the two
      {1000, 1000, 0, 0},       // no cap
  };
  for (const auto& c : cases)
    EXPECT_EQ(frameWaitFor(c.now, c.previous, c.period), c.wait) << c.now << " " << c.previous;
}

}  // namespace
