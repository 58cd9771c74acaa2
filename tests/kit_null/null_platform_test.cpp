// The kit on the null platform, as the headless runner links it: a headless session does all it
// does without reaching the SDL2 half, and a program that forgets to select the headless backend
// stops at its first call of that half, named, instead of running on without it.
#include <gtest/gtest.h>

#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "kit/virtual_keys.h"
#include "kit_sound/wav_bytes.h"

namespace {

// Death tests run before the others in the program, while the headless backend is not selected.
TEST(NullPlatformDeathTest, CallsOfTheSdlHalfStopTheProgramByName) {
  ASSERT_FALSE(kitIsHeadless());
  EXPECT_DEATH(kitMilliseconds(), "sdlTicks needs the SDL2 platform");
  EXPECT_DEATH(createGameWindow(RendererKind::SdlDefault), "sdlCreateWindow needs the SDL2");
  const std::vector<uint8_t> wav = monoWavBytes(22050, 16, 100);
  KitSample* sample = createKitSample();
  EXPECT_DEATH(loadSampleFromMemory(sample, wav.data(), wav.size(), 80, false, 1),
               "sdlMixerOpen needs the SDL2");
  destroyKitSample(sample);
}

TEST(NullPlatform, HeadlessSessionNeverReachesTheSdlHalf) {
  kitUseHeadless();
  createGameWindow(RendererKind::SdlDefault);
  ASSERT_TRUE(openWindow(ScreenWidth, ScreenHeight, true, "null"));
  setFrameRateCap(60);

  headlessSetClock(1234);
  EXPECT_EQ(kitMilliseconds(), 1234u);
  kitSleep(50);
  headlessSetKey(VkSpace, true);
  EXPECT_TRUE(kitKeyDown(VkSpace));
  EXPECT_FALSE(leftButtonDown());
  tellPlayer("Blastwick", "a line on standard error, and no message box");

  // A sample loads (its file is read and checked) but stays silent: it is never converted for a
  // mixer. Music is not even read.
  const std::vector<uint8_t> wav = monoWavBytes(22050, 16, 100);
  KitSample* sample = createKitSample();
  EXPECT_TRUE(loadSampleFromMemory(sample, wav.data(), wav.size(), 80, true, 3));
  EXPECT_TRUE(sampleLoaded(sample));
  EXPECT_EQ(kitSampleMemory(sample), 0u);
  playSample(sample);
  KitMusic* music = createKitMusic();
  EXPECT_FALSE(loadMusic(music, "music\\menu.wav"));
  playMusic(music, 500);
  kitSetMasterVolume(40);
  EXPECT_EQ(kitMasterVolume(), 40);

  EXPECT_TRUE(framePictureDue());
  presentFrame(true, true);
  passUndrawnFrame(true);
  presentFrame(true, true);
  EXPECT_EQ(headlessFramesPresented(), 3u);
  EXPECT_FALSE(quitRequested());
  headlessRequestClose();
  EXPECT_TRUE(quitRequested());

  destroyKitMusic(music);
  destroyKitSample(sample);
  closeGameWindow();
}

}  // namespace
