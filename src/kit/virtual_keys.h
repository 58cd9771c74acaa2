// Windows virtual-key codes: the numbers the game asks the kit about keys by, on every system, and
// the ones the headless scripts' key names stand for. Letters and digits are their own capital
// characters ('A' to 'Z', '0' to '9'), as on Windows; every other key the game knows is named here
// once, so that the tables that map names, SDL scancodes and gamepad buttons to keys agree.
#pragma once

enum VirtualKey : int {
  VkLButton = 0x01,  // the mouse buttons, as key events name them
  VkRButton = 0x02,
  VkBack = 0x08,
  VkTab = 0x09,
  VkClear = 0x0C,
  VkReturn = 0x0D,
  // Either key of a left/right pair (the kit does not tell them apart).
  VkShift = 0x10,
  VkControl = 0x11,
  VkAlt = 0x12,  // "MENU" to Windows
  VkEscape = 0x1B,
  VkSpace = 0x20,
  VkLeft = 0x25,
  VkUp = 0x26,
  VkRight = 0x27,
  VkDown = 0x28,
  VkLWin = 0x5B,
  VkRWin = 0x5C,
  VkNumpad0 = 0x60,  // to VkNumpad0 + 9
  VkNumpad1,
  VkNumpad2,
  VkNumpad3,
  VkNumpad4,
  VkNumpad5,
  VkNumpad6,
  VkNumpad7,
  VkNumpad8,
  VkNumpad9,
  VkMultiply = 0x6A,
  VkAdd = 0x6B,
  VkSubtract = 0x6D,
  VkDecimal = 0x6E,
  VkDivide = 0x6F,
  VkF1 = 0x70,  // to VkF1 + 11
  VkF2,
  VkF3,
  VkF4,
  VkF5,
  VkF6,
  VkF7,
  VkF8,
  VkF9,
  VkF10,
  VkF11,
  VkF12,
  VkNumLock = 0x90,
  VkScroll = 0x91,
  VkLShift = 0xA0,
  VkRShift = 0xA1,
  VkLControl = 0xA2,
  VkRControl = 0xA3,
  VkLAlt = 0xA4,
  VkRAlt = 0xA5,
  // The punctuation keys, named by what they carry on a US layout.
  VkOem1 = 0xBA,  // ; :
  VkOemPlus = 0xBB,
  VkOemComma = 0xBC,
  VkOemMinus = 0xBD,
  VkOemPeriod = 0xBE,
  VkOem2 = 0xBF,  // / ?
  VkOem3 = 0xC0,  // ` ~
  VkOem4 = 0xDB,  // [ {
  VkOem5 = 0xDC,  // backslash |
  VkOem6 = 0xDD,  // ] }
  VkOem7 = 0xDE,  // ' "
};
