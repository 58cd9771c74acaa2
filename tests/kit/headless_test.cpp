// The headless backend: frames are counted and kept, the present hook runs after each one, the
// close request is the caller's and sticks, sounds are logged against the frame whose step played
// them, and nothing ever waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "kit/raster.h"

namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    kitUseHeadless();
    headlessReset();
    headlessSetPresentHook(nullptr);
    headlessSetPrintSounds(false);
    createGameWindow(RendererKind::OpenGL);
    ASSERT_TRUE(openWindow(800, 600, true, "Blastwick"));
  }
  void TearDown() override {
    headlessSetPresentHook(nullptr);
    closeGameWindow();
  }
};

const uint8_t* pixelOf(const uint8_t* frame, int x, int y) {
  return frame + ((size_t)y * ScreenWidth + x) * 4;
}

TEST_F(Headless, PresentCountsFramesKeepsTheFrameAndRunsTheHook) {
  EXPECT_EQ(rendererKind(), RendererKind::OpenGL);
  uint32_t framesSeenByHook = 0;
  bool frameWasStoredBeforeHook = false;
  headlessSetPresentHook([&] {
    framesSeenByHook = headlessFramesPresented();
    frameWasStoredBeforeHook = std::memcmp(kitPresentedFrame(), rasterFramebuffer(),
                                           (size_t)ScreenWidth * ScreenHeight * 4) == 0;
  });
  EXPECT_EQ(headlessFramesPresented(), 0u);

  setViewTransform(0, 0, 0, 1, true);
  uint8_t* fb = rasterFramebuffer();
  uint8_t* p = fb + ((size_t)10 * ScreenWidth + 20) * 4;
  p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 255;
  presentFrame(true, true);
  EXPECT_EQ(headlessFramesPresented(), 1u);
  EXPECT_EQ(framesSeenByHook, 1u);
  EXPECT_TRUE(frameWasStoredBeforeHook);
  const uint8_t* shown = pixelOf(kitPresentedFrame(), 20, 10);
  EXPECT_EQ(shown[0], 200);
  EXPECT_EQ(shown[1], 100);
  EXPECT_EQ(shown[2], 50);

  // Drawing the next frame leaves the frame shown alone until it is presented.
  setViewTransform(0, 0, 0, 1, true);
  EXPECT_EQ(pixelOf(kitPresentedFrame(), 20, 10)[0], 200);
  presentFrame(true, true);
  EXPECT_EQ(pixelOf(kitPresentedFrame(), 20, 10)[0], 0);
  EXPECT_EQ(headlessFramesPresented(), 2u);
  EXPECT_EQ(framesSeenByHook, 2u);
}

// Presenting swaps the framebuffer with the frame shown instead of copying it; the buffer drawn
// next still reads and takes writes as the picture just presented, whichever way it is written
// first (a copy, a fill, a direct read), unless a clear comes first.
TEST_F(Headless, PresentingSwapsYetTheFrameDrawnNextStartsFromThePictureShown) {
  const std::string path = testing::TempDir() + "headless_swap_red.png";
  std::vector<uint8_t> red(4 * 4 * 4);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  ASSERT_TRUE(writePng(path, 4, 4, red.data()));
  KitImage* image = createKitImage();
  ASSERT_TRUE(loadImage(image, path, true, false));
  for (int firstWrite = 0; firstWrite < 3; ++firstWrite) {
    setViewTransform(0, 0, 0, 1, true);
    fillRect(20, 10, 21, 11, 0, 1, 0, 1);  // green at (20, 10)
    presentFrame(true, true);
    const uint8_t* shownBefore = kitPresentedFrame();
    if (firstWrite == 0) drawImageRect(image, 0, 0, 4, 4, 100, 100, false, false);
    if (firstWrite == 1) fillRect(100, 100, 104, 104, 1, 0, 0, 1);
    if (firstWrite == 2) rasterFramebuffer()[(100 * ScreenWidth + 100) * 4] = 255;
    // The picture shown is untouched by the drawing after it.
    EXPECT_EQ(kitPresentedFrame(), shownBefore);
    EXPECT_EQ(pixelOf(kitPresentedFrame(), 100, 100)[0], 0) << firstWrite;
    EXPECT_EQ(pixelOf(kitPresentedFrame(), 20, 10)[1], 255) << firstWrite;
    presentFrame(true, true);
    EXPECT_EQ(pixelOf(kitPresentedFrame(), 20, 10)[1], 255) << firstWrite << ": lost";
    EXPECT_EQ(pixelOf(kitPresentedFrame(), 100, 100)[0], 255) << firstWrite;
  }
  // A clear first: nothing of the picture before comes back.
  setViewTransform(0, 0, 0, 1, true);
  drawImageRect(image, 0, 0, 4, 4, 200, 200, false, false);
  presentFrame(true, true);
  EXPECT_EQ(pixelOf(kitPresentedFrame(), 20, 10)[1], 0);
  EXPECT_EQ(pixelOf(kitPresentedFrame(), 100, 100)[0], 0);
  EXPECT_EQ(pixelOf(kitPresentedFrame(), 201, 201)[0], 255);
  destroyKitImage(image);
}

