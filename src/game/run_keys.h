// The keys a run reads, as the bits of one byte: a run is its seed and this byte in every frame.
// While a recorded run is played again, the bytes come from the record instead of the keyboard.
#pragma once

#include <cstdint>

enum RunKeyBit : uint8_t {
  RunKeyLeft = 1,    // LEFT or A
  RunKeyRight = 2,   // RIGHT or D
  RunKeyUp = 4,      // UP or W
  RunKeyDown = 8,    // DOWN or S
  RunKeyDrop = 16,   // RETURN, SPACE, RCONTROL or LCONTROL
  RunKeyEscape = 32  // ESCAPE: gives the run up
};

// Every bit a run reads.
constexpr uint8_t RunKeyMask = 63;

// The run keys down on the keyboard in this frame: held, or pressed and let go since the last
// frame (a tap shorter than a frame acts for one step).
uint8_t keyboardRunKeys();
// The run keys of this step: the fed byte while one is fed, else the keyboard's. The run asks once
// a step and hands the byte on; the recording records that same byte.
uint8_t runKeysOfStep();

// From now on the run reads keys instead of the keyboard (a recorded frame being played again).
void feedRunKeys(uint8_t keys);
// Back to the keyboard.
void stopFeedingRunKeys();
