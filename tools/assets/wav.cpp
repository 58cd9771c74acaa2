#include "wav.h"

#include <cmath>
#include <cstdio>

#include "kit/files.h"
#include "source_text.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// Byte by byte, as the numbers are: GCC 12 at -O3 takes a four-byte insert into the reserved
// vector for a write past its end (a false -Wstringop-overflow).
void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> wavBytes(const std::vector<float>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, SoundRate);
  put32(out, SoundRate * 2);  // bytes a second
  put16(out, 2);              // bytes a frame
  put16(out, 16);             // bits a sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : samples) {
    float clamped = s < -1.0f ? -1.0f : s > 1.0f ? 1.0f : s;
    put16(out, uint16_t(int16_t(std::lround(clamped * 32767.0f))));
  }
  return out;
}

void writeWav(const std::string& path, const std::vector<float>& samples) {
  std::vector<uint8_t> bytes = wavBytes(samples);
  std::string reason;
  if (!writeWholeFile(path, bytes.data(), bytes.size(), &reason))
    fail("cannot write " + path + ": " + reason);
}
