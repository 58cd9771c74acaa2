// Samples on SDL2_mixer. Each sample owns one fixed mixer channel per voice and plays its voices in
// turn, so a one-voice sample played again cuts itself off and starts over, while different samples
// sound together. Without a sound device (or headless) samples still load but stay silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kit/backend.h"
#include "kit/files.h"
#include "kit/headless.h"
#include "kit/wav.h"

struct KitSample {
  bool loaded = false;         // the file was a readable PCM WAVE
  std::vector<uint8_t> mixed;  // the samples in the mixer's format (Mix_Chunk points here)
  Mix_Chunk* chunk = nullptr;
  bool loop = false;
  int voices = 0;
  int channels[9] = {};
  int nextVoice = 0;
  unsigned device = 0;  // the opening of the sound device that the channels belong to
};

namespace {

constexpr int MaxVoices = 9;

enum class Device { NotTried, Open, Missing };

struct Mixer {
  Device device = Device::NotTried;
  unsigned opening = 1;  // counts the openings of the device, so stale channels are known
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  std::vector<bool> channelTaken;  // index: mixer channel number
  int masterPercent = 100;         // the level every sample plays at, 0 (silent) to 100
};

Mixer mixer;

bool deviceOpen() {
  if (mixer.device == Device::NotTried) {
    mixer.device = Device::Missing;
    if (kitIsHeadless()) return false;  // headless runs never touch a sound device
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_QuerySpec(&mixer.frequency, &mixer.format, &mixer.channels);
    // Channels are handed out by number below; none exists until a sample asks.
    Mix_AllocateChannels(0);
    Mix_MasterVolume(mixer.masterPercent * MIX_MAX_VOLUME / 100);
    mixer.device = Device::Open;
  }
  return mixer.device == Device::Open;
}

int takeChannel() {
  for (size_t i = 0; i < mixer.channelTaken.size(); ++i) {
    if (!mixer.channelTaken[i]) {
      mixer.channelTaken[i] = true;
      return (int)i;
    }
  }
  mixer.channelTaken.push_back(true);
  Mix_AllocateChannels((int)mixer.channelTaken.size());
  return (int)mixer.channelTaken.size() - 1;
}

// True when the sample's channels are channels of the device open now.
bool channelsCurrent(const KitSample* sample) {
  return mixer.device == Device::Open && sample->device == mixer.opening;
}

void unload(KitSample* sample) {
  for (int v = 0; v < sample->voices && channelsCurrent(sample); ++v) {
    int channel = sample->channels[v];
    if (channel >= 0 && (size_t)channel < mixer.channelTaken.size()) {
      Mix_HaltChannel(channel);
      mixer.channelTaken[channel] = false;
    }
  }
  if (sample->chunk) Mix_FreeChunk(sample->chunk);
  sample->chunk = nullptr;
  sample->mixed = std::vector<uint8_t>();  // clear() would keep the memory
  sample->voices = 0;
  sample->nextVoice = 0;
  sample->loaded = false;
}

SDL_AudioFormat sdlFormatOf(int bitsPerSample) {
  if (bitsPerSample == 8) return AUDIO_U8;
  if (bitsPerSample == 16) return AUDIO_S16LSB;
  return AUDIO_S32LSB;
}

// The most memory a conversion may work in. A sound within the length and rate limits needs far
// less; this only stops a format the limits did not foresee.
constexpr size_t MaxConversionBytes = 256u << 20;

// Converts the file's samples into the mixer's format; false leaves `out` empty. SDL converts in
// place in a buffer len_mult times the input; the result is then copied into a buffer of exactly
// its own size, so the working room is given back at once instead of for the whole session.
bool convertForMixer(const WavSound& wav, std::vector<uint8_t>& out) {
  out = std::vector<uint8_t>();
  SDL_AudioCVT cvt;
  int built =
      SDL_BuildAudioCVT(&cvt, sdlFormatOf(wav.bitsPerSample), (Uint8)wav.channels, wav.sampleRate,
                        mixer.format, (Uint8)mixer.channels, mixer.frequency);
  if (built < 0) return false;
  if (built == 0) {
    out.assign(wav.samples, wav.samples + wav.sampleBytes);
    return true;
  }
  const size_t mult = (size_t)(cvt.len_mult > 0 ? cvt.len_mult : 1);
  if (wav.sampleBytes > (size_t)INT32_MAX / mult || wav.sampleBytes * mult > MaxConversionBytes) {
    return false;
  }
  std::vector<uint8_t> work(wav.sampleBytes * mult);
  std::copy(wav.samples, wav.samples + wav.sampleBytes, work.begin());
  cvt.buf = work.data();
  cvt.len = (int)wav.sampleBytes;
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0 || (size_t)cvt.len_cvt > work.size()) {
    return false;
  }
  out.assign(work.begin(), work.begin() + cvt.len_cvt);
  return true;
}

}  // namespace

