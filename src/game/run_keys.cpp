#include "game/run_keys.h"

#include "core/input.h"

namespace {
bool feeding = false;
uint8_t fedKeys = 0;
}  // namespace

uint8_t keyboardRunKeys() {
  // As is: a run's keys are what the hands do. A direction held as the run starts walks at once;
  // the drop key that started it is kept from dropping by the run itself (the miner's dropArmed),
  // so that a replay, which has only these bytes, plays the same.
  uint8_t keys = 0;
  if (keyDownAsIs(KeyLeft) || keyDownAsIs(KeyA)) keys |= RunKeyLeft;
  if (keyDownAsIs(KeyRight) || keyDownAsIs(KeyD)) keys |= RunKeyRight;
  if (keyDownAsIs(KeyUp) || keyDownAsIs(KeyW)) keys |= RunKeyUp;
  if (keyDownAsIs(KeyDown) || keyDownAsIs(KeyS)) keys |= RunKeyDown;
  if (keyDownAsIs(KeyReturn) || keyDownAsIs(KeySpace) || keyDownAsIs(KeyRControl) ||
      keyDownAsIs(KeyLControl))
    keys |= RunKeyDrop;
  if (keyDownAsIs(KeyEscape)) keys |= RunKeyEscape;
  return keys;
}

uint8_t runKeysOfStep() {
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
