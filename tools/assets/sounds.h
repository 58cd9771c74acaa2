// The game's 13 sounds, made in code: noise and tones through envelopes and filters.
#pragma once

#include <string>
#include <vector>

struct SoundRecipe {
  const char* file;              // e.g. "boom1.wav"
  std::vector<float> (*make)();  // the raw sound, before levelling and fades
};

// Every sound the game loads, in the order of their files.
const std::vector<SoundRecipe>& soundRecipes();
// Levels a raw sound to a peak of -3 dBFS and fades both ends over 5 ms, against clicks.
void finishSound(std::vector<float>& samples);
// Writes every sound into the folder.
void makeSounds(const std::string& outFolder);
