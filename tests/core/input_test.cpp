// Keys by KeyId and the mouse, through the headless backend's controls.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/input.h"
#include "kit/headless.h"

namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    kitUseHeadless();
    headlessReset();
  }
  void TearDown() override { headlessReset(); }
};

TEST_F(Input, KeyTableRowsCarryTheirVirtualKeyCodesAndNames) {
  // Each range of the table: first id, its name, its code, how many rows run in step.
  struct Range {
    int32_t firstId;
    const char* firstName;
    int firstCode;
    int count;
  } ranges[] = {
      {0, "LEFT", 0x25, 1},       {1, "UP", 0x26, 1},         {2, "DOWN", 0x28, 1},
      {3, "RIGHT", 0x27, 1},      {4, "SPACE", 0x20, 1},      {5, "LSHIFT", 0xA0, 1},
      {6, "RSHIFT", 0xA1, 1},     {7, "RETURN", 0x0D, 1},     {8, "RCONTROL", 0xA3, 1},
      {9, "LCONTROL", 0xA2, 1},   {10, "F1", 0x70, 12},       {22, "BACK", 0x08, 1},
      {23, "TAB", 0x09, 1},       {24, "ESCAPE", 0x1B, 1},    {25, "A", 0x41, 26},
      {51, "0", 0x30, 10},        {61, "NUMPAD0", 0x60, 10},  {71, "MULTIPLY", 0x6A, 1},
      {72, "ADD", 0x6B, 1},       {73, "SUBTRACT", 0x6D, 1},  {74, "DECIMAL", 0x6E, 1},
      {75, "DIVIDE", 0x6F, 1},    {76, "CLEAR", 0x0C, 1},     {77, "MENU", 0x12, 1},
      {78, "LWIN", 0x5B, 1},      {79, "RWIN", 0x5C, 1},      {80, "NUMLOCK", 0x90, 1},
      {81, "SCROLL", 0x91, 1},    {82, "OEM_1", 0xBA, 1},     {83, "OEM_PLUS", 0xBB, 1},
      {84, "OEM_COMMA", 0xBC, 1}, {85, "OEM_MINUS", 0xBD, 1}, {86, "OEM_PERIOD", 0xBE, 1},
      {87, "OEM_2", 0xBF, 1},     {88, "OEM_3", 0xC0, 1},     {89, "OEM_4", 0xDB, 4},
  };
  int32_t next = 0;
  for (const Range& r : ranges) {
    ASSERT_EQ(r.firstId, next) << "the ranges must cover every row in order";
    EXPECT_STREQ(keyIdName(r.firstId), r.firstName);
    for (int i = 0; i < r.count; ++i) EXPECT_EQ(virtualKeyOf(r.firstId + i), r.firstCode + i);
    next = r.firstId + r.count;
  }
  EXPECT_EQ(next, KeyIdEnd);
  // Names follow the keys they stand for within the stepped ranges.
  EXPECT_STREQ(keyIdName(21), "F12");
  EXPECT_STREQ(keyIdName(KeyZ), "Z");
  EXPECT_STREQ(keyIdName(60), "9");
  EXPECT_STREQ(keyIdName(70), "NUMPAD9");
  EXPECT_STREQ(keyIdName(92), "OEM_7");
  EXPECT_EQ(virtualKeyOf(KeyS), 'S');
  EXPECT_EQ(virtualKeyOf(KeyAdd), 0x6B);

  // Every row has a name of its own that finds it again.
  std::set<std::string> names;
  for (int32_t id = 0; id < KeyIdEnd; ++id) {
    ASSERT_NE(keyIdName(id), nullptr);
    names.insert(keyIdName(id));
    EXPECT_EQ(keyIdByName(keyIdName(id)), id);
  }
  EXPECT_EQ(names.size(), size_t(KeyIdEnd));
  for (int32_t outside : {-1, int32_t(KeyIdEnd), 1000}) {
    EXPECT_EQ(virtualKeyOf(outside), 0);
    EXPECT_EQ(keyIdName(outside), nullptr);
    EXPECT_FALSE(isKeyDown(outside));
  }
  EXPECT_EQ(keyIdByName("left"), -1);
  EXPECT_EQ(keyIdByName(""), -1);
  EXPECT_EQ(keyIdByName(nullptr), -1);
}

TEST_F(Input, KeysAnswerByTheirCodeAndBothShiftsAndControlsTogether) {
  headlessSetKey('D', true);
  EXPECT_TRUE(isKeyDown(KeyD));
  EXPECT_FALSE(isKeyDown(KeyE));
  EXPECT_TRUE(isKeyDown(KeyD));  // held across polls, seen every time
  headlessSetKey('D', false);
  EXPECT_FALSE(isKeyDown(KeyD));

  headlessSetKey(0xA1, true);  // right Shift
  EXPECT_TRUE(isKeyDown(KeyLShift));
  EXPECT_TRUE(isKeyDown(KeyRShift));
  headlessReleaseAll();
  headlessSetKey(0xA2, true);  // left Control
  EXPECT_TRUE(isKeyDown(KeyRControl));
  EXPECT_TRUE(isKeyDown(KeyLControl));
  EXPECT_FALSE(isKeyDown(KeyLShift));
}

