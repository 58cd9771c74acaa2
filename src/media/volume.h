// The master volume, the music's own volume and mute, changed by keys on the menu and during a run
// (the editor gives these keys other meanings): M mutes and unmutes music and effects together, -
// and = (and the numpad's - and +) lower and raise the master volume by 10 %, and with Shift held
// the music's volume alone. A small indicator shows the level changed (and which) for a second
// after each change, and the change is written to the settings file at once.
#pragma once

// Reads the settings file and sets the sound's and the music's levels from it.
void startSoundLevel();
// The level sounds play at now: 0 when muted, else the volume.
int soundLevel();
// One step of the volume keys: each key acts once when it goes down.
void stepVolumeKeys();
// Draws the level over the frame while the indicator shows (one second after a change).
void drawVolumeIndicator();
