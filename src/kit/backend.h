// Inside the kit: what the window front shares with its two backends (SDL2 and headless) and what
// the kit's own tests reach. The game never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

// ---- pacing (pacing.cpp) -----------------------------------------------------------------------

// What the pacing rule needs of the machine, handed in so that a test can give it a fake clock and
// fake vertical blanks.
struct KitPaceHooks {
  void* context = nullptr;
  // Microseconds from any start; never goes back.
  uint64_t (*now)(void* context) = nullptr;
  // Waits about that many microseconds (may end a little late, or early).
  void (*sleep)(void* context, uint64_t micros) = nullptr;
  // Shows the frame; with waitForBlank it may wait for the display's vertical blank.
  void (*show)(void* context, bool waitForBlank) = nullptr;
  // Takes the window's pending events, the input of the next step (may be null).
  void (*takeInput)(void* context) = nullptr;
};

// The fixed timeline of the steps: step n is due at origin + n / rate seconds.
struct KitPacer {
  uint32_t rate = 0;  // steps per second; 0: no pacing, each frame is shown at once
  bool running = false;
  uint64_t origin = 0;  // microseconds, on the hooks' clock
  uint64_t steps = 0;   // steps taken since origin, shown or not
};

// Whether the step now ending is to be drawn and shown: false when the timeline is already past
// the next step's deadline (a slow display, a slow frame), so that steps catch up without pictures.
// True when there is no pacing, the timeline has not started, or it is so far behind that
// kitPaceFrame starts it again.
bool kitPacePictureDue(const KitPacer& pacer, const KitPaceHooks& hooks);
// Waits until the step's deadline on the timeline, shows its frame and takes the input. The
// deadlines accumulate (a late frame makes the next wait shorter), no step is ever skipped, and a
// frame far behind its deadline starts the timeline again from now.
void kitPaceFrame(KitPacer& pacer, const KitPaceHooks& hooks);
// Ends a step without a picture: counted on the timeline at once, with its input taken.
void kitPaceUnshown(KitPacer& pacer, const KitPaceHooks& hooks);

// ---- the frame shown ----------------------------------------------------------------------------

// Makes the framebuffer the presented frame (the two buffers swap, nothing is copied) and, with
// resetView, puts the view back to (0, 0, 0, 1) without clearing. Both backends start their
// presentFrame with this.
void kitStorePresentedFrame(bool resetView);

// ---- keys ---------------------------------------------------------------------------------------
//
// The scancode tables (kitKeyOfScancode, kitScancodesFor) are in sdl_keys.cpp, with the SDL2 half;
// the queue is in input.cpp.

// The virtual-key code an SDL scancode stands for (a left/right pair's group code), 0 for a key the
// kit does not know.
int kitKeyOfScancode(int scancode);
// Queues a key or button change for kitTakeKeyEvent (the SDL backend, while it handles events).
// A full queue drops the change; the held state still comes from the keyboard itself.
void kitQueueKeyEvent(int virtualKey, bool down);
// Marks that new input may have come (kitInputTurn).
void kitNextInputTurn();
// The SDL scancodes that answer for a virtual-key code (up to 2); the count written, 0 for a code
// the kit does not know.
int kitScancodesFor(int virtualKey, int scancodes[2]);

// ---- scaling (screen_fit.cpp) -------------------------------------------------------------------

// The largest whole multiple of the 800 x 600 screen that fits the area, at least 1.
int kitWholeScale(int availableWidth, int availableHeight);
// The scale a BLASTWICK_SCALE value asks for (1 to 16), or 0 when it asks for none or makes no
// sense.
int kitScaleOverride(const char* text);

// Where the picture lies in a window or on a screen, in that output's points.
struct KitViewport {
  int x = 0;
  int y = 0;
  int width = ScreenWidth;
  int height = ScreenHeight;
};
// The picture as large as fits the output with its 4:3 shape kept, centred on it (a whole multiple
// when the output's size allows exactly that).
KitViewport kitFitPicture(int outputWidth, int outputHeight);
// The whole multiple the picture is first blown up to by whole pixels before a smooth final step
// brings it to the viewport ("sharp bilinear"): the largest that fits, at least 1.
int kitSharpStep(const KitViewport& view);
// True when the viewport is exactly a whole multiple of the picture, which needs no smooth step.
bool kitWholeMultiple(const KitViewport& view);

