// Samples on the real mixer, with SDL's silent "dummy" sound device: each sample owns one channel
// per voice, a one-voice sample played again restarts on its own channel, and different samples
// sound together. This binary never selects the headless backend, which would keep the device shut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"

namespace {

// Two seconds of a 16-bit mono tone: long enough to still sound while the test looks.
std::vector<uint8_t> toneWav() {
  const uint32_t frames = 44100;
  std::vector<uint8_t> b;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back((uint8_t)(v >> (8 * i)));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put(36 + frames * 2, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(22050, 4);
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) put((i % 50) < 25 ? 6000 : (uint32_t)-6000, 2);
  return b;
}

class Mixer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  KitSample* load(int voices) {
    KitSample* s = createKitSample();
    EXPECT_TRUE(loadSampleFromMemory(s, wav.data(), wav.size(), 100, false, voices));
    return s;
  }
  std::vector<uint8_t> wav = toneWav();
};

TEST_F(Mixer, OneVoiceRestartsItselfWhileDifferentSamplesSoundTogether) {
  KitSample* a = load(1);
  KitSample* b = load(1);
  KitSample* c = load(3);
  const int a0 = kitSampleChannel(a, 0), b0 = kitSampleChannel(b, 0);
  ASSERT_GE(a0, 0) << "the dummy sound device did not open";
  EXPECT_EQ(kitSampleChannel(a, 1), -1);
  std::set<int> channels = {a0, b0, kitSampleChannel(c, 0), kitSampleChannel(c, 1),
                            kitSampleChannel(c, 2)};
  EXPECT_EQ(channels.size(), 5u) << "every voice of every sample has a channel of its own";

  playSample(a);
  playSample(a);
  EXPECT_TRUE(kitChannelPlaying(a0));
  EXPECT_FALSE(kitChannelPlaying(b0));
  playSample(b);
  EXPECT_TRUE(kitChannelPlaying(a0));
  EXPECT_TRUE(kitChannelPlaying(b0));

  // A sample with three voices takes them in turn.
  for (int played = 1; played <= 3; ++played) {
    playSample(c);
    for (int v = 0; v < 3; ++v)
      EXPECT_EQ(kitChannelPlaying(kitSampleChannel(c, v)), v < played) << played << " " << v;
  }

  // Destroying a sample stops it and frees its channel for the next sample.
  destroyKitSample(a);
  EXPECT_FALSE(kitChannelPlaying(a0));
  KitSample* d = load(1);
  EXPECT_EQ(kitSampleChannel(d, 0), a0);
  EXPECT_TRUE(kitChannelPlaying(b0));

  // A failed load leaves the sample silent and gives its channel back.
  std::vector<uint8_t> broken(wav.begin(), wav.begin() + 40);
  EXPECT_FALSE(loadSampleFromMemory(d, broken.data(), broken.size(), 100, false, 1));
  EXPECT_EQ(kitSampleChannel(d, 0), -1);
  playSample(d);
  EXPECT_FALSE(kitChannelPlaying(a0));

  for (KitSample* s : {b, c, d}) destroyKitSample(s);
  EXPECT_FALSE(kitChannelPlaying(b0));
}

TEST_F(Mixer, SamplesFromBeforeTheDeviceClosedStaySilentAndLeaveNewOnesAlone) {
  KitSample* old = load(1);
  ASSERT_GE(kitSampleChannel(old, 0), 0);
  playSample(old);
  kitCloseSound();  // the window's end
  EXPECT_EQ(kitSampleChannel(old, 0), -1);
  playSample(old);

  KitSample* fresh = load(1);  // opens the device again
  const int channel = kitSampleChannel(fresh, 0);
  ASSERT_GE(channel, 0);
  playSample(fresh);
  destroyKitSample(old);  // must not stop or free the channel the new sample has now
  EXPECT_TRUE(kitChannelPlaying(channel));
  KitSample* other = load(1);
  EXPECT_NE(kitSampleChannel(other, 0), channel);
  destroyKitSample(fresh);
  destroyKitSample(other);
  kitCloseSound();
}

}  // namespace
