// Key, mouse-button and cursor state, asked by Windows virtual-key code. The SDL2 backend reads
// SDL's keyboard state; the headless backend the keys its driver has set.
#include <SDL.h>

#include "kit/backend.h"
#include "kit/headless.h"

namespace {

// Virtual-key codes the kit treats specially.
constexpr int VkShift = 0x10, VkControl = 0x11, VkAlt = 0x12;
constexpr int VkLShift = 0xA0, VkRShift = 0xA1, VkLControl = 0xA2, VkRControl = 0xA3;
constexpr int VkLAlt = 0xA4, VkRAlt = 0xA5;

struct KeyScancode {
  int virtualKey;
  SDL_Scancode scancode;
};

// Keys that sit where they sit on every layout.
constexpr KeyScancode fixedKeys[] = {
    {0x08, SDL_SCANCODE_BACKSPACE},    {0x09, SDL_SCANCODE_TAB},
    {0x0C, SDL_SCANCODE_CLEAR},        {0x1B, SDL_SCANCODE_ESCAPE},
    {0x20, SDL_SCANCODE_SPACE},        {0x25, SDL_SCANCODE_LEFT},
    {0x26, SDL_SCANCODE_UP},           {0x27, SDL_SCANCODE_RIGHT},
    {0x28, SDL_SCANCODE_DOWN},         {0x5B, SDL_SCANCODE_LGUI},
    {0x5C, SDL_SCANCODE_RGUI},         {0x6A, SDL_SCANCODE_KP_MULTIPLY},
    {0x6B, SDL_SCANCODE_KP_PLUS},      {0x6D, SDL_SCANCODE_KP_MINUS},
    {0x6E, SDL_SCANCODE_KP_PERIOD},    {0x6F, SDL_SCANCODE_KP_DIVIDE},
    {0x90, SDL_SCANCODE_NUMLOCKCLEAR}, {0x91, SDL_SCANCODE_SCROLLLOCK},
    {0xBA, SDL_SCANCODE_SEMICOLON},    {0xBB, SDL_SCANCODE_EQUALS},
    {0xBC, SDL_SCANCODE_COMMA},        {0xBD, SDL_SCANCODE_MINUS},
    {0xBE, SDL_SCANCODE_PERIOD},       {0xBF, SDL_SCANCODE_SLASH},
    {0xC0, SDL_SCANCODE_GRAVE},        {0xDB, SDL_SCANCODE_LEFTBRACKET},
    {0xDC, SDL_SCANCODE_BACKSLASH},    {0xDD, SDL_SCANCODE_RIGHTBRACKET},
    {0xDE, SDL_SCANCODE_APOSTROPHE},
};

int twoScancodes(SDL_Scancode a, SDL_Scancode b, int scancodes[2]) {
  scancodes[0] = a;
  scancodes[1] = b;
  return 2;
}

}  // namespace

int kitKeyGroup(int virtualKey) {
  switch (virtualKey) {
    case VkShift:
    case VkLShift:
    case VkRShift:
      return VkShift;
    case VkControl:
    case VkLControl:
    case VkRControl:
      return VkControl;
    case VkAlt:
    case VkLAlt:
    case VkRAlt:
      return VkAlt;
    default:
      return virtualKey;
  }
}

int kitScancodesFor(int virtualKey, int scancodes[2]) {
  switch (kitKeyGroup(virtualKey)) {
    case VkShift:
      return twoScancodes(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, scancodes);
    case VkControl:
      return twoScancodes(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, scancodes);
    case VkAlt:
      return twoScancodes(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, scancodes);
    case 0x0D:  // both Enter keys give the same code
      return twoScancodes(SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, scancodes);
    default:
      break;
  }
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // Letters: the key that carries the letter on the current layout. Before SDL knows the layout
    // (no window yet) the key with the letter's own name.
    SDL_Scancode s = SDL_GetScancodeFromKey((SDL_Keycode)(SDLK_a + (virtualKey - 'A')));
    scancodes[0] = s != SDL_SCANCODE_UNKNOWN ? s : SDL_SCANCODE_A + (virtualKey - 'A');
    return 1;
  }
  if (virtualKey >= '0' && virtualKey <= '9') {
    scancodes[0] = virtualKey == '0' ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (virtualKey - '1');
    return 1;
  }
  if (virtualKey >= 0x60 && virtualKey <= 0x69) {  // numpad digits
    scancodes[0] = virtualKey == 0x60 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + (virtualKey - 0x61);
    return 1;
  }
  if (virtualKey >= 0x70 && virtualKey <= 0x7B) {  // F1 to F12
    scancodes[0] = SDL_SCANCODE_F1 + (virtualKey - 0x70);
    return 1;
  }
  for (const KeyScancode& k : fixedKeys) {
    if (k.virtualKey == virtualKey) {
      scancodes[0] = k.scancode;
      return 1;
    }
  }
  return 0;
}

bool kitKeyDown(int virtualKey) {
  return kitIsHeadless() ? headlessKeyDown(virtualKey) : sdlKeyDown(virtualKey);
}

bool leftButtonDown() {
  return kitIsHeadless() ? headlessLeftButton() : sdlLeftButton();
}
bool rightButtonDown() {
  return kitIsHeadless() ? headlessRightButton() : sdlRightButton();
}
int kitCursorX() {
  return kitIsHeadless() ? headlessCursorX() : sdlCursorX();
}
int kitCursorY() {
  return kitIsHeadless() ? headlessCursorY() : sdlCursorY();
}