// The inside size of a new window.
struct KitWindowSize {
  int width = ScreenWidth;
  int height = ScreenHeight;
};
// A new window's inside size on a desktop whose usable area is usableWidth x usableHeight, when the
// window's frame adds frameWidth x frameHeight: the chosen whole scale (BLASTWICK_SCALE) when it
// fits with its frame, else the largest 4:3 size that fits.
KitWindowSize kitWindowSizeFor(int usableWidth, int usableHeight, int frameWidth, int frameHeight,
                               int chosenScale);
// A point of the output as a pixel of the game's screen (outside the picture it keeps counting).
int kitMapToScreenX(const KitViewport& view, int windowX);
int kitMapToScreenY(const KitViewport& view, int windowY);

// ---- gamepads standing in for keys (gamepad_keys.cpp) -------------------------------------------

// What one game controller holds: the d-pad, the left stick (-32768..32767, y downward) and
// buttons.
struct KitPadState {
  bool left = false, right = false, up = false, down = false;
  int stickX = 0, stickY = 0;
  bool a = false, b = false, back = false, start = false, y = false;
};
// Whether the pad holds what stands for the key: d-pad and stick for the arrows, A for Space, B and
// Back for Escape, Start for Return, Y for R.
bool kitPadAnswers(int virtualKey, const KitPadState& pad);

// ---- headless backend ---------------------------------------------------------------------------

void headlessPresent(bool resetView);
// A step passed without drawing: counted and told to the present hook, the picture left as it is.
void headlessPassUndrawn();
bool headlessCloseRequested();
bool headlessKeyDown(int virtualKey);
bool headlessTakeKeyEvent(KitKeyEvent& event);
bool headlessLeftButton();
bool headlessRightButton();
int headlessCursorX();
int headlessCursorY();
int headlessWheelSteps();
uint32_t headlessClock();

// ---- the system's folders (system_folders.cpp)
// ---------------------------------------------------

// The folder holding the running executable, ending in its separator, as UTF-8; "" when the system
// does not say.
std::string kitExecutableFolder();
// The player's own folder for the application, made (with the folders above it) when missing and
// ending in its separator, as UTF-8: $XDG_DATA_HOME/<application>/ or
// $HOME/.local/share/<application>/ on Linux, %APPDATA%\<application>\ on Windows. "" when the
// system gives none or it cannot be made.
std::string kitMadeUserFolder(const char* application);

// ---- SDL2 backend
// --------------------------------------------------------------------------------
//
// This section and the next are the SDL2 half of the kit: the sdl_*.cpp files, which the game's
// window program links. The headless runner links null_platform.cpp in their place, where each of
// these stops the program with a message: the front files above call them only when the headless
// backend is not selected (and the sound device calls only once a device is open, which a headless
// run never opens), so a headless program never reaches one.

void sdlCreateWindow();
bool sdlOpenWindow(int width, int height, bool windowed, const char* title, RendererKind kind,
                   std::string& failure);
void sdlCloseWindow();
// Shows the frame when its time on the pacer's timeline has come (on the real clock), then handles
// the window's pending events.
void sdlShowPaced(KitPacer& pacer);
// Whether the step now ending is to be shown, on the real clock (kitPacePictureDue).
bool sdlPictureDue(const KitPacer& pacer);
// Counts a step without a picture and handles the window's pending events.
void sdlPassPaced(KitPacer& pacer);
// The renderer's output size in pixels (0 x 0 without a window): for the benchmark's present rows.
void sdlOutputSize(int& width, int& height);
// Handles the window's pending events.
void sdlHandleEvents();
// True while the window exists and lacks the input focus.
bool sdlWindowInactive();
// Waits up to ms milliseconds for one event and handles it.
void sdlWaitForEvent(int ms);
bool sdlCloseRequested();
bool sdlKeyDown(int virtualKey);
bool sdlLeftButton();
bool sdlRightButton();
int sdlCursorX();
int sdlCursorY();
int sdlWheelSteps();
// The real millisecond clock, the real sleep, and the system's message box (clock.cpp,
// message.cpp).
uint32_t sdlTicks();
void sdlDelay(uint32_t ms);
void sdlShowMessageBox(const char* caption, const std::string& text);

// ---- SDL2_mixer (sdl_mixer.cpp) -----------------------------------------------------------------

