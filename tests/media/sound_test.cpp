// The sound bank, heard through the headless backend's sound log.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "media/sound.h"
#include "media_fixture.h"

namespace {

// A tiny valid PCM WAVE file: 8 frames of 16-bit mono silence.
void writeWav(const std::string& path) {
  auto u32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
  };
  auto u16 = [](std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
  };
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  u32(b, 36 + 16);
  for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
  u32(b, 16);
  u16(b, 1);      // PCM
  u16(b, 1);      // mono
  u32(b, 22050);  // frames per second
  u32(b, 44100);  // bytes per second
  u16(b, 2);      // block
  u16(b, 16);     // bits
  for (char c : std::string("data")) b.push_back(uint8_t(c));
  u32(b, 16);
  b.resize(b.size() + 16, 0);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

std::vector<int> playedIds() {
  std::vector<int> ids;
  for (const auto& entry : headlessSoundLog()) ids.push_back(entry.second);
  return ids;
}

class SoundBankTest : public DataFolder {
 protected:
  void TearDown() override {
    freeSoundBank();
    DataFolder::TearDown();
  }
};

TEST_F(SoundBankTest, NothingPlaysBeforeTheBankIsLoadedOrAfterItIsFreed) {
  for (uint8_t id : {0, 3, 14, 20}) playSound(id);
  EXPECT_TRUE(headlessSoundLog().empty());
  loadSoundBank();
  playSound(14);
  freeSoundBank();
  playSound(14);
  EXPECT_EQ(playedIds(), std::vector<int>({14}));
}

TEST_F(SoundBankTest, EveryIdPlaysItselfAndIdsPastTheTablePlayNothing) {
  loadSoundBank();
  // The fizz copies are handed out by the run (takeFizzCopy); the bank plays the one asked for.
  for (uint8_t id : {3, 0, 0, 5, 14}) playSound(id);
  playSound(21);
  playSound(255);
  EXPECT_EQ(playedIds(), std::vector<int>({3, 0, 0, 5, 14}));
}

TEST_F(SoundBankTest, EachRowLoadsItsOwnFile) {
  const char* files[SoundCount] = {
      "fizz.wav",  "fizz.wav",     "fizz.wav",      "fizz.wav",  "fizz.wav",  "fizz.wav",
      "boom1.wav", "boom2.wav",    "boom3.wav",     "boom1.wav", "boom2.wav", "boom3.wav",
      "x2.wav",    "x4.wav",       "goldget.wav",   "die.wav",   "fail.wav",  "win.wav",
      "drop.wav",  "menumove.wav", "menuselect.wav"};
  for (int id = 0; id < SoundCount; ++id) EXPECT_STREQ(soundFileName(id), files[id]) << id;
  EXPECT_EQ(soundFileName(21), nullptr);

  // Only two files exist: exactly their rows hold sound, each in a sample of its own.
  writeWav(path("sound/boom2.wav"));
  writeWav(path("sound/menuselect.wav"));
  loadSoundBank();
  for (int id = 0; id < SoundCount; ++id) {
    bool present = id == 7 || id == 10 || id == 20;
    EXPECT_EQ(sampleLoaded(soundBank.samples[id]), present) << id;
  }
  EXPECT_NE(soundBank.samples[7], soundBank.samples[10]);
  // A silent sample is still logged as played.
  playSound(SoundDie);
  EXPECT_EQ(playedIds(), std::vector<int>({15}));
}

}  // namespace
