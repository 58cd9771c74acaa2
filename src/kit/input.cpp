// Key, mouse-button and cursor state, asked by Windows virtual-key code, and the queue of key and
// button changes. The SDL2 backend reads SDL's keyboard state and queues SDL's key events (its
// scancode tables are in sdl_keys.cpp); the headless backend answers with the keys its driver has
// set.
#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/virtual_keys.h"
namespace {

// The changes not yet taken, oldest first: a ring far larger than the keys a player can press in
// one frame.
constexpr int QueueSize = 256;
struct KeyQueue {
  KitKeyEvent events[QueueSize];
  int first = 0;
  int count = 0;
};
KeyQueue queue;
uint32_t inputTurn = 0;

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

void kitQueueKeyEvent(int virtualKey, bool down) {
  if (virtualKey <= 0 || queue.count == QueueSize) return;
  KitKeyEvent& event = queue.events[(queue.first + queue.count) % QueueSize];
  event.virtualKey = virtualKey;
  event.down = down;
  ++queue.count;
}

bool kitTakeKeyEvent(KitKeyEvent& event) {
  if (kitIsHeadless()) return headlessTakeKeyEvent(event);
  if (queue.count == 0) return false;
  event = queue.events[queue.first];
  queue.first = (queue.first + 1) % QueueSize;
  --queue.count;
  return true;
}

void kitNextInputTurn() {
  ++inputTurn;
}

uint32_t kitInputTurn() {
  return inputTurn;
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
int kitWheelSteps() {
  return kitIsHeadless() ? headlessWheelSteps() : sdlWheelSteps();
}
