// Keyboard and mouse, polled. A KeyId names a row of a fixed table of Windows virtual-key codes;
// the kit answers by code. The rows' names are what the headless scripts write.
#include "media/input.h"

#include <cstring>

#include "kit/kit.h"
#include "kit/virtual_keys.h"

namespace {

// The name serves keyIdName and keyIdByName; the code is what the kit is asked about.
struct KeyRow {
  const char* name;
  int virtualKey;
};

// A KeyId is used directly as the index, so the rows must stand in the order of the KeyId values:
// a row moved here compiles, yet gives ids the wrong key. A missing row would leave a null name at
// the end, which keyIdByName would hand to strcmp. Letters and digits need no Vk constant, because
// Windows uses their character codes as virtual-key codes.
const KeyRow keyTable[KeyIdEnd] = {{"LEFT", VkLeft},
                                   {"UP", VkUp},
                                   {"DOWN", VkDown},
                                   {"RIGHT", VkRight},
                                   {"SPACE", VkSpace},
                                   {"LSHIFT", VkLShift},
                                   {"RSHIFT", VkRShift},
                                   {"RETURN", VkReturn},
                                   {"RCONTROL", VkRControl},
                                   {"LCONTROL", VkLControl},
                                   {"F1", VkF1},
                                   {"F2", VkF2},
                                   {"F3", VkF3},
                                   {"F4", VkF4},
                                   {"F5", VkF5},
                                   {"F6", VkF6},
                                   {"F7", VkF7},
                                   {"F8", VkF8},
                                   {"F9", VkF9},
                                   {"F10", VkF10},
                                   {"F11", VkF11},
                                   {"F12", VkF12},
                                   {"BACK", VkBack},
                                   {"TAB", VkTab},
                                   {"ESCAPE", VkEscape},
                                   {"A", 'A'},
                                   {"B", 'B'},
                                   {"C", 'C'},
                                   {"D", 'D'},
                                   {"E", 'E'},
                                   {"F", 'F'},
                                   {"G", 'G'},
                                   {"H", 'H'},
                                   {"I", 'I'},
                                   {"J", 'J'},
                                   {"K", 'K'},
                                   {"L", 'L'},
                                   {"M", 'M'},
                                   {"N", 'N'},
                                   {"O", 'O'},
                                   {"P", 'P'},
                                   {"Q", 'Q'},
                                   {"R", 'R'},
                                   {"S", 'S'},
                                   {"T", 'T'},
                                   {"U", 'U'},
                                   {"V", 'V'},
                                   {"W", 'W'},
                                   {"X", 'X'},
                                   {"Y", 'Y'},
                                   {"Z", 'Z'},
                                   {"0", '0'},
                                   {"1", '1'},
                                   {"2", '2'},
                                   {"3", '3'},
                                   {"4", '4'},
                                   {"5", '5'},
                                   {"6", '6'},
                                   {"7", '7'},
                                   {"8", '8'},
                                   {"9", '9'},
                                   {"NUMPAD0", VkNumpad0},
                                   {"NUMPAD1", VkNumpad1},
                                   {"NUMPAD2", VkNumpad2},
                                   {"NUMPAD3", VkNumpad3},
                                   {"NUMPAD4", VkNumpad4},
                                   {"NUMPAD5", VkNumpad5},
                                   {"NUMPAD6", VkNumpad6},
                                   {"NUMPAD7", VkNumpad7},
                                   {"NUMPAD8", VkNumpad8},
                                   {"NUMPAD9", VkNumpad9},
                                   {"MULTIPLY", VkMultiply},
                                   {"ADD", VkAdd},
                                   {"SUBTRACT", VkSubtract},
                                   {"DECIMAL", VkDecimal},
                                   {"DIVIDE", VkDivide},
                                   {"CLEAR", VkClear},
                                   {"MENU", VkAlt},
                                   {"LWIN", VkLWin},
                                   {"RWIN", VkRWin},
                                   {"NUMLOCK", VkNumLock},
                                   {"SCROLL", VkScroll},
                                   {"OEM_1", VkOem1},
                                   {"OEM_PLUS", VkOemPlus},
                                   {"OEM_COMMA", VkOemComma},
                                   {"OEM_MINUS", VkOemMinus},
                                   {"OEM_PERIOD", VkOemPeriod},
                                   {"OEM_2", VkOem2},
                                   {"OEM_3", VkOem3},
                                   {"OEM_4", VkOem4},
                                   {"OEM_5", VkOem5},
                                   {"OEM_6", VkOem6},
                                   {"OEM_7", VkOem7}};

// The id is signed so that the -1 of a failed keyIdByName is refused like any other value outside
// the table. Lookups with a caller's id pass through here before they index keyTable.
bool inTable(int32_t id) {
  return id >= 0 && id < KeyIdEnd;
}

// The kit's cursor as the signed 16-bit whole number the game works with.
int16_t cursorX() {
  // Every horizontal position this file gives out comes through this cast, so mouseX and
  // mouseInRect always work with the same kind of value.
  return int16_t(kitCursorX());
}
int16_t cursorY() {
  return int16_t(kitCursorY());
}

}  // namespace

