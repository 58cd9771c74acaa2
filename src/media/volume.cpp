#include "media/volume.h"

#include <cstdio>

#include "core/input.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "media/text.h"

namespace {

constexpr int VolumeStep = 10;
constexpr int IndicatorFrames = 60;  // one second

enum VolumeKey { Mute, LowerMain, LowerPad, RaiseMain, RaisePad, VolumeKeyCount };

const int32_t volumeKeyIds[VolumeKeyCount] = {KeyM, KeyOemMinus, KeySubtract, KeyOemPlus, KeyAdd};

struct VolumeState {
  // The indicator shows until this many frames have been presented.
  uint32_t indicatorUntil = 0;
  bool showingMusic = false;  // the indicator shows the music's level, not the master's
};

VolumeState volume;

void applyLevel() {
  kitSetMasterVolume(soundLevel());
  kitSetMusicVolume(settings.musicVolume);
}

void changed(bool music) {
  applyLevel();
  volume.indicatorUntil = kitFramesPresented() + IndicatorFrames;
  volume.showingMusic = music;
  // A failed write leaves the old file (or none); the game plays on at the new level.
  saveSettings();
}

}  // namespace

void startSoundLevel() {
  loadSettings();
  applyLevel();
}

int soundLevel() {
  return settings.muted ? 0 : settings.volume;
}

void stepVolumeKeys() {
  // A key held as the screen opened (or from a screen that returned) is held back: it acts once
  // when it goes down, wherever that is.
  bool pressed[VolumeKeyCount];
  for (int k = 0; k < VolumeKeyCount; ++k) pressed[k] = keyPressed(volumeKeyIds[k]);
  if (pressed[Mute]) {
    settings.muted = !settings.muted;
    changed(false);
  }
  const int lower = (pressed[LowerMain] || pressed[LowerPad]) ? 1 : 0;
  const int raise = (pressed[RaiseMain] || pressed[RaisePad]) ? 1 : 0;
  if (lower == raise) return;
  // With Shift (either one) the keys turn the music alone up and down, under the master volume.
  const bool music = keyDownAsIs(KeyLShift);
  int& setting = music ? settings.musicVolume : settings.volume;
  int level = setting + VolumeStep * (raise - lower);
  if (level < 0) level = 0;
  if (level > 100) level = 100;
  setting = level;
  // Turning the volume up or down is a wish to hear it: it unmutes.
  settings.muted = false;
  changed(music);
}

void drawVolumeIndicator() {
  if (kitFramesPresented() >= volume.indicatorUntil) return;
  char text[32];
  if (settings.muted)
    std::snprintf(text, sizeof text, "Sound off");
  else if (volume.showingMusic)
    std::snprintf(text, sizeof text, "Music %d%%", settings.musicVolume);
  else
    std::snprintf(text, sizeof text, "Volume %d%%", settings.volume);
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
  const float width = (float)textWidth(text, 0);
  const float right = 790.0f, top = 10.0f;
  // A dark plate under the text, so that it reads over any picture.
  if (digitImages.images[0])
    fillRect(right - width - 16.0f, top, right, top + 34.0f, 0.0f, 0.0f, 0.0f, 0.75f);
  drawOutlinedText(text, right - width - 8.0f, top + 6.0f, 0);
}
