// A sound file from anywhere: parsed, loaded into a sample on the mixer (SDL's dummy audio driver
// stands in for a sound card, so the conversion to the mixer's format runs too) and played.
#include <cstdlib>

#include "fuzz_world.h"
#include "kit/kit.h"
#include "kit/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = false;
  if (!once) {
#ifdef _WIN32
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) _putenv_s("SDL_AUDIODRIVER", "dummy");
#else
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#endif
    once = true;
  }
  WavSound wav;
  if (parseWav(data, size, wav)) {
    FUZZ_CHECK(wav.channels >= 1 && wav.channels <= 8);
    FUZZ_CHECK(wav.bitsPerSample == 8 || wav.bitsPerSample == 16 || wav.bitsPerSample == 32);
    FUZZ_CHECK(wav.sampleRate > 0);
    FUZZ_CHECK(wav.samples >= data && wav.sampleBytes <= size_t(data + size - wav.samples));
    FUZZ_CHECK(wav.sampleBytes % size_t(wav.channels * wav.bitsPerSample / 8) == 0);
  }
  KitSample* sample = createKitSample();
  const bool loaded = loadSampleFromMemory(sample, data, size, 80, false, 3);
  FUZZ_CHECK(sampleLoaded(sample) == loaded);
  playSample(sample);
  playSample(sample);
  destroyKitSample(sample);
  return 0;
}