struct WavSound;
// A sample in the mixer's format, ready to play on a channel; a piece for the music channel.
struct KitMixerChunk;
struct KitMixerMusic;

// Opens the sound device with no channels and the master level (percent); false when there is none.
bool sdlMixerOpen(int masterPercent);
// Stops every channel and closes the device.
void sdlMixerClose();
// Makes the mixer hold this many channels, numbered from 0.
void sdlMixerChannels(int count);
// The level (percent) every channel plays at.
void sdlMixerMaster(int percent);
// Converts a file's samples into the open device's format; false leaves `out` empty.
bool sdlMixerConvert(const WavSound& wav, std::vector<uint8_t>& out);
// A chunk over the converted samples (which must outlive it) at its own level (0 to 100), or null.
KitMixerChunk* sdlMixerChunk(std::vector<uint8_t>& mixed, int volumePercent);
void sdlMixerFreeChunk(KitMixerChunk* chunk);
// Starts the chunk on the channel from its beginning, once or looping.
void sdlMixerPlay(int channel, KitMixerChunk* chunk, bool loop);
// Stops a channel (-1: all).
void sdlMixerHalt(int channel);
bool sdlMixerSounding(int channel);
// A piece made from a plain WAVE file held in memory (which must outlive it), or null.
KitMixerMusic* sdlMusicLoad(const std::vector<uint8_t>& wave);
void sdlMusicFree(KitMixerMusic* music);
void sdlMusicHalt();
void sdlMusicFadeOut(int ms);
// Starts the piece looping, faded in; false when it could not start.
bool sdlMusicFadeIn(KitMixerMusic* music, int fadeMs);
// True while the music channel sounds (a fade out included).
bool sdlMusicSounding();
bool sdlMusicFadingOut();
// The music channel's level: the master level times the music's own (both percent).
void sdlMusicLevel(int masterPercent, int musicPercent);

// ---- sound --------------------------------------------------------------------------------------

// Stops every sound and closes the sound device (the window's end does this); a later load opens it
// again.
void kitCloseSound();
// The mixer channel that voice v of the sample plays on, or -1 when the sample has no channels
// (silent, or no sound device).
int kitSampleChannel(const KitSample* sample, int voice);
// The bytes the sample holds for the mixer (0 when it is silent).
size_t kitSampleMemory(const KitSample* sample);
// True while a mixer channel is sounding.
bool kitChannelPlaying(int channel);
// Opens the sound device if it was never tried (not headless); true when it is open.
bool kitOpenSoundDevice();
// True when the sound device is open now (never opens it).
bool kitSoundDeviceIsOpen();

// ---- the pictures' memory budget (image.cpp) ----------------------------------------------------

// Counts the picture's decoded bytes against the budget (after a load).
void holdPictureBytes(KitImage* image);
// Gives the picture's counted bytes back (before its pixels go).
void releasePictureBytes(KitImage* image);
// Before the picture's pixels change or go: what a still frame has noted is drawn while they are
// the ones noted, and the picture gets a new pixelsSerial.
void picturePixelsChange(KitImage* image);

// ---- pictures decoded ahead (picture_ahead.cpp)
// --------------------------------------------------

// Moves the pixels decodePictureAhead kept for this path into the (empty) picture and forgets
// them; false when none are kept for it.
bool takePictureDecodedAhead(const std::string& path, KitImage* image);

// ---- a PNG file's other chunks (png_chunks.cpp) -------------------------------------------------

// False when the chunks of a PNG file besides its pixels could make libpng allocate more than a
// little memory while it reads them (too many, too large, too many compressed). Looks at the file
// from its start and rewinds it; a file that is no PNG passes, for libpng to refuse.
bool pngChunksBounded(std::FILE* file);
bool pngChunksBounded(const uint8_t* bytes, size_t size);

// ---- music (music.cpp) --------------------------------------------------------------------------

// Starts the piece asked for once the one before has faded out; presentFrame calls it every frame.
void kitStepMusic();
// True while the piece is the one on the music channel and is not fading out.
bool kitMusicPlaying(const KitMusic* music);
// Sets the music channel's level from the master volume and the music's own.
void kitApplyMusicVolume();
// Stops the music at once and forgets what was asked for (the sound device is about to close).
void kitStopMusicForClose();