// A step passed undrawn is a frame to the counter and the hook, and leaves the picture shown.
TEST_F(Headless, AnUndrawnStepCountsAndKeepsThePicture) {
  uint32_t hookRuns = 0;
  headlessSetPresentHook([&] { ++hookRuns; });
  setViewTransform(0, 0, 0, 2, true);
  fillRect(20, 10, 21, 11, 0, 0, 1, 1);
  presentFrame(true, false);
  const uint32_t counted = kitFramesPresented();
  const std::vector<uint8_t> shown(kitPresentedFrame(),
                                   kitPresentedFrame() + (size_t)ScreenWidth * ScreenHeight * 4);
  EXPECT_TRUE(framePictureDue());
  fillRect(300, 300, 310, 310, 1, 1, 1, 1);
  passUndrawnFrame(true);
  passUndrawnFrame(true);
  EXPECT_EQ(headlessFramesPresented(), 3u);
  EXPECT_EQ(kitFramesPresented(), counted + 2);
  EXPECT_EQ(hookRuns, 3u);
  EXPECT_EQ(std::memcmp(shown.data(), kitPresentedFrame(), shown.size()), 0);
  // The view was put back: a fill at the corner lands at the corner.
  fillRect(0, 0, 2, 2, 1, 1, 1, 1);
  EXPECT_EQ(pixelOf(rasterFramebuffer(), 1, 1)[0], 255);
}

TEST_F(Headless, PresentPutsTheViewBackOnlyWhenAsked) {
  KitImage* handle = createKitImage();
  for (bool resetView : {true, false}) {
    // At zoom 2 the square at the top-left corner lands far outside the screen.
    setViewTransform(0, 0, 0, 2, true);
    presentFrame(true, resetView);
    fillRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(pixelOf(rasterFramebuffer(), 5, 5)[0], resetView ? 255 : 0) << resetView;
    // Presenting does not clear what was drawn.
    EXPECT_EQ(pixelOf(rasterFramebuffer(), 5, 5)[0], resetView ? 255 : 0);
  }
  destroyKitImage(handle);
  setViewTransform(0, 0, 0, 1, true);
}

TEST_F(Headless, CloseRequestIsTheCallersAndSticks) {
  EXPECT_FALSE(quitRequested());
  presentFrame(true, true);
  EXPECT_FALSE(quitRequested());
  headlessRequestClose();
  EXPECT_TRUE(quitRequested());
  presentFrame(true, true);
  presentFrame(false, false);
  EXPECT_TRUE(quitRequested());
  headlessReset();
  EXPECT_FALSE(quitRequested());
  EXPECT_EQ(headlessFramesPresented(), 0u);
}

TEST_F(Headless, SoundsBelongToTheFramePresentedNext) {
  kitNoteSound(19);  // in the step of frame 1, before anything was presented
  presentFrame(true, true);
  presentFrame(true, true);
  testing::internal::CaptureStdout();
  headlessSetPrintSounds(true);
  kitNoteSound(3);
  kitNoteSound(20);
  headlessSetPrintSounds(false);
  kitNoteSound(7);
  std::string printed = testing::internal::GetCapturedStdout();

  const std::vector<std::pair<uint32_t, int>> expected = {{1, 19}, {3, 3}, {3, 20}, {3, 7}};
  EXPECT_EQ(headlessSoundLog(), expected);
  EXPECT_EQ(printed, "3 sound 3\n3 sound 20\n");
  headlessClearSoundLog();
  EXPECT_TRUE(headlessSoundLog().empty());
}

