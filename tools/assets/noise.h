// The tool's own random numbers: a fixed-seed xorshift, so every build makes the same bytes.
#pragma once

#include <cstdint>

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float unit() { return float(next() >> 8) / 16777216.0f; }
  // Uniform in [-1, 1).
  float signedUnit() { return unit() * 2.0f - 1.0f; }
  bool below(float p) { return unit() < p; }

 private:
  uint32_t state_;
};
