// Keyboard and mouse as one snapshot per frame. KeyId numbers a fixed table of 93 keys, each with
// its Windows virtual-key code; the kit answers by that code.
//
// The first question in a frame takes the snapshot: the kit's queued key and button changes since
// the last one, and what is held now. Every question in that frame (of every screen, a screen
// opened inside the step included) gets the same answer, so a frame cannot see the keyboard
// change under it, and a key pressed and let go between two frames still counts as pressed once.
//
// Keys held back: a key or button down when a screen opens, or when a screen run from inside
// another's step returns to it, does nothing on that screen until it has been let go. The screen
// loop holds them back; the questions below answer as if such a key were up, apart from the few
// that say "as is".
#pragma once

#include <cstdint>

enum KeyId : int32_t {
  KeyLeft = 0,
  KeyUp = 1,
  KeyDown = 2,
  KeyRight = 3,
  KeySpace = 4,
  KeyLShift = 5,
  KeyRShift = 6,
  KeyReturn = 7,
  KeyRControl = 8,
  KeyLControl = 9,
  KeyF1 = 10,  // F1..F12 are 10..21
  KeyF2 = 11,
  KeyF5 = 14,
  KeyBack = 22,
  KeyTab = 23,
  KeyEscape = 24,
  KeyA = 25,  // A..Z are 25..50
  KeyD = 28,
  KeyE = 29,
  KeyG = 31,
  KeyH = 32,
  KeyI = 33,
  KeyJ = 34,
  KeyK = 35,
  KeyM = 37,
  KeyN = 38,
  KeyP = 40,
  KeyR = 42,
  KeyS = 43,
  KeyW = 47,
  KeyY = 49,
  KeyZ = 50,
  Key0 = 51,        // 0..9 are 51..60
  KeyNumpad0 = 61,  // NUMPAD0..NUMPAD9 are 61..70
  KeyMultiply = 71,
  KeyAdd = 72,
  KeySubtract = 73,
  KeyDecimal = 74,
  KeyDivide = 75,
  KeyClear = 76,
  KeyMenu = 77,
  KeyLWin = 78,
  KeyRWin = 79,
  KeyNumLock = 80,
  KeyScroll = 81,
  KeyOem1 = 82,     // OEM_1, OEM_PLUS, OEM_COMMA, OEM_MINUS, OEM_PERIOD, OEM_2, OEM_3 are 82..88
  KeyOemPlus = 83,  // the main keyboard's = and + key
  KeyOemComma = 84,
  KeyOemMinus = 85,  // the main keyboard's - key
  KeyOemPeriod = 86,
  KeyOem4 = 89,  // OEM_4..OEM_7 are 89..92
  KeyOem7 = 92,  // the quote key
  KeyIdEnd = 93,
};

// The virtual-key code of a KeyId, or 0 for an id outside 0..92.
int virtualKeyOf(int32_t id);
// The script name of a KeyId ("LEFT", "A", "NUMPAD3", "OEM_PLUS", ...), or null outside 0..92.
const char* keyIdName(int32_t id);
// The KeyId with this script name, or -1.
int32_t keyIdByName(const char* name);

// True when the key is down in this frame (held, or pressed and let go since the last frame) and
// not held back; false for ids outside the table.
bool isKeyDown(int32_t id);
// True when the key went down since the last frame (even if it came up again) and is not held back.
bool keyPressed(int32_t id);
// True when the key came up since the last frame (even if it went down again), held back or not.
bool keyReleased(int32_t id);
// The key down in this frame whether held back or not: the keys a run records, the modifiers that
// only change what another key's press does, the idle count.
bool keyDownAsIs(int32_t id);
// Return, Space or either Ctrl: the keys that choose a menu row, drop the keg and leave the
// instructions page and the results panel. Down in this frame, and pressed, as above.
bool chooseKeyHeld();
bool choosePressed();
// Any key of the table or either mouse button down in this frame and not held back.
bool anyKeyOrButtonDown();
// The same whether held back or not.
bool anyKeyOrButtonDownAsIs();
// Button 0 is the left mouse button, any other value the right one: down in this frame and not
// held back, pressed since the last frame and not held back, and down as is.
bool mouseButtonDown(uint8_t button);
bool mouseButtonPressed(uint8_t button);
bool mouseButtonDownAsIs(uint8_t button);

// Holds back every key and button that is down in this frame, until it is let go.
void holdBackInput();
// Holds back one key that has just acted, until it is let go.
void holdBackKey(int32_t id);
// Forgets the frames before: the next question takes a fresh snapshot in which nothing was down
// before it and nothing is held back (the start of the program's first screen).
void resetInput();

// Cursor position in window pixels, as floats.
float mouseX();
float mouseY();
// Notches the mouse wheel turned since the previous step, positive away from the player.
int mouseWheelSteps();
// True when the whole-pixel cursor lies in the rectangle, all four edges included.
bool mouseInRect(float x1, float y1, float x2, float y2);
