// The platform kit: the only door between the game and the machine.
//
// Everything the game needs of a window, pictures, sounds, the keyboard, the mouse, the clock and
// the data folder goes through these functions. Two backends stand behind them: a real SDL2 window
// (`blastwick`) and a headless one driven by a script (`blastwick-headless`). All drawing goes into
// one 800 x 600 RGBA framebuffer in memory by our own software rasterizer, so both backends draw
// exactly the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- window -------------------------------------------------------------------------------------

// SdlDefault lets SDL choose its renderer (Direct3D on Windows, OpenGL or software elsewhere);
// OpenGL asks for SDL's OpenGL renderer ("blastwick opengl").
enum class RendererKind { SdlDefault, OpenGL };

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// Creates the one game window object (not yet opened) and fixes the renderer kind.
void createGameWindow(RendererKind kind);
// Opens and shows the window; true when drawing can begin.
bool openWindow(int width, int height, bool windowed, const char* title);
// Destroys the window object, closing the window and releasing the renderer.
void closeGameWindow();
// The renderer kind fixed by createGameWindow.
RendererKind rendererKind();
// Sets the view transform for all following draws; with clear, first fills the frame with black.
void setViewTransform(float offsetX, float offsetY, float angle, float zoom, bool clear);
// Shows the frame, handles window messages, keeps the frame rate, waits while inactive.
void presentFrame(bool pauseWhileInactive, bool resetView);
// Whether the frame about to be drawn will be shown. False while the game is a whole frame or more
// behind its timeline (a display slower than the game): the step is then ended with
// passUndrawnFrame instead, so the game keeps its speed and only pictures are left out. Always
// true headless.
bool framePictureDue();
// Ends a step whose frame was not drawn: the picture shown stays, the step is counted on the
// timeline without waiting, the window's events are taken (the next step reads its input as after
// any frame), the music moves on, and headless the present hook is told. With resetView, the view
// goes back to (0, 0, 0, 1) as after a present.
void passUndrawnFrame(bool resetView);
// Frames presented since the program started, on either backend, passed undrawn ones included.
uint32_t kitFramesPresented();
// True once the window has been asked to close; never cleared.
bool quitRequested();
// Sets the frame rate: presentFrame keeps frames on a fixed timeline of that many a second (none
// for fps <= 0).
void setFrameRateCap(int framesPerSecond);
// What presentFrame draws over the last frame before it waits for the window to come back to the
// foreground (null: nothing), so that the player sees that the game is paused.
void setInactiveOverlay(void (*draw)());
// The reason the last openWindow failed, or empty.
const std::string& windowFailureMessage();

// ---- clock --------------------------------------------------------------------------------------

// Milliseconds since the system (or, headless, the script) started.
uint32_t kitMilliseconds();
// Sleeps about ms milliseconds (does nothing headless).
void kitSleep(uint32_t ms);

// ---- messages -----------------------------------------------------------------------------------

// Tells the player why the program cannot go on: a line "caption: text" on standard error, and a
// message box where one can be shown.
void tellPlayer(const char* caption, const std::string& text);

// ---- data paths ---------------------------------------------------------------------------------

// The absolute path of a file given relative to the program folder, with "\" as the separator.
std::string resolveDataPath(const char* relativePath);
// The absolute path a file given relative to the program folder is written to. The same as
// resolveDataPath, except below "maps" when the shipped maps folder cannot be written: there it is
// always the player's own copy (its folder is made), while resolveDataPath reads the shipped file
// until the player has a copy.
std::string resolveSavePath(const char* relativePath);
// Removes the temporary files that saves cut short left in the folders the game saves into (those
// of other running copies of the game stay).
void removeStraySaveFiles();
// The program folder (the executable's folder, or the headless --data folder).
const std::string& programFolder();
// Overrides the program folder (the headless runner and tests use this).
void setProgramFolder(const std::string& folder);
// The player's own folder for saves (no trailing separator), empty when the system has none. Paths
// below "maps" resolve there when the data folder's maps cannot be written.
const std::string& userSaveFolder();
// Asks the system for the player's folder again at the next use (tests that change the
// environment).
void forgetUserSaveFolder();

// ---- pictures -----------------------------------------------------------------------------------

struct KitTint {
  bool on = false;
  float r = 1, g = 1, b = 1, a = 1;
};

