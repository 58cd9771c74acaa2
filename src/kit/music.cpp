// Music on the mixer's music channel: one looping piece at a time, streamed by the mixer from a
// copy of its file held in memory, so changing pieces never waits on the disk. A change fades the
// old piece out and the new one in; the frame that asks only starts the fade, and the step at
// each presented frame starts the next piece once the old one has gone quiet, so music never holds
// up a frame. Headless, and without a sound device, music is never read and never sounds: the
// mixer's calls (sdl_mixer.cpp) are reached only while the device is open.

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/files.h"
#include "kit/headless.h"
#include "kit/wav.h"

struct KitMusic {
  // A plain WAVE file made from the checked samples of the one read, so the mixer never parses
  // anything but the simplest form (the mixer reads from here while it plays).
  std::vector<uint8_t> wave;
  KitMixerMusic* music = nullptr;
};

namespace {

struct MusicChannel {
  KitMusic* wanted = nullptr;   // what the game asked for last (null: silence)
  KitMusic* playing = nullptr;  // what the channel holds, perhaps still fading out
  int fadeMs = 0;
  int percent = 100;  // the music's own volume, under the master volume
};

MusicChannel channel;

void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back((uint8_t)(value >> (8 * i)));
}

std::vector<uint8_t> plainWave(const WavSound& sound) {
  std::vector<uint8_t> out;
  out.reserve(44 + sound.sampleBytes);
  const uint32_t frameBytes = (uint32_t)(sound.channels * sound.bitsPerSample / 8);
  const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
  out.insert(out.end(), tags[0], tags[0] + 4);
  put(out, (uint32_t)(36 + sound.sampleBytes), 4);
  out.insert(out.end(), tags[1], tags[1] + 4);
  out.insert(out.end(), tags[2], tags[2] + 4);
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, (uint32_t)sound.channels, 2);
  put(out, (uint32_t)sound.sampleRate, 4);
  put(out, (uint32_t)sound.sampleRate * frameBytes, 4);
  put(out, frameBytes, 2);
  put(out, (uint32_t)sound.bitsPerSample, 2);
  out.insert(out.end(), tags[3], tags[3] + 4);
  put(out, (uint32_t)sound.sampleBytes, 4);
  out.insert(out.end(), sound.samples, sound.samples + sound.sampleBytes);
  return out;
}

void unload(KitMusic* music) {
  if (channel.playing == music) {
    // Halted first: freeing a piece that is fading out would wait for the fade.
    sdlMusicHalt();
    channel.playing = nullptr;
  }
  if (channel.wanted == music) channel.wanted = nullptr;
  if (music->music) sdlMusicFree(music->music);
  music->music = nullptr;
  music->wave = std::vector<uint8_t>();
}

void applyVolume() {
  if (!kitSoundDeviceIsOpen()) return;
  sdlMusicLevel(kitMasterVolume(), channel.percent);
}

}  // namespace

KitMusic* createKitMusic() {
  return new KitMusic();
}

void destroyKitMusic(KitMusic* music) {
  if (!music) return;
  unload(music);
  delete music;
}

bool loadMusic(KitMusic* music, const std::string& path) {
  if (!music) return false;
  unload(music);
  // Nothing to hear headless or without a device: the file is not even read.
  if (kitIsHeadless() || !kitOpenSoundDevice()) return false;
  std::string bytes;
  // One byte more than a piece may have tells a file that is too large from one that just fits.
  if (!readFileStart(path, bytes, MaxMusicFileBytes + 1) || bytes.size() > MaxMusicFileBytes)
    return false;
  WavSound sound;
  if (!parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sound,
                MaxMusicSeconds))
    return false;
  music->wave = plainWave(sound);
  music->music = sdlMusicLoad(music->wave);
  if (!music->music) {
    music->wave = std::vector<uint8_t>();
    return false;
  }
  return true;
}

bool musicLoaded(const KitMusic* music) {
  return music && music->music;
}

void playMusic(KitMusic* music, int fadeMs) {
  channel.wanted = music;
  channel.fadeMs = std::max(fadeMs, 0);
  if (!kitSoundDeviceIsOpen()) return;
  if (channel.playing && channel.playing != music && sdlMusicSounding() && !sdlMusicFadingOut()) {
    if (channel.fadeMs > 0)
      sdlMusicFadeOut(channel.fadeMs);
    else
      sdlMusicHalt();
  }
  kitStepMusic();
}

void kitStepMusic() {
  if (!kitSoundDeviceIsOpen()) return;
  // The old piece is still fading out (or the wanted one is on): nothing to do yet.
  if (sdlMusicSounding()) return;
  channel.playing = nullptr;
  KitMusic* next = channel.wanted;
  if (!next || !next->music) return;  // silence, or a piece that could not be read
  if (sdlMusicFadeIn(next->music, channel.fadeMs)) channel.playing = next;
  applyVolume();
}

bool kitMusicPlaying(const KitMusic* music) {
  return music && kitSoundDeviceIsOpen() && channel.playing == music && sdlMusicSounding() &&
         !sdlMusicFadingOut();
}

void kitStopMusicForClose() {
  if (kitSoundDeviceIsOpen()) sdlMusicHalt();
  channel.playing = nullptr;
  channel.wanted = nullptr;
}

void kitSetMusicVolume(int percent) {
  channel.percent = std::clamp(percent, 0, 100);
  applyVolume();
}

int kitMusicVolume() {
  return channel.percent;
}

void kitApplyMusicVolume() {
  applyVolume();
}
