// Samples on the real mixer, with SDL's silent "dummy" sound device: each sample owns one channel
// per voice, a one-voice sample played again restarts on its own channel, and different samples
// sound together. This binary never selects the headless backend, which would keep the device shut.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h stands on its types.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include "kit/backend.h"
#include "kit/kit.h"
#include "portable.h"
#include "wav_bytes.h"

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

// The most memory the process has held at once so far, in bytes (0 where it cannot be read).
size_t peakMemory() {
#ifndef _WIN32
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (size_t)usage.ru_maxrss * 1024;
#else
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.PeakWorkingSetSize;
#endif
}

class Mixer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setEnvironment("SDL_AUDIODRIVER", "dummy"); }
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

// Damaged or absurd headers never reach the conversion: a file claiming 1 Hz would need 44,100
// times its size once converted. What loads keeps exactly its converted samples, no working room.
TEST_F(Mixer, AbsurdRatesAndLengthsAreRefusedBeforeConvertingAndMemoryStaysBounded) {
  const size_t mixerFrameBytes = 4;  // the device opens as 16-bit stereo at 44100 Hz
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    bool loads;
    double seconds;  // of sound, when it loads
  } cases[] = {
      {"1 Hz", monoWavBytes(1, 16, 2048), false, 0},
      {"2 Hz", monoWavBytes(2, 16, 2048), false, 0},
      {"8000 Hz", monoWavBytes(8000, 16, 2048), true, 2048 / 8000.0},
      {"data length near 4 GB", monoWavBytes(22050, 16, 2048, 0xFFFFFF00u), false, 0},
      {"one minute", monoWavBytes(8000, 8, 60 * 8000), true, 60},
      {"ten minutes", monoWavBytes(8000, 8, 600 * 8000), false, 0},
  };
  const size_t before = peakMemory();
  for (const auto& c : cases) {
    KitSample* s = createKitSample();
    EXPECT_EQ(loadSampleFromMemory(s, c.file.data(), c.file.size(), 100, false, 1), c.loads)
        << c.what;
    if (c.loads) {
      ASSERT_GE(kitSampleChannel(s, 0), 0) << c.what << ": the dummy sound device did not open";
      const double expected = c.seconds * 44100 * mixerFrameBytes;
      EXPECT_NEAR((double)kitSampleMemory(s), expected, expected * 0.01 + 64) << c.what;
    } else {
      EXPECT_EQ(kitSampleChannel(s, 0), -1) << c.what;
      EXPECT_EQ(kitSampleMemory(s), 0u) << c.what;
    }
    destroyKitSample(s);
  }

  // A sound file that never ends (a device, or a link to one) is refused without a read; a huge
  // plain file (sparse: 2 GB that take no room on disk) is read only as far as the largest sound
  // file may go, then refused.
  KitSample* s = createKitSample();
  if (std::FILE* endless = std::fopen("/dev/zero", "rb")) {
    std::fclose(endless);
    EXPECT_FALSE(loadSample(s, "/dev/zero", 100, false, 1));
  }
  const std::string huge = std::string(BW_BUILD_DIR) + "/mixer_test_huge.wav";
  {
    std::vector<uint8_t> head = monoWavBytes(22050, 16, 1024, 0x7FFFFF00u);
    std::FILE* file = std::fopen(huge.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(head.data(), 1, head.size(), file);
    std::fseek(file, 0x7FFFFF00L, SEEK_SET);
    std::fputc(1, file);
    std::fclose(file);
  }
  EXPECT_FALSE(loadSample(s, huge, 100, false, 1));
  std::remove(huge.c_str());
  destroyKitSample(s);
  // Both systems report the peak; a 0 means the report itself is broken.
  ASSERT_GT(before, 0u) << "the system reported no peak memory";
  EXPECT_LT(peakMemory() - before, (size_t)128 << 20) << "peak memory grew by this many bytes";
  kitCloseSound();
}

}  // namespace
