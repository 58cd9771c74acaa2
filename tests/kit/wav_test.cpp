// Our RIFF WAVE reader on good and damaged bytes. Damaged files must leave the sample silent and
// must never make the reader look outside the bytes it was given (the sanitizer build checks the
// second: every case is parsed from a heap copy of exactly its own size).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "kit/wav.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
  b.push_back((uint8_t)v);
  b.push_back((uint8_t)(v >> 8));
}

void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

Bytes chunk(const char* id, const Bytes& body, bool pad = true) {
  Bytes b(id, id + 4);
  put32(b, (uint32_t)body.size());
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2) b.push_back(0);
  return b;
}

Bytes formatBody(int tag, int channels, int rate, int bits) {
  Bytes b;
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * bits / 8);
  put16(b, channels * bits / 8);
  put16(b, bits);
  return b;
}

Bytes riff(const std::vector<Bytes>& chunks, const char* kind = "WAVE") {
  Bytes inner(kind, kind + 4);
  for (const Bytes& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
  Bytes b = {'R', 'I', 'F', 'F'};
  put32(b, (uint32_t)inner.size());
  b.insert(b.end(), inner.begin(), inner.end());
  return b;
}

Bytes samples(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = (uint8_t)(i * 7 + 1);
  return b;
}

// A plain 16-bit mono file of 100 frames.
Bytes goodWav() {
  return riff({chunk("fmt ", formatBody(1, 1, 22050, 16)), chunk("data", samples(200))});
}

bool parses(const Bytes& bytes, WavSound& sound) {
  // An exact-size heap copy, so that a read one byte too far is caught.
  uint8_t* copy = new uint8_t[bytes.size() ? bytes.size() : 1];
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  bool ok = parseWav(copy, bytes.size(), sound);
  if (ok) {
    EXPECT_GE(sound.samples, copy);
    EXPECT_LE(sound.samples + sound.sampleBytes, copy + bytes.size());
  }
  delete[] copy;
  return ok;
}

TEST(Wav, ReadsFormatAndSamplesWhereverTheChunksStand) {
  WavSound sound;
  ASSERT_TRUE(parses(goodWav(), sound));
  EXPECT_EQ(sound.channels, 1);
  EXPECT_EQ(sound.sampleRate, 22050);
  EXPECT_EQ(sound.bitsPerSample, 16);
  EXPECT_EQ(sound.sampleBytes, 200u);

  // Other chunks before, an odd-length chunk with its pad byte, "data" before "fmt ", a longer
  // "fmt " chunk: all fine. A data length that is not whole frames keeps the whole frames.
  Bytes list = chunk("LIST", samples(5));
  Bytes fmt18 = formatBody(1, 2, 44100, 8);
  put16(fmt18, 0);
  Bytes b = riff({list, chunk("data", samples(7)), chunk("fmt ", fmt18)});
  ASSERT_TRUE(parseWav(b.data(), b.size(), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.bitsPerSample, 8);
  EXPECT_EQ(sound.sampleBytes, 6u);
  EXPECT_EQ(sound.samples[0], 1);  // the first data byte, not the pad or the header
  EXPECT_EQ(sound.samples, b.data() + 12 + 14 + 8);

  // The last chunk may lack its pad byte.
  b = riff({chunk("fmt ", formatBody(1, 1, 8000, 8)), chunk("data", samples(3), false)});
  ASSERT_TRUE(parseWav(b.data(), b.size(), sound));
  EXPECT_EQ(sound.sampleBytes, 3u);
}

TEST(Wav, DamagedOrForeignFilesAreRefused) {
  Bytes good = goodWav();
  Bytes fmt = chunk("fmt ", formatBody(1, 1, 22050, 16));
  Bytes data = chunk("data", samples(200));
  Bytes longData = data;
  longData[4] = 201;  // the length claims one byte more than the file holds
  Bytes hugeData = data;
  hugeData[7] = 0xFF;
  Bytes shortFmt = formatBody(1, 1, 22050, 16);
  shortFmt.resize(14);
  shortFmt = chunk("fmt ", shortFmt);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"header cut short", Bytes(good.begin(), good.begin() + 11)},
      {"cut inside the format chunk", Bytes(good.begin(), good.begin() + 30)},
      {"cut inside the samples", Bytes(good.begin(), good.end() - 1)},
      {"not RIFF",
       [&] {
         Bytes b = good;
         b[0] = 'X';
         return b;
       }()},
      {"not WAVE", riff({fmt, data}, "AVI ")},
      {"data longer than the file", riff({fmt, longData})},
      {"data length near 4 GB", riff({fmt, hugeData})},
      {"float samples", riff({chunk("fmt ", formatBody(3, 1, 22050, 32)), data})},
      {"compressed", riff({chunk("fmt ", formatBody(0x55, 1, 22050, 16)), data})},
      {"24-bit", riff({chunk("fmt ", formatBody(1, 1, 22050, 24)), chunk("data", samples(210))})},
      {"no channels", riff({chunk("fmt ", formatBody(1, 0, 22050, 16)), data})},
      {"no sample rate", riff({chunk("fmt ", formatBody(1, 1, 0, 16)), data})},
      {"format chunk too short", riff({shortFmt, data})},
      {"no format chunk", riff({data})},
      {"no data chunk", riff({fmt})},
      {"empty data", riff({fmt, chunk("data", {})})},
      {"less than one frame", riff({fmt, chunk("data", samples(1))})},
      {"two format chunks", riff({fmt, fmt, data})},
  };
  for (const auto& c : cases) {
    WavSound sound;
    sound.channels = 99;
    EXPECT_FALSE(parses(c.bytes, sound)) << c.what;
    EXPECT_EQ(sound.channels, 0) << c.what;
    EXPECT_EQ(sound.samples, nullptr) << c.what;
  }
  WavSound sound;
  EXPECT_FALSE(parseWav(nullptr, 100, sound));
}

