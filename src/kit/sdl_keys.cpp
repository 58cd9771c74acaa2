// The SDL scancodes behind the game's virtual-key codes, both ways: which keys answer for a code,
// and which code a key's event stands for. Letters follow the current keyboard layout; the other
// keys sit where they sit on every layout.
#include <SDL.h>

#include "kit/backend.h"
#include "kit/virtual_keys.h"

namespace {

struct KeyScancode {
  int virtualKey;
  SDL_Scancode scancode;
};

// Keys that sit where they sit on every layout.
constexpr KeyScancode fixedKeys[] = {
    {VkBack, SDL_SCANCODE_BACKSPACE},
    {VkTab, SDL_SCANCODE_TAB},
    {VkClear, SDL_SCANCODE_CLEAR},
    {VkEscape, SDL_SCANCODE_ESCAPE},
    {VkSpace, SDL_SCANCODE_SPACE},
    {VkLeft, SDL_SCANCODE_LEFT},
    {VkUp, SDL_SCANCODE_UP},
    {VkRight, SDL_SCANCODE_RIGHT},
    {VkDown, SDL_SCANCODE_DOWN},
    {VkLWin, SDL_SCANCODE_LGUI},
    {VkRWin, SDL_SCANCODE_RGUI},
    {VkMultiply, SDL_SCANCODE_KP_MULTIPLY},
    {VkAdd, SDL_SCANCODE_KP_PLUS},
    {VkSubtract, SDL_SCANCODE_KP_MINUS},
    {VkDecimal, SDL_SCANCODE_KP_PERIOD},
    {VkDivide, SDL_SCANCODE_KP_DIVIDE},
    {VkNumLock, SDL_SCANCODE_NUMLOCKCLEAR},
    {VkScroll, SDL_SCANCODE_SCROLLLOCK},
    {VkOem1, SDL_SCANCODE_SEMICOLON},
    {VkOemPlus, SDL_SCANCODE_EQUALS},
    {VkOemComma, SDL_SCANCODE_COMMA},
    {VkOemMinus, SDL_SCANCODE_MINUS},
    {VkOemPeriod, SDL_SCANCODE_PERIOD},
    {VkOem2, SDL_SCANCODE_SLASH},
    {VkOem3, SDL_SCANCODE_GRAVE},
    {VkOem4, SDL_SCANCODE_LEFTBRACKET},
    {VkOem5, SDL_SCANCODE_BACKSLASH},
    {VkOem6, SDL_SCANCODE_RIGHTBRACKET},
    {VkOem7, SDL_SCANCODE_APOSTROPHE},
};

int twoScancodes(SDL_Scancode a, SDL_Scancode b, int scancodes[2]) {
  scancodes[0] = a;
  scancodes[1] = b;
  return 2;
}

// The group code of a key of a left/right pair, else 0.
int pairKeyOf(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return VkShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return VkControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return VkAlt;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return VkReturn;
    default:
      return 0;
  }
}

}  // namespace

int kitScancodesFor(int virtualKey, int scancodes[2]) {
  switch (kitKeyGroup(virtualKey)) {
    case VkShift:
      return twoScancodes(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, scancodes);
    case VkControl:
      return twoScancodes(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, scancodes);
    case VkAlt:
      return twoScancodes(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, scancodes);
    case VkReturn:  // both Enter keys give the same code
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
  if (virtualKey >= VkNumpad0 && virtualKey <= VkNumpad9) {
    scancodes[0] =
        virtualKey == VkNumpad0 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + (virtualKey - VkNumpad1);
    return 1;
  }
  if (virtualKey >= VkF1 && virtualKey <= VkF12) {
    scancodes[0] = SDL_SCANCODE_F1 + (virtualKey - VkF1);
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

int kitKeyOfScancode(int scancode) {
  if (const int pair = pairKeyOf(scancode)) return pair;
  // Letters by the layout, as kitScancodesFor finds them.
  const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z && key == SDLK_UNKNOWN)
    return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return VkNumpad1 + (scancode - SDL_SCANCODE_KP_1);
  if (scancode == SDL_SCANCODE_KP_0) return VkNumpad0;
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return VkF1 + (scancode - SDL_SCANCODE_F1);
  for (const KeyScancode& k : fixedKeys) {
    if (k.scancode == scancode) return k.virtualKey;
  }
  return 0;
}
