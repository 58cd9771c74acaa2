// The headless backend: no window, no sound device, no waiting. Whoever drives it (the script
// runner or a test) sets the keys, the mouse, the clock and the close request, and hears about
// every presented frame through the present hook.
#include <cstdio>

#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/virtual_keys.h"

namespace {

constexpr int KeyCodes = 256;

constexpr int PendingLimit = 256;

struct HeadlessState {
  bool selected = false;
  bool keys[KeyCodes] = {};
  // How many held keys each group code has (kitKeyGroup), so that asking for a key costs no walk
  // over every code: the game asks for each of its keys every frame.
  int heldInGroup[KeyCodes] = {};
  // The keys and buttons as the events taken so far left them: the driver may set and clear a key
  // any number of times between two steps, and only the change from here counts as an event.
  bool keysTaken[KeyCodes] = {};
  bool leftTaken = false, rightTaken = false;
  // Changes that are events of their own, in order (a tap's press and release, the releases of a
  // reset), and how many of them were taken.
  KitKeyEvent pending[PendingLimit];
  int pendingCount = 0;
  int pendingTaken = 0;
  int cursorX = 0, cursorY = 0;
  bool left = false, right = false;
  int wheel = 0;
  uint32_t clock = 0;
  bool closeRequested = false;
  uint32_t frames = 0;
  std::function<void()> presentHook;
  bool printSounds = false;
  std::vector<std::pair<uint32_t, int>> soundLog;
};

HeadlessState headless;

}  // namespace

void kitUseHeadless() {
  headless.selected = true;
}
bool kitIsHeadless() {
  return headless.selected;
}

void headlessSetKey(int virtualKey, bool held) {
  if (virtualKey > 0 && virtualKey < KeyCodes && headless.keys[virtualKey] != held) {
    headless.keys[virtualKey] = held;
    headless.heldInGroup[kitKeyGroup(virtualKey)] += held ? 1 : -1;
  }
  kitNextInputTurn();
}

namespace {

void addPending(int virtualKey, bool down) {
  if (headless.pendingCount == PendingLimit) return;
  KitKeyEvent& event = headless.pending[headless.pendingCount++];
  event.virtualKey = virtualKey;
  event.down = down;
}

}  // namespace

void headlessTapKey(int virtualKey) {
  if (virtualKey <= 0 || virtualKey >= KeyCodes || headless.pendingCount + 2 > PendingLimit) return;
  addPending(kitKeyGroup(virtualKey), true);
  addPending(kitKeyGroup(virtualKey), false);
  kitNextInputTurn();
}

void headlessReleaseAll() {
  for (bool& k : headless.keys) k = false;
  for (int& count : headless.heldInGroup) count = 0;
  headless.left = headless.right = false;
  headless.wheel = 0;
  kitNextInputTurn();
}

void headlessSetMouse(int x, int y) {
  headless.cursorX = x;
  headless.cursorY = y;
}

void headlessSetButtons(bool left, bool right) {
  headless.left = left;
  headless.right = right;
  kitNextInputTurn();
}

void headlessTurnWheel(int notches) {
  headless.wheel += notches;
}

void headlessSetClock(uint32_t ms) {
  headless.clock = ms;
}
void headlessRequestClose() {
  headless.closeRequested = true;
}
uint32_t headlessFramesPresented() {
  return headless.frames;
}
void headlessSetPresentHook(std::function<void()> hook) {
  headless.presentHook = std::move(hook);
}
void headlessSetPrintSounds(bool print) {
  headless.printSounds = print;
}
const std::vector<std::pair<uint32_t, int>>& headlessSoundLog() {
  return headless.soundLog;
}
void headlessClearSoundLog() {
  headless.soundLog.clear();
}

void headlessReset() {
  headlessReleaseAll();
  headless.cursorX = headless.cursorY = 0;
  headless.clock = 0;
  headless.closeRequested = false;
  headless.frames = 0;
  headless.soundLog.clear();
  // Whatever was down is let go, as events too: whoever reads the keys next sees the release.
  headless.pendingCount = headless.pendingTaken = 0;
  for (int code = 1; code < KeyCodes; ++code) {
    if (headless.keysTaken[code]) addPending(kitKeyGroup(code), false);
    headless.keysTaken[code] = false;
  }
  if (headless.leftTaken) addPending(VkLButton, false);
  if (headless.rightTaken) addPending(VkRButton, false);
  headless.leftTaken = headless.rightTaken = false;
}

namespace {

// What every step's end does headless, its frame shown or not.
void endHeadlessStep() {
  ++headless.frames;
  kitNextInputTurn();
  // The step just drawn has seen the wheel's notches; a turn set by the hook is the next step's.
  headless.wheel = 0;
  // The hook may present nothing itself, but it may change the input for the next step; copy it
  // first so that a hook replacing itself does not destroy the function being run.
  if (headless.presentHook) {
    std::function<void()> hook = headless.presentHook;
    hook();
  }
}

}  // namespace

void headlessPresent(bool resetView) {
  kitStorePresentedFrame(resetView);
  endHeadlessStep();
}

void headlessPassUndrawn() {
  endHeadlessStep();
}

bool headlessCloseRequested() {
  return headless.closeRequested;
}

bool headlessKeyDown(int virtualKey) {
  // Left and right Shift (and Control, and Alt) answer for one another, as on the real keyboard.
  const int group = kitKeyGroup(virtualKey);
  return group > 0 && group < KeyCodes && headless.heldInGroup[group] > 0;
}

namespace {

// A held key or button that changed since the events taken last, as one event.
bool takeChange(bool held, bool& taken, int virtualKey, KitKeyEvent& event) {
  if (held == taken) return false;
  taken = held;
  event.virtualKey = kitKeyGroup(virtualKey);
  event.down = held;
  return true;
}

}  // namespace

bool headlessTakeKeyEvent(KitKeyEvent& event) {
  if (headless.pendingTaken < headless.pendingCount) {
    event = headless.pending[headless.pendingTaken++];
    if (headless.pendingTaken == headless.pendingCount)
      headless.pendingCount = headless.pendingTaken = 0;
    return true;
  }
  for (int code = 1; code < KeyCodes; ++code) {
    if (takeChange(headless.keys[code], headless.keysTaken[code], code, event)) return true;
  }
  if (takeChange(headless.left, headless.leftTaken, VkLButton, event)) return true;
  return takeChange(headless.right, headless.rightTaken, VkRButton, event);
}

bool headlessLeftButton() {
  return headless.left;
}
bool headlessRightButton() {
  return headless.right;
}
int headlessCursorX() {
  return headless.cursorX;
}
int headlessCursorY() {
  return headless.cursorY;
}
int headlessWheelSteps() {
  return headless.wheel;
}
uint32_t headlessClock() {
  return headless.clock;
}

void kitNoteSound(int soundId) {
  if (!headless.selected) return;
  // The sound belongs to the step of the frame that is presented next.
  uint32_t frame = headless.frames + 1;
  // A long session (the runner plays millions of frames) must not grow without end: past the
  // limit the older half goes, so the log always holds at least the latest half-limit sounds.
  if (headless.soundLog.size() >= HeadlessSoundLogLimit)
    headless.soundLog.erase(headless.soundLog.begin(),
                            headless.soundLog.begin() + HeadlessSoundLogLimit / 2);
  headless.soundLog.emplace_back(frame, soundId);
  if (headless.printSounds) {
    std::printf("%u sound %d\n", (unsigned)frame, soundId);
    std::fflush(stdout);
  }
}