// A runner playing millions of frames notes millions of sounds; the log keeps only the latest.
TEST_F(Headless, SoundLogStaysBoundedAndKeepsTheLatest) {
  const size_t total = 3 * HeadlessSoundLogLimit + 5;
  for (size_t i = 0; i < total; ++i) kitNoteSound(int(i % 1000));
  const auto& log = headlessSoundLog();
  EXPECT_LE(log.size(), HeadlessSoundLogLimit);
  EXPECT_GE(log.size(), HeadlessSoundLogLimit / 2);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().second, int((total - 1) % 1000));
  // Still in order, with nothing lost inside what is kept.
  for (size_t i = 1; i < log.size(); ++i)
    ASSERT_EQ(log[i].second, (log[i - 1].second + 1) % 1000) << i;
}

TEST_F(Headless, InputAndClockAreTheCallers) {
  const struct {
    int held;
    std::vector<int> answering;  // every code that reads as held
  } cases[] = {
      {0xA0, {0xA0, 0xA1, 0x10}},  // either Shift answers for both
      {0xA1, {0xA0, 0xA1, 0x10}},
      {0xA3, {0xA2, 0xA3, 0x11}},  // either Control too
      {0x12, {0x12, 0xA4, 0xA5}},
      {0x41, {0x41}},
      {0x20, {0x20}},
  };
  const int probes[] = {0x10, 0x11, 0x12, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x41, 0x42, 0x20};
  for (const auto& c : cases) {
    headlessSetKey(c.held, true);
    for (int code : probes) {
      bool expected = std::find(c.answering.begin(), c.answering.end(), code) != c.answering.end();
      EXPECT_EQ(kitKeyDown(code), expected) << std::hex << c.held << " asked " << code;
    }
    headlessSetKey(c.held, false);
    EXPECT_FALSE(kitKeyDown(c.held));
  }
  // Both Shifts held: letting one go leaves Shift held; a key set twice is still one key.
  headlessSetKey(0xA0, true);
  headlessSetKey(0xA1, true);
  headlessSetKey(0xA1, true);
  headlessSetKey(0xA0, false);
  EXPECT_TRUE(kitKeyDown(0x10));
  headlessSetKey(0xA1, false);
  EXPECT_FALSE(kitKeyDown(0x10));
  // Codes outside the table are never held and never touch memory outside it.
  headlessSetKey(-1, true);
  headlessSetKey(256, true);
  headlessSetKey(100000, true);
  for (int code : {-1, 0, 256, 100000}) EXPECT_FALSE(kitKeyDown(code)) << code;

  headlessSetMouse(-5, 612);
  headlessSetButtons(true, false);
  EXPECT_EQ(kitCursorX(), -5);
  EXPECT_EQ(kitCursorY(), 612);
  EXPECT_TRUE(leftButtonDown());
  EXPECT_FALSE(rightButtonDown());
  headlessSetKey(0x25, true);
  headlessReleaseAll();
  EXPECT_FALSE(kitKeyDown(0x25));
  EXPECT_FALSE(leftButtonDown());
  EXPECT_EQ(kitCursorX(), -5);  // the cursor stays where it was put

  EXPECT_EQ(kitMilliseconds(), 0u);
  headlessSetClock(123456);
  EXPECT_EQ(kitMilliseconds(), 123456u);
}

// The wheel's notches belong to one step: they add up until the next presented frame, which
// takes them back to 0; a turn made by the present hook is the next step's.
TEST_F(Headless, WheelNotchesLastUntilTheNextFrame) {
  EXPECT_EQ(kitWheelSteps(), 0);
  headlessTurnWheel(2);
  headlessTurnWheel(-5);
  EXPECT_EQ(kitWheelSteps(), -3);
  presentFrame(true, true);
  EXPECT_EQ(kitWheelSteps(), 0);
  headlessSetPresentHook([] { headlessTurnWheel(1); });
  presentFrame(true, true);
  EXPECT_EQ(kitWheelSteps(), 1);
  headlessSetPresentHook(nullptr);
  headlessReleaseAll();
  EXPECT_EQ(kitWheelSteps(), 0);
}

TEST_F(Headless, NeverWaits) {
  setFrameRateCap(60);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) {
    presentFrame(true, true);
    kitSleep(1000);
  }
  auto took = std::chrono::steady_clock::now() - start;
  // Waiting for the cap alone would take 1.6 s, the sleeps 100 s.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1000);
  EXPECT_EQ(headlessFramesPresented(), 100u);
}

}  // namespace
