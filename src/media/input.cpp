// Keyboard and mouse, polled. A KeyId names a row of a fixed table of Windows virtual-key codes;
// the kit answers by code. The rows' names are what the headless scripts write.
#include "media/input.h"

#include <cstring>

#include "kit/kit.h"

namespace {

struct KeyRow {
  const char* name;
  int virtualKey;
};

const KeyRow keyTable[KeyIdEnd] = {
    {"LEFT", 0x25},      {"UP", 0x26},        {"DOWN", 0x28},       {"RIGHT", 0x27},
    {"SPACE", 0x20},     {"LSHIFT", 0xA0},    {"RSHIFT", 0xA1},     {"RETURN", 0x0D},
    {"RCONTROL", 0xA3},  {"LCONTROL", 0xA2},  {"F1", 0x70},         {"F2", 0x71},
    {"F3", 0x72},        {"F4", 0x73},        {"F5", 0x74},         {"F6", 0x75},
    {"F7", 0x76},        {"F8", 0x77},        {"F9", 0x78},         {"F10", 0x79},
    {"F11", 0x7A},       {"F12", 0x7B},       {"BACK", 0x08},       {"TAB", 0x09},
    {"ESCAPE", 0x1B},    {"A", 0x41},         {"B", 0x42},          {"C", 0x43},
    {"D", 0x44},         {"E", 0x45},         {"F", 0x46},          {"G", 0x47},
    {"H", 0x48},         {"I", 0x49},         {"J", 0x4A},          {"K", 0x4B},
    {"L", 0x4C},         {"M", 0x4D},         {"N", 0x4E},          {"O", 0x4F},
    {"P", 0x50},         {"Q", 0x51},         {"R", 0x52},          {"S", 0x53},
    {"T", 0x54},         {"U", 0x55},         {"V", 0x56},          {"W", 0x57},
    {"X", 0x58},         {"Y", 0x59},         {"Z", 0x5A},          {"0", 0x30},
    {"1", 0x31},         {"2", 0x32},         {"3", 0x33},          {"4", 0x34},
    {"5", 0x35},         {"6", 0x36},         {"7", 0x37},          {"8", 0x38},
    {"9", 0x39},         {"NUMPAD0", 0x60},   {"NUMPAD1", 0x61},    {"NUMPAD2", 0x62},
    {"NUMPAD3", 0x63},   {"NUMPAD4", 0x64},   {"NUMPAD5", 0x65},    {"NUMPAD6", 0x66},
    {"NUMPAD7", 0x67},   {"NUMPAD8", 0x68},   {"NUMPAD9", 0x69},    {"MULTIPLY", 0x6A},
    {"ADD", 0x6B},       {"SUBTRACT", 0x6D},  {"DECIMAL", 0x6E},    {"DIVIDE", 0x6F},
    {"CLEAR", 0x0C},     {"MENU", 0x12},      {"LWIN", 0x5B},       {"RWIN", 0x5C},
    {"NUMLOCK", 0x90},   {"SCROLL", 0x91},    {"OEM_1", 0xBA},      {"OEM_PLUS", 0xBB},
    {"OEM_COMMA", 0xBC}, {"OEM_MINUS", 0xBD}, {"OEM_PERIOD", 0xBE}, {"OEM_2", 0xBF},
    {"OEM_3", 0xC0},     {"OEM_4", 0xDB},     {"OEM_5", 0xDC},      {"OEM_6", 0xDD},
    {"OEM_7", 0xDE}};

bool inTable(int32_t id) {
  return id >= 0 && id < KeyIdEnd;
}

// The kit's cursor as the signed 16-bit whole number the game works with.
int16_t cursorX() {
  return int16_t(kitCursorX());
}
int16_t cursorY() {
  return int16_t(kitCursorY());
}

}  // namespace

int virtualKeyOf(int32_t id) {
  return inTable(id) ? keyTable[id].virtualKey : 0;
}

const char* keyIdName(int32_t id) {
  return inTable(id) ? keyTable[id].name : nullptr;
}

int32_t keyIdByName(const char* name) {
  if (name == nullptr) return -1;
  for (int32_t id = 0; id < KeyIdEnd; ++id)
    if (std::strcmp(keyTable[id].name, name) == 0) return id;
  return -1;
}

bool isKeyDown(int32_t id) {
  return inTable(id) && kitKeyDown(keyTable[id].virtualKey);
}

bool chooseKeyHeld() {
  return isKeyDown(KeyReturn) || isKeyDown(KeySpace) || isKeyDown(KeyRControl) ||
         isKeyDown(KeyLControl);
}

bool anyKeyOrButtonDown() {
  for (int32_t id = 0; id < KeyIdEnd; ++id) {
    if (kitKeyDown(keyTable[id].virtualKey)) return true;
  }
  return leftButtonDown() || rightButtonDown();
}

bool mouseButtonDown(uint8_t button) {
  return button == 0 ? leftButtonDown() : rightButtonDown();
}

float mouseX() {
  return float(cursorX());
}

float mouseY() {
  return float(cursorY());
}

bool mouseInRect(float x1, float y1, float x2, float y2) {
  float mx = float(cursorX()), my = float(cursorY());
  return x1 <= mx && y1 <= my && mx <= x2 && my <= y2;
}
