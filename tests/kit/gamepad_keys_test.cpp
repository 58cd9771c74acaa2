// A gamepad standing in for keys. The key codes are written as numbers here, apart from the
// names the code uses, so a wrong name cannot hide.
#include <gtest/gtest.h>

#include "kit/backend.h"

namespace {

TEST(GamePad, ButtonsAndStickAnswerForTheirKeys) {
  KitPadState rest;
  for (int key : {0x25, 0x26, 0x27, 0x28, 0x20, 0x1B, 0x0D, 0x45, 0x52})
    EXPECT_FALSE(kitPadAnswers(key, rest)) << key;

  struct Case {
    KitPadState pad;
    int key;
  };
  auto with = [](void (*set)(KitPadState&)) {
    KitPadState p;
    set(p);
    return p;
  };
  const Case held[] = {
      {with([](KitPadState& p) { p.left = true; }), 0x25},
      {with([](KitPadState& p) { p.right = true; }), 0x27},
      {with([](KitPadState& p) { p.up = true; }), 0x26},
      {with([](KitPadState& p) { p.down = true; }), 0x28},
      {with([](KitPadState& p) { p.stickX = -20000; }), 0x25},
      {with([](KitPadState& p) { p.stickX = 32767; }), 0x27},
      {with([](KitPadState& p) { p.stickY = -32768; }), 0x26},
      {with([](KitPadState& p) { p.stickY = 16384; }), 0x28},
      {with([](KitPadState& p) { p.a = true; }), 0x20},
      {with([](KitPadState& p) { p.b = true; }), 0x1B},
      {with([](KitPadState& p) { p.back = true; }), 0x1B},
      {with([](KitPadState& p) { p.start = true; }), 0x0D},
      {with([](KitPadState& p) { p.y = true; }), 0x52},
  };
  for (const Case& c : held) {
    EXPECT_TRUE(kitPadAnswers(c.key, c.pad)) << c.key;
    // Each input stands for its own key only.
    int others = 0;
    for (int key : {0x25, 0x26, 0x27, 0x28, 0x20, 0x1B, 0x0D, 0x52})
      if (key != c.key && kitPadAnswers(key, c.pad)) ++others;
    EXPECT_EQ(others, 0) << c.key;
  }
  // A stick resting a little off centre moves nothing.
  KitPadState drift;
  drift.stickX = 8000;
  drift.stickY = -8000;
  for (int key : {0x25, 0x26, 0x27, 0x28}) EXPECT_FALSE(kitPadAnswers(key, drift)) << key;
}

}  // namespace
