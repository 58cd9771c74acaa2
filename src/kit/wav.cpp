// RIFF WAVE reading. Every length in the file is checked against the bytes really there before it
// is used, so a damaged file can only make the sound silent.
#include "kit/wav.h"

#include <cstring>

namespace {

uint32_t read32(const uint8_t* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint16_t read16(const uint8_t* p) {
  return (uint16_t)(p[0] | (p[1] << 8));
}

constexpr uint16_t FormatPcm = 1;

bool readFormat(const uint8_t* chunk, uint32_t length, WavSound& sound) {
  if (length < 16) return false;
  if (read16(chunk) != FormatPcm) return false;
  sound.channels = read16(chunk + 2);
  sound.sampleRate = (int)read32(chunk + 4);
  sound.bitsPerSample = read16(chunk + 14);
  bool bitsKnown =
      sound.bitsPerSample == 8 || sound.bitsPerSample == 16 || sound.bitsPerSample == 32;
  return bitsKnown && sound.channels >= 1 && sound.channels <= 8 &&
         sound.sampleRate >= MinWavRate && sound.sampleRate <= MaxWavRate;
}

}  // namespace

bool parseWav(const uint8_t* bytes, size_t size, WavSound& result, size_t maxSeconds) {
  result = WavSound();
  WavSound sound;
  if (!bytes || size < 12) return false;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  size_t dataLength = 0;
  size_t at = 12;
  while (!(haveFormat && data) && size - at >= 8) {
    const uint8_t* header = bytes + at;
    uint32_t length = read32(header + 4);
    size_t room = size - at - 8;
    if (length > room) return false;  // a chunk longer than the file: truncated or damaged
    const uint8_t* body = header + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (haveFormat || !readFormat(body, length, sound)) return false;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (data) return false;
      data = body;
      dataLength = length;
    }
    // Chunks are padded to an even length; the pad byte may be missing at the very end.
    at += 8 + (size_t)length + (length & 1u);
    if (at > size) at = size;
  }
  if (!haveFormat || !data) return false;
  size_t frameBytes = (size_t)sound.channels * (size_t)(sound.bitsPerSample / 8);
  sound.samples = data;
  sound.sampleBytes = dataLength - dataLength % frameBytes;
  if (sound.sampleBytes == 0) return false;
  if (sound.sampleBytes / frameBytes > maxSeconds * (size_t)sound.sampleRate) return false;
  result = sound;
  return true;
}
