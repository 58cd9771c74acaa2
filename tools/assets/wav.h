// Writing sounds as RIFF WAVE files: 16-bit PCM, mono, 22050 samples a second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SoundRate = 22050;

// The complete file for the samples (each clamped to -1..1 and scaled to 16 bits).
std::vector<uint8_t> wavBytes(const std::vector<float>& samples);
// Writes the file; stops the tool with a message when that fails.
void writeWav(const std::string& path, const std::vector<float>& samples);
