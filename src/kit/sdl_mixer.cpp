// The SDL2_mixer half of the sound (audio.cpp and music.cpp keep the samples, the channels and the
// music's state). Nothing here runs before the sound device is open, and a headless run never
// opens it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>

#include "kit/backend.h"
#include "kit/wav.h"

struct KitMixerChunk {
  Mix_Chunk* chunk = nullptr;
};

struct KitMixerMusic {
  Mix_Music* music = nullptr;
};

namespace {

// The device's format, as the mixer opened it: every sample is converted into it.
struct MixerSpec {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
};

MixerSpec spec;

int mixerLevel(int percent) {
  return percent * MIX_MAX_VOLUME / 100;
}

SDL_AudioFormat sdlFormatOf(int bitsPerSample) {
  if (bitsPerSample == 8) return AUDIO_U8;
  if (bitsPerSample == 16) return AUDIO_S16LSB;
  return AUDIO_S32LSB;
}

// The most memory a conversion may work in. A sound within the length and rate limits needs far
// less; this only stops a format the limits did not foresee.
constexpr size_t MaxConversionBytes = 256u << 20;

}  // namespace

bool sdlMixerOpen(int masterPercent) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_QuerySpec(&spec.frequency, &spec.format, &spec.channels);
  Mix_AllocateChannels(0);
  Mix_MasterVolume(mixerLevel(masterPercent));
  return true;
}

void sdlMixerClose() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  spec = MixerSpec();
}

void sdlMixerChannels(int count) {
  Mix_AllocateChannels(count);
}

void sdlMixerMaster(int percent) {
  Mix_MasterVolume(mixerLevel(percent));
}

// SDL converts in place in a buffer len_mult times the input; the result is then copied into a
// buffer of exactly its own size, so the working room is given back at once instead of for the
// whole session.
bool sdlMixerConvert(const WavSound& wav, std::vector<uint8_t>& out) {
  out = std::vector<uint8_t>();
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, sdlFormatOf(wav.bitsPerSample), (Uint8)wav.channels,
                                wav.sampleRate, spec.format, (Uint8)spec.channels, spec.frequency);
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

KitMixerChunk* sdlMixerChunk(std::vector<uint8_t>& mixed, int volumePercent) {
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(mixed.data(), (Uint32)mixed.size());
  if (!chunk) return nullptr;
  Mix_VolumeChunk(chunk, (volumePercent * MIX_MAX_VOLUME + 50) / 100);
  return new KitMixerChunk{chunk};
}

void sdlMixerFreeChunk(KitMixerChunk* chunk) {
  Mix_FreeChunk(chunk->chunk);
  delete chunk;
}

void sdlMixerPlay(int channel, KitMixerChunk* chunk, bool loop) {
  Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0);
}

void sdlMixerHalt(int channel) {
  Mix_HaltChannel(channel);
}

bool sdlMixerSounding(int channel) {
  return Mix_Playing(channel) != 0;
}

KitMixerMusic* sdlMusicLoad(const std::vector<uint8_t>& wave) {
  SDL_RWops* source = SDL_RWFromConstMem(wave.data(), (int)wave.size());
  Mix_Music* music = source ? Mix_LoadMUSType_RW(source, MUS_WAV, 1) : nullptr;
  return music ? new KitMixerMusic{music} : nullptr;
}

void sdlMusicFree(KitMixerMusic* music) {
  Mix_FreeMusic(music->music);
  delete music;
}

void sdlMusicHalt() {
  Mix_HaltMusic();
}

void sdlMusicFadeOut(int ms) {
  Mix_FadeOutMusic(ms);
}

bool sdlMusicFadeIn(KitMixerMusic* music, int fadeMs) {
  return Mix_FadeInMusic(music->music, -1, fadeMs) == 0;
}

bool sdlMusicSounding() {
  return Mix_PlayingMusic() != 0;
}

bool sdlMusicFadingOut() {
  return Mix_FadingMusic() == MIX_FADING_OUT;
}

void sdlMusicLevel(int masterPercent, int musicPercent) {
  Mix_VolumeMusic(masterPercent * musicPercent * MIX_MAX_VOLUME / 10000);
}
