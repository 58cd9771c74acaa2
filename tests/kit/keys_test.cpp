// The virtual-key codes of the game's key table and the SDL keys that answer for them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "kit/backend.h"

namespace {

// Turns each virtual-key code into its list of SDL scancodes through kitScancodesFor and compares
// that list with a table written out by hand. The helper wraps the call's output array and count
// in a vector, so one equality check covers how many scancodes come back, which ones, and in what
// order.
std::vector<int> scancodesOf(int virtualKey) {
  // Two slots fit the longest lists expected below, the left and right pairs. A slot counted but
  // never filled would show up as -1 in the comparison.
  int codes[2] = {-1, -1};
  int n = kitScancodesFor(virtualKey, codes);
  // Only the first n entries count: 0x25 gives n = 1 and a one-element vector, and n = 0 gives the
  // empty vector that codes outside the table expect.
  return std::vector<int>(codes, codes + n);
}

TEST(KeyScancodes, EveryKeyOfTheGameHasItsKey) {
  const struct {
    int virtualKey;
    // Order matters, since vectors compare element by element: 0xA1 still lists the left Shift
    // first.
    std::vector<int> scancodes;
  } cases[] = {
      {0x25, {SDL_SCANCODE_LEFT}},
      {0x26, {SDL_SCANCODE_UP}},
      {0x27, {SDL_SCANCODE_RIGHT}},
      {0x28, {SDL_SCANCODE_DOWN}},
      {0x20, {SDL_SCANCODE_SPACE}},
      {0xA0, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},  // either Shift for both
      {0xA1, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},
      {0xA2, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}},  // either Control for both
      {0xA3, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}},
      {0x12, {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}},
      {0x0D, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
      {0x70, {SDL_SCANCODE_F1}},
      {0x7B, {SDL_SCANCODE_F12}},
      {0x08, {SDL_SCANCODE_BACKSPACE}},
      {0x09, {SDL_SCANCODE_TAB}},
      {0x1B, {SDL_SCANCODE_ESCAPE}},
      {'A', {SDL_SCANCODE_A}},  // the default layout puts every letter where its name says
      {'E', {SDL_SCANCODE_E}},
      {'Z', {SDL_SCANCODE_Z}},
      {'0', {SDL_SCANCODE_0}},
      {'1', {SDL_SCANCODE_1}},
      {'9', {SDL_SCANCODE_9}},
      {0x60, {SDL_SCANCODE_KP_0}},
      {0x61, {SDL_SCANCODE_KP_1}},
      {0x69, {SDL_SCANCODE_KP_9}},
      {0x6A, {SDL_SCANCODE_KP_MULTIPLY}},
      {0x6B, {SDL_SCANCODE_KP_PLUS}},
      {0x6D, {SDL_SCANCODE_KP_MINUS}},
      {0x6E, {SDL_SCANCODE_KP_PERIOD}},
      {0x6F, {SDL_SCANCODE_KP_DIVIDE}},
      {0x0C, {SDL_SCANCODE_CLEAR}},
      {0x5B, {SDL_SCANCODE_LGUI}},
      {0x5C, {SDL_SCANCODE_RGUI}},
      {0x90, {SDL_SCANCODE_NUMLOCKCLEAR}},
      {0x91, {SDL_SCANCODE_SCROLLLOCK}},
      {0xBA, {SDL_SCANCODE_SEMICOLON}},
      {0xBB, {SDL_SCANCODE_EQUALS}},
      {0xC0, {SDL_SCANCODE_GRAVE}},
      {0xDB, {SDL_SCANCODE_LEFTBRACKET}},
      {0xDE, {SDL_SCANCODE_APOSTROPHE}},
      // Codes outside the game's table answer nothing.
      {0x00, {}},
      {0x07, {}},
      {0xFF, {}},
      {-1, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scancodesOf(c.virtualKey), c.scancodes) << std::hex << c.virtualKey;
}

}  // namespace
