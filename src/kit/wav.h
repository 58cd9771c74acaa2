// Inside the kit: our own reader of RIFF WAVE files with PCM samples.
#pragma once

#include <cstddef>
#include <cstdint>

struct WavSound {
  int channels = 0;                  // 1 to 8
  int sampleRate = 0;                // frames per second, MinWavRate to MaxWavRate
  int bitsPerSample = 0;             // 8 (unsigned), 16 or 32 (signed, little-endian)
  const uint8_t* samples = nullptr;  // points into the bytes given to parseWav
  size_t sampleBytes = 0;            // whole frames only
};

// The most bytes a sound file may have. The game's sounds are short effects of a few tens of
// kilobytes; a larger file (or an endless one, such as a device) is refused after this many bytes.
constexpr size_t MaxWavFileBytes = 16u << 20;
// Sample rates a sound may have. Below the lowest, converting to the mixer's rate multiplies the
// samples by thousands (a 4 KB file at 1 Hz would take gigabytes).
constexpr int MinWavRate = 8000;
constexpr int MaxWavRate = 384000;
// The longest sound, in seconds: the converted samples stay in memory for the whole session.
constexpr size_t MaxWavSeconds = 60;

// The longest piece of music, in seconds, and the largest music file: music streams from memory
// on the mixer's music channel instead of being converted whole.
constexpr size_t MaxMusicSeconds = 180;
constexpr size_t MaxMusicFileBytes = 32u << 20;

// Reads the "fmt " and "data" chunks of a RIFF WAVE file held in memory. False for anything that is
// not plain PCM with both chunks inside the bytes, for a rate outside [MinWavRate, MaxWavRate] and
// for more than maxSeconds of sound; never reads outside [bytes, bytes + size).
bool parseWav(const uint8_t* bytes, size_t size, WavSound& sound,
              size_t maxSeconds = MaxWavSeconds);
