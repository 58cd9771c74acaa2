// Control of the headless backend: no window, no sound device, no waiting. The caller (the script
// runner or a test) sets the input, the clock and the close request, and is told after every
// presented frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Selects the headless backend; call before createGameWindow.
void kitUseHeadless();
// True when the headless backend is selected.
bool kitIsHeadless();

// Sets whether the key with this virtual-key code is held. Keys set and cleared again before the
// next step make no event: only the change from the events taken last does.
void headlessSetKey(int virtualKey, bool held);
// Presses the key and lets it go again before the next step (a tap shorter than a frame): the next
// step's events hold both changes, while the key reads as not held.
void headlessTapKey(int virtualKey);
// Releases every key and both mouse buttons, and stops the wheel.
void headlessReleaseAll();
// Sets the cursor position in window pixels.
void headlessSetMouse(int x, int y);
// Sets the mouse buttons.
void headlessSetButtons(bool left, bool right);
// Turns the mouse wheel by this many notches (positive away from the player) before the next
// step; the next presented frame takes the turn back to 0, as a real wheel's notches belong to
// the frame in which they came.
void headlessTurnWheel(int notches);
// Sets the millisecond clock.
void headlessSetClock(uint32_t ms);
// Raises the close request.
void headlessRequestClose();

// Frames presented so far, passed undrawn ones included.
uint32_t headlessFramesPresented();
// Called at the end of every presentFrame (after the frame is stored) and passUndrawnFrame, e.g. to
// advance a script.
void headlessSetPresentHook(std::function<void()> hook);
// When set, every kitNoteSound prints "F sound ID" on standard output.
void headlessSetPrintSounds(bool print);
// The log keeps at most this many sounds; at the limit the older half is dropped.
constexpr size_t HeadlessSoundLogLimit = 16384;
// Every (frame, sound id) noted so far, or the latest of them once there were more than the
// limit; frame is the frame whose step played it.
const std::vector<std::pair<uint32_t, int>>& headlessSoundLog();
// Clears the sound log.
void headlessClearSoundLog();
// Resets the headless backend to its start state (frames 0, clock 0, no input, no close request).
void headlessReset();