TEST_F(Input, MouseButtonsAndPosition) {
  headlessSetButtons(true, false);
  EXPECT_TRUE(mouseButtonDown(0));
  EXPECT_FALSE(mouseButtonDown(1));
  headlessSetButtons(false, true);
  EXPECT_FALSE(mouseButtonDown(0));
  EXPECT_TRUE(mouseButtonDown(1));
  EXPECT_TRUE(mouseButtonDown(255));  // any other value asks for the right button

  headlessSetMouse(-5, 812);
  EXPECT_EQ(mouseX(), -5.0f);
  EXPECT_EQ(mouseY(), 812.0f);
  headlessSetMouse(65536 + 20, -65536 - 3);  // taken as signed 16-bit whole numbers
  EXPECT_EQ(mouseX(), 20.0f);
  EXPECT_EQ(mouseY(), -3.0f);
}

TEST_F(Input, MouseInRectIncludesAllFourEdges) {
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{16, 600, true},  {0, 584, true},  {17, 600, false}, {16, 601, false},
               {-1, 590, false}, {8, 583, false}, {8, 592, true}};
  for (const Case& c : cases) {
    headlessSetMouse(c.x, c.y);
    EXPECT_EQ(mouseInRect(0, 584, 16, 600), c.inside) << c.x << "," << c.y;
  }
  // Fractional edges compare against the whole-pixel cursor.
  headlessSetMouse(10, 10);
  EXPECT_TRUE(mouseInRect(9.5f, 9.5f, 10.5f, 10.5f));
  EXPECT_FALSE(mouseInRect(10.5f, 9.5f, 11.5f, 10.5f));
}

// One frame of input as the script runner sets it between two steps: exactly these keys held,
// these tapped (down and up again before the step), and the held keys held back when asked (as a
// screen opening in that step does).
struct Frame {
  std::vector<int32_t> held;
  std::vector<int32_t> tapped;
  bool holdBack;
  // Space as the step sees it.
  bool down, pressed, downAsIs;
};

void playFrames(const std::vector<Frame>& frames) {
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    headlessReleaseAll();
    for (int32_t key : f.held) headlessSetKey(virtualKeyOf(key), true);
    for (int32_t key : f.tapped) headlessTapKey(virtualKeyOf(key));
    if (f.holdBack) holdBackInput();
    // Asked twice in a step: the snapshot does not change under it.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(isKeyDown(KeySpace), f.down) << "frame " << i + 1;
      EXPECT_EQ(keyPressed(KeySpace), f.pressed) << "frame " << i + 1;
      EXPECT_EQ(keyDownAsIs(KeySpace), f.downAsIs) << "frame " << i + 1;
    }
  }
}

TEST_F(Input, OneSnapshotAFramePressedOnceEvenForATap) {
  resetInput();
  SCOPED_TRACE("held over frames: pressed in the first only");
  playFrames({{{KeySpace}, {}, false, true, true, true},
              {{KeySpace}, {}, false, true, false, true},
              {{}, {}, false, false, false, false}});
  SCOPED_TRACE("a tap between two frames: pressed and down in one frame, never held");
  headlessTapKey(virtualKeyOf(KeySpace));
  EXPECT_TRUE(keyReleased(KeySpace));
  playFrames({{{}, {KeySpace}, false, true, true, true}, {{}, {}, false, false, false, false}});
  EXPECT_FALSE(keyReleased(KeySpace));
  EXPECT_FALSE(keyPressed(KeyReturn));
  SCOPED_TRACE("held back as a screen opens: nothing until let go, as is all along");
  playFrames({{{KeySpace}, {}, true, false, false, true},
              {{KeySpace}, {}, false, false, false, true},
              {{}, {}, false, false, false, false},
              {{KeySpace}, {}, false, true, true, true}});
  SCOPED_TRACE("a tap held back in its frame is gone in the next");
  playFrames({{{}, {KeySpace}, true, false, false, true}, {{}, {}, false, false, false, false}});
  SCOPED_TRACE("held back, let go and tapped again before the next frame: that press counts");
  playFrames(
      {{{KeySpace}, {}, true, false, false, true}, {{}, {KeySpace}, false, true, true, true}});
}

TEST_F(Input, ChooseKeysAndButtonsShareTheRule) {
  resetInput();
  headlessSetKey(virtualKeyOf(KeyRControl), true);
  headlessSetButtons(true, false);
  holdBackInput();
  EXPECT_FALSE(chooseKeyHeld());
  EXPECT_FALSE(mouseButtonDown(0));
  EXPECT_TRUE(mouseButtonDownAsIs(0));
  EXPECT_FALSE(anyKeyOrButtonDown());
  EXPECT_TRUE(anyKeyOrButtonDownAsIs());
  // The other Control is the same key to the keyboard: held back with it.
  headlessSetKey(virtualKeyOf(KeyLControl), true);
  EXPECT_FALSE(choosePressed());
  headlessReleaseAll();
  headlessSetButtons(true, false);
  EXPECT_FALSE(mouseButtonPressed(0));
  headlessSetButtons(false, false);
  EXPECT_FALSE(mouseButtonDown(0));
  headlessSetButtons(true, true);
  EXPECT_TRUE(mouseButtonPressed(0));
  EXPECT_TRUE(mouseButtonPressed(1));
  headlessReleaseAll();
  headlessTapKey(virtualKeyOf(KeyReturn));
  EXPECT_TRUE(choosePressed());
  EXPECT_FALSE(isKeyDown(KeyLControl));
}

}  // namespace
