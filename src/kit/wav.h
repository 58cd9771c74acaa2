// Inside the kit: our own reader of RIFF WAVE files with PCM samples.
#pragma once

#include <cstddef>
#include <cstdint>

struct WavSound {
  int channels = 0;                  // 1 to 8
  int sampleRate = 0;                // frames per second
  int bitsPerSample = 0;             // 8 (unsigned), 16 or 32 (signed, little-endian)
  const uint8_t* samples = nullptr;  // points into the bytes given to parseWav
  size_t sampleBytes = 0;            // whole frames only
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE file held in memory. False for anything that is
// not plain PCM with both chunks inside the bytes; never reads outside [bytes, bytes + size).
bool parseWav(const uint8_t* bytes, size_t size, WavSound& sound);