// An id outside the table gives 0, which is no key's virtual-key code.
int virtualKeyOf(int32_t id) {
  return inTable(id) ? keyTable[id].virtualKey : 0;
}

// The name is a string literal from the table: it stays valid for the whole run and is not the
// caller's to free. Null for an id outside the table, so test it before printing.
const char* keyIdName(int32_t id) {
  return inTable(id) ? keyTable[id].name : nullptr;
}

// The match is exact and case-sensitive: "SPACE" is found, "Space" gives -1. The -1 may be passed
// on to the other lookups, which answer it with 0, null or false.
int32_t keyIdByName(const char* name) {
  if (name == nullptr) return -1;
  for (int32_t id = 0; id < KeyIdEnd; ++id)
    if (std::strcmp(keyTable[id].name, name) == 0) return id;
  return -1;
}

// The range test comes first and stops the table from being read for a bad id, which simply counts
// as a key that is not down.
bool isKeyDown(int32_t id) {
  return inTable(id) && kitKeyDown(keyTable[id].virtualKey);
}

// Any one of the four is enough, and either control key counts. Nothing is remembered between
// calls, so a caller that wants one action per press must compare with its own earlier answer.
bool chooseKeyHeld() {
  return isKeyDown(KeyReturn) || isKeyDown(KeySpace) || isKeyDown(KeyRControl) ||
         isKeyDown(KeyLControl);
}

// Only keys with a row in the table are noticed. The loop's ids are all valid, so it asks the kit
// directly without the range test, and the mouse buttons are asked only when no key is down.
bool anyKeyOrButtonDown() {
  for (int32_t id = 0; id < KeyIdEnd; ++id) {
    if (kitKeyDown(keyTable[id].virtualKey)) return true;
  }
  return leftButtonDown() || rightButtonDown();
}

// Only 0 means the left button; every other value, 1 or 7 alike, asks for the right one.
bool mouseButtonDown(uint8_t button) {
  return button == 0 ? leftButtonDown() : rightButtonDown();
}

// A whole number in a float, for callers that calculate in floats; it never has a fraction.
float mouseX() {
  return float(cursorX());
}

float mouseY() {
  return float(cursorY());
}

int mouseWheelSteps() {
  return kitWheelSteps();
}

// All four edges belong to the rectangle: from x 10 to 20 it covers the eleven positions 10 to 20,
// and two rectangles that share an edge both answer true on it. The corners must come in order,
// since with x1 greater than x2 no position fits.
bool mouseInRect(float x1, float y1, float x2, float y2) {
  // The position is read once, so both edges of an axis are compared with the same value.
  float mx = float(cursorX()), my = float(cursorY());
  return x1 <= mx && y1 <= my && mx <= x2 && my <= y2;
}