// A loaded picture: RGBA bytes, row 0 at the top. An empty picture draws nothing.
struct KitImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes: r, g, b, a
  KitTint tint;
  size_t budgeted = 0;  // the bytes of rgba counted against PictureMemoryBudget
  // A number no other load of any picture has had, given each time the kit (re)loads or empties
  // rgba; 0 for pixels that came from anywhere else. Nothing outside the kit writes rgba.
  uint64_t pixelsSerial = 0;
};

// All pictures loaded at once together may hold no more than this many decoded bytes: a set of
// pictures far too large for the game (each within the size a single picture may have) is refused
// instead of taking all the memory there is. The shipped set needs a few megabytes.
constexpr size_t PictureMemoryBudget = size_t(256) << 20;
// The decoded bytes the loaded pictures hold now.
size_t pictureBytesHeld();
// The decoded bytes a picture of this size takes (4 a pixel).
uint64_t pictureBytes(int width, int height);

// A new empty picture for the current renderer.
KitImage* createKitImage();
// Releases a picture (null is fine).
void destroyKitImage(KitImage* image);
// Loads a PNG file into the picture, replacing what it held; false leaves it empty. A picture that
// would take the pictures held past PictureMemoryBudget is not loaded (false), nor is one whose
// memory cannot be had.
bool loadImage(KitImage* image, const std::string& path, bool fullDepth, bool keepAlpha);
// Decodes a PNG file as loadImage would (alpha kept) and keeps its pixels, counted as held, for the
// next loadImage of the same path, which takes them instead of decoding the file again: the data
// check at start-up decodes every picture the game needs, once for both. False when it does not
// decode (nothing is kept then).
bool decodePictureAhead(const std::string& path);
// Lets go of the pictures decoded ahead and not yet taken.
void dropPicturesDecodedAhead();
// Loads PNG bytes from memory into the picture; false leaves it empty.
bool loadImageFromMemory(KitImage* image, const uint8_t* bytes, size_t size);
// Opaque copy of the source block to the whole-pixel destination.
void drawImageRect(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                   bool flipX, bool flipY);
// Alpha-blended, tinted copy.
void drawImageRectBlended(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx,
                          int dy, bool flipX, bool flipY);
// Blended copy scaled and turned about its centre and faded by opacity.
void drawImageRectEx(KitImage* image, float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                     float angle, float zoom, float opacity, bool flipX, bool flipY);
// Filled rectangle (right and bottom edges excluded), blended when a < 1.
void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
// Sets the tint of the blended copies; (1, 1, 1, 1) switches it off; components clamp to 0..1.
void setImageTint(KitImage* image, float r, float g, float b, float a);

// Writes RGBA pixels as a PNG file; false on failure, with the reason for a person in `reason`
// when given ("the disk is full"). A failed write leaves no file behind.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba,
              std::string* reason = nullptr);
// Decodes a PNG file into RGBA; false on failure.
bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);
// Reads no more than a PNG file's header: its size, when it is a picture the game could load (no
// side over 8192, at most 4096 x 4096 pixels). Allocates nothing the size of the picture.
bool readPngSize(const std::string& path, int& width, int& height);

// The framebuffer being drawn (800 * 600 * 4 bytes, RGBA).
uint8_t* kitFramebuffer();
// The frame shown by the last presentFrame (800 * 600 * 4 bytes, RGBA).
const uint8_t* kitPresentedFrame();

// ---- kept layer ---------------------------------------------------------------------------------

// One picture of the whole screen kept between frames: what stays put under the moving things
// (the tile grid), drawn once and shown again each frame. Showing it puts back only the pixels
// drawn since it was last shown or kept, when the framebuffer can be trusted to hold it elsewhere.

// The framebuffer as it stands (any pending clear finished) becomes the kept layer.
void keepFrameAsLayer();
// The framebuffer's columns [x0, x1) of rows [y0, y1) (clipped to the screen) are copied into the
// kept layer; the rest of the layer stays.
void keepFrameAreaInLayer(int x0, int y0, int x1, int y1);
// The framebuffer becomes the kept layer, whole; false (nothing changed) when nothing is kept.
bool showKeptLayer();
// Drops the kept layer: showKeptLayer is false until one is kept again.
void forgetKeptLayer();
// The kept layer's pixels (800 * 600 * 4 bytes, RGBA), or null when nothing is kept.
const uint8_t* keptLayerPixels();
// Draws the frame again by `draw` and compares it, pixel for pixel, with the framebuffer as it
// stood; then puts the framebuffer and the kept layer's bookkeeping back as they were. The index
// of the first differing pixel (y * 800 + x), or -1 when both drawings agree.
int compareRedrawnFrame(void (*draw)());

// ---- still frames -------------------------------------------------------------------------------

