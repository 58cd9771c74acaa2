// Samples on the mixer. Each sample owns one fixed mixer channel per voice and plays its voices in
// turn, so a one-voice sample played again cuts itself off and starts over, while different samples
// sound together. Without a sound device (or headless) samples still load but stay silent. The
// mixer itself (SDL2_mixer) is behind the sdlMixer calls of sdl_mixer.cpp, reached only once the
// device is open: a headless run never opens it, so it never converts a sample either.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "kit/backend.h"
#include "kit/files.h"
#include "kit/headless.h"
#include "kit/wav.h"

struct KitSample {
  bool loaded = false;         // the file was a readable PCM WAVE
  std::vector<uint8_t> mixed;  // the samples in the mixer's format (the chunk points here)
  KitMixerChunk* chunk = nullptr;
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
  unsigned opening = 1;            // counts the openings of the device, so stale channels are known
  std::vector<bool> channelTaken;  // index: mixer channel number
  int masterPercent = 100;         // the level every sample plays at, 0 (silent) to 100
};

Mixer mixer;

bool deviceOpen() {
  if (mixer.device == Device::NotTried) {
    mixer.device = Device::Missing;
    if (kitIsHeadless()) return false;  // headless runs never touch a sound device
    // Channels are handed out by number below; none exists until a sample asks.
    if (!sdlMixerOpen(mixer.masterPercent)) return false;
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
  sdlMixerChannels((int)mixer.channelTaken.size());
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
      sdlMixerHalt(channel);
      mixer.channelTaken[channel] = false;
    }
  }
  if (sample->chunk) sdlMixerFreeChunk(sample->chunk);
  sample->chunk = nullptr;
  sample->mixed = std::vector<uint8_t>();  // clear() would keep the memory
  sample->voices = 0;
  sample->nextVoice = 0;
  sample->loaded = false;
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
    sdlMixerClose();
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
  if (!sdlMixerConvert(wav, sample->mixed) || sample->mixed.empty()) return true;
  sample->chunk = sdlMixerChunk(sample->mixed, std::clamp(volume, 0, 100));
  if (!sample->chunk) return true;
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
  sdlMixerPlay(channel, sample->chunk, sample->loop);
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
         (size_t)channel < mixer.channelTaken.size() && sdlMixerSounding(channel);
}

void kitSetMasterVolume(int percent) {
  mixer.masterPercent = std::clamp(percent, 0, 100);
  if (mixer.device == Device::Open) sdlMixerMaster(mixer.masterPercent);
  // The mixer's master volume leaves the music channel alone: the music takes it in itself.
  kitApplyMusicVolume();
}

int kitMasterVolume() {
  return mixer.masterPercent;
}
