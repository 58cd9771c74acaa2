// The game's music: a written score (data/music/*.txt) played by the instruments of
// instruments.h into one seamless loop, levelled and written as a WAV file.
#pragma once

#include <string>
#include <vector>

#include "score.h"

// The whole piece as samples at musicRate(); its last sample runs on into its first.
std::vector<float> renderScore(const Score& score);
// Reads the score and writes its rendering.
void makeMusic(const std::string& scorePath, const std::string& wavPath);
