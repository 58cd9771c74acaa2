// The bytes of a small mono PCM WAV file for the mixer and music tests.
#pragma once

#include <cstdint>
#include <vector>

// `frames` frames of `bits` bits at `rate` in the given format tag (1 is PCM), the data chunk
// claiming `claimed` bytes (its real length when 0); the samples are a square wave.
inline std::vector<uint8_t> monoWavBytes(uint32_t rate, uint32_t bits, uint32_t frames,
                                         uint32_t claimed = 0, uint16_t format = 1) {
  const uint32_t bytes = frames * bits / 8;
  std::vector<uint8_t> b;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back((uint8_t)(v >> (8 * i)));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put(36 + bytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(format, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * bits / 8, 4);
  put(bits / 8, 2);
  put(bits, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(claimed ? claimed : bytes, 4);
  for (uint32_t i = 0; i < bytes; ++i) b.push_back((uint8_t)((i % 40) < 20 ? 0x30 : 0xD0));
  return b;
}
