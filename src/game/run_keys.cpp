#include "game/run_keys.h"

#include "media/input.h"

namespace {
bool feeding = false;
uint8_t fedKeys = 0;
}  // namespace

uint8_t keyboardRunKeys() {
  uint8_t keys = 0;
  if (isKeyDown(KeyLeft) || isKeyDown(KeyA)) keys |= RunKeyLeft;
  if (isKeyDown(KeyRight) || isKeyDown(KeyD)) keys |= RunKeyRight;
  if (isKeyDown(KeyUp) || isKeyDown(KeyW)) keys |= RunKeyUp;
  if (isKeyDown(KeyDown) || isKeyDown(KeyS)) keys |= RunKeyDown;
  if (chooseKeyHeld()) keys |= RunKeyDrop;
  if (isKeyDown(KeyEscape)) keys |= RunKeyEscape;
  return keys;
}

uint8_t heldRunKeys() {
  return feeding ? fedKeys : keyboardRunKeys();
}

void feedRunKeys(uint8_t keys) {
  feeding = true;
  fedKeys = keys;
}

void stopFeedingRunKeys() {
  feeding = false;
  fedKeys = 0;
}