TEST(Wav, EveryCutOfAFileIsSafe) {
  Bytes good = riff({chunk("LIST", samples(9)), chunk("fmt ", formatBody(1, 2, 11025, 16)),
                     chunk("data", samples(64))});
  for (size_t n = 0; n < good.size(); ++n) {
    WavSound sound;
    EXPECT_FALSE(parses(Bytes(good.begin(), good.begin() + n), sound)) << n;
  }
  WavSound sound;
  EXPECT_TRUE(parses(good, sound));
}

TEST(Wav, SamplesLoadWithoutASoundDeviceAndStaySilentWhenDamaged) {
  kitUseHeadless();  // no sound device: the sample is read but never sounds
  KitSample* sample = createKitSample();
  EXPECT_FALSE(sampleLoaded(sample));
  playSample(sample);  // silent, harmless

  Bytes good = goodWav();
  EXPECT_TRUE(loadSampleFromMemory(sample, good.data(), good.size(), 100, false, 1));
  EXPECT_TRUE(sampleLoaded(sample));
  playSample(sample);

  Bytes bad(good.begin(), good.end() - 10);
  EXPECT_FALSE(loadSampleFromMemory(sample, bad.data(), bad.size(), 100, false, 1));
  EXPECT_FALSE(sampleLoaded(sample));  // a failed load leaves nothing of the one before
  playSample(sample);

  std::string path = std::string(BW_BUILD_DIR) + "/kit_test_sample.wav";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(good.data(), 1, good.size(), f);
  std::fclose(f);
  EXPECT_TRUE(loadSample(sample, path, 100, false, 1));
  EXPECT_TRUE(sampleLoaded(sample));
  std::remove(path.c_str());
  EXPECT_FALSE(loadSample(sample, path, 100, false, 1));  // missing file
  EXPECT_FALSE(sampleLoaded(sample));

  destroyKitSample(sample);
  destroyKitSample(nullptr);
  EXPECT_FALSE(sampleLoaded(nullptr));
  playSample(nullptr);
}

}  // namespace
