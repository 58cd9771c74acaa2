// The sound bank: 21 one-voice samples played by SoundId. The fizz comes in FizzCopies copies,
// which the run hands out in turn so that burning powder can crackle several times at once; the
// booms come twice each.
#pragma once

#include <cstdint>

struct KitSample;

enum SoundId : uint8_t {
  SoundFizz = 0,       // 0..5 are the fizz copies, each played as itself
  SoundBoomFirst = 6,  // 6..11: boom1, boom2, boom3, boom1, boom2, boom3
  SoundTimesTwo = 12,
  SoundTimesFour = 13,
  SoundGold = 14,
  SoundDie = 15,
  SoundFail = 16,
  SoundWin = 17,
  SoundDrop = 18,
  SoundMenuMove = 19,
  SoundMenuSelect = 20,
};

constexpr int SoundCount = 21;
constexpr uint8_t FizzCopies = 6;

struct SoundBank {
  bool enabled = false;
  KitSample* samples[SoundCount] = {};
};

extern SoundBank soundBank;

// The file name (in the folder "sound") behind a SoundId.
const char* soundFileName(int id);
// Creates and loads the 21 samples, then enables the bank.
void loadSoundBank();
// Destroys the 21 samples and disables the bank.
void freeSoundBank();
// Starts a sound; does nothing before the bank is loaded or for an id above 20.
void playSound(uint8_t id);
