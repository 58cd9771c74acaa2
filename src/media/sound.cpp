// The sound bank: 21 one-voice samples. The fizz has six copies so that several grains of powder
// can crackle at once; each row owns its own sample even where rows share a file, because a
// one-voice sample played again cuts itself off.
#include "media/sound.h"

#include <string>

#include "kit/kit.h"

SoundBank soundBank;

namespace {

const char* const soundFiles[SoundCount] = {
    "fizz.wav",  "fizz.wav",     "fizz.wav",      "fizz.wav",  "fizz.wav",  "fizz.wav",
    "boom1.wav", "boom2.wav",    "boom3.wav",     "boom1.wav", "boom2.wav", "boom3.wav",
    "x2.wav",    "x4.wav",       "goldget.wav",   "die.wav",   "fail.wav",  "win.wav",
    "drop.wav",  "menumove.wav", "menuselect.wav"};

}  // namespace

const char* soundFileName(int id) {
  if (id < 0 || id >= SoundCount) return nullptr;
  return soundFiles[id];
}

void loadSoundBank() {
  for (int i = 0; i < SoundCount; ++i) {
    soundBank.samples[i] = createKitSample();
    std::string relative = std::string("sound\\") + soundFiles[i];
    loadSample(soundBank.samples[i], resolveDataPath(relative.c_str()), 100, false, 1);
  }
  soundBank.enabled = true;
}

void freeSoundBank() {
  // Disabled first, so a stray sound after this point finds no destroyed sample.
  soundBank.enabled = false;
  for (KitSample*& sample : soundBank.samples) {
    destroyKitSample(sample);
    sample = nullptr;
  }
}

void playSound(uint8_t id) {
  if (!soundBank.enabled || id >= SoundCount) return;
  kitNoteSound(id);
  playSample(soundBank.samples[id]);
}