bool kitOpenSoundDevice() {
  return deviceOpen();
}

bool kitSoundDeviceIsOpen() {
  return mixer.device == Device::Open;
}

void kitCloseSound() {
  kitStopMusicForClose();
  if (mixer.device == Device::Open) {
    // Samples that still exist keep their (now meaningless) channel numbers; unload() skips them.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  unsigned opening = mixer.opening + 1;
  mixer = Mixer();
  mixer.opening = opening;
}

KitSample* createKitSample() {
  return new KitSample();
}

void destroyKitSample(KitSample* sample) {
  if (!sample) return;
  unload(sample);
  delete sample;
}

bool loadSampleFromMemory(KitSample* sample, const uint8_t* bytes, size_t size, int volume,
                          bool loop, int voices) {
  if (!sample) return false;
  unload(sample);
  WavSound wav;
  if (!parseWav(bytes, size, wav)) return false;
  sample->loaded = true;
  sample->loop = loop;
  if (!deviceOpen()) return true;  // a sample without a device: read, but silent
  if (!convertForMixer(wav, sample->mixed) || sample->mixed.empty()) return true;
  sample->chunk = Mix_QuickLoad_RAW(sample->mixed.data(), (Uint32)sample->mixed.size());
  if (!sample->chunk) return true;
  if (volume < 0) volume = 0;
  if (volume > 100) volume = 100;
  Mix_VolumeChunk(sample->chunk, (volume * MIX_MAX_VOLUME + 50) / 100);
  sample->voices = voices < 1 ? 1 : voices > MaxVoices ? MaxVoices : voices;
  for (int v = 0; v < sample->voices; ++v) sample->channels[v] = takeChannel();
  sample->device = mixer.opening;
  return true;
}

bool loadSample(KitSample* sample, const std::string& path, int volume, bool loop, int voices) {
  if (!sample) return false;
  unload(sample);
  std::FILE* file = openRegularFile(path);
  if (!file) return false;
  // One byte more than a sound may have tells a file that is too large (or endless) from one
  // that just fits, without reading the rest of it.
  std::vector<uint8_t> bytes;
  uint8_t block[65536];
  size_t got;
  while (bytes.size() <= MaxWavFileBytes &&
         (got = std::fread(block, 1, std::min(sizeof block, MaxWavFileBytes + 1 - bytes.size()),
                           file)) > 0)
    bytes.insert(bytes.end(), block, block + got);
  std::fclose(file);
  if (bytes.size() > MaxWavFileBytes) return false;
  return loadSampleFromMemory(sample, bytes.data(), bytes.size(), volume, loop, voices);
}

bool sampleLoaded(const KitSample* sample) {
  return sample && sample->loaded;
}

void playSample(KitSample* sample) {
  if (!sample || !sample->chunk || sample->voices == 0 || !channelsCurrent(sample)) return;
  int channel = sample->channels[sample->nextVoice];
  sample->nextVoice = (sample->nextVoice + 1) % sample->voices;
  // Playing on a channel that still sounds stops it there and starts over from the beginning.
  Mix_PlayChannel(channel, sample->chunk, sample->loop ? -1 : 0);
}

size_t kitSampleMemory(const KitSample* sample) {
  return sample ? sample->mixed.capacity() : 0;
}

int kitSampleChannel(const KitSample* sample, int voice) {
  if (!sample || voice < 0 || voice >= sample->voices || !channelsCurrent(sample)) return -1;
  return sample->channels[voice];
}

bool kitChannelPlaying(int channel) {
  return mixer.device == Device::Open && channel >= 0 &&
         (size_t)channel < mixer.channelTaken.size() && Mix_Playing(channel) != 0;
}

void kitSetMasterVolume(int percent) {
  mixer.masterPercent = std::clamp(percent, 0, 100);
  if (mixer.device == Device::Open) Mix_MasterVolume(mixer.masterPercent * MIX_MAX_VOLUME / 100);
  // The mixer's master volume leaves the music channel alone: the music takes it in itself.
  kitApplyMusicVolume();
}

int kitMasterVolume() {
  return mixer.masterPercent;
}