// Draws a whole frame by `draw`, or shows the picture it drew last time again when it would draw
// exactly the same: `draw` runs every time, but its calls are only noted (views, copies with
// their tints, fills) and compared with those of the frame kept. The same calls with the same
// arguments, starting with a clearing setViewTransform, from pictures loaded by the kit and not
// loaded again since, give the same pixels, so the picture shown is always the one drawing would
// give. Anything else `draw` does to the framebuffer or to pictures (kitFramebuffer, the kept
// layer, loading) has the calls noted so far drawn at once and the rest drawn as they come, and
// that frame is not kept. Inside compareRedrawnFrame the frame is drawn afresh. True when the kept
// picture was shown.
bool drawStillFrame(void (*draw)());

// ---- sounds -------------------------------------------------------------------------------------

struct KitSample;

// A new silent sample.
KitSample* createKitSample();
// Stops and releases a sample (null is fine).
void destroyKitSample(KitSample* sample);
// Loads a RIFF WAVE PCM file; volume 0..100, voices 1..9. A failure leaves the sample silent.
bool loadSample(KitSample* sample, const std::string& path, int volume, bool loop, int voices);
// Loads WAV bytes from memory; a failure leaves the sample silent.
bool loadSampleFromMemory(KitSample* sample, const uint8_t* bytes, size_t size, int volume,
                          bool loop, int voices);
// True when the sample holds sound data.
bool sampleLoaded(const KitSample* sample);
// Plays the sample from its start on its next voice (one voice: restarts it).
void playSample(KitSample* sample);
// Sets the level every sound plays at, 0 (silent) to 100 (each sample at its own volume); values
// outside are clamped. It holds for sounds already playing and for a sound device opened later.
void kitSetMasterVolume(int percent);
// The level set last (100 at start).
int kitMasterVolume();
// Tells the backend that the game played a sound id (logged by the headless backend).
void kitNoteSound(int soundId);

// ---- music --------------------------------------------------------------------------------------

// A piece of music for the mixer's music channel, which plays one piece at a time, looping.
struct KitMusic;

// A new silent piece.
KitMusic* createKitMusic();
// Stops the piece if it plays and releases it (null is fine).
void destroyKitMusic(KitMusic* music);
// Reads a RIFF WAVE PCM file of up to MaxMusicSeconds into memory; false leaves the piece silent.
// Headless, or without a sound device, nothing is read and the piece stays silent.
bool loadMusic(KitMusic* music, const std::string& path);
// True when the piece holds music.
bool musicLoaded(const KitMusic* music);
// Fades out what the music channel plays over fadeMs and then plays this piece from its start,
// looping, fading it in over fadeMs; the piece already on keeps playing; null fades to silence.
// Returns at once: the change happens while frames are presented.
void playMusic(KitMusic* music, int fadeMs);
// Sets the music's own level, 0 to 100 (values outside are clamped); the music plays at this
// share of the master volume.
void kitSetMusicVolume(int percent);
// The music level set last (100 at start).
int kitMusicVolume();

// ---- input --------------------------------------------------------------------------------------

// A key or mouse button that went down or came up. The changes are queued as they happen, so that
// a key pressed and let go between two frames is not lost.
struct KitKeyEvent {
  // A Windows virtual-key code: the mouse buttons are VkLButton and VkRButton, and a key of a
  // left/right pair (Shift, Control, Alt) names its pair's group, as kitKeyGroup gives it.
  int virtualKey = 0;
  bool down = false;
};
// Takes the oldest key or button change not yet taken; false when none is left. Changes arrive
// while a frame is presented (the window's events) or, headless, when the driver sets the input.
bool kitTakeKeyEvent(KitKeyEvent& event);
// A number that changes whenever new input may have come: at every presented frame, and headless
// whenever the driver sets the input. Input read twice without it changing is the same input.
uint32_t kitInputTurn();
// The key group of a virtual-key code: both Shift codes answer for one another, both Control codes,
// and both Alt codes with the plain Alt code; every other code stands for itself.
int kitKeyGroup(int virtualKey);
// True while the key with this Windows virtual-key code is held (left and right not told apart).
bool kitKeyDown(int virtualKey);
// True while the left mouse button is held.
bool leftButtonDown();
// True while the right mouse button is held.
bool rightButtonDown();
// Cursor position in client pixels; negative left of or above the window.
int kitCursorX();
int kitCursorY();
// Notches the mouse wheel turned between the last two presented frames: positive away from the
// player (scrolling up), negative toward; 0 when it did not turn.
int kitWheelSteps();
