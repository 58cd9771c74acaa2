// Keyboard and mouse as one snapshot per frame. A KeyId names a row of a fixed table of Windows
// virtual-key codes; the kit answers by code. The rows' names are what the headless scripts write.
#include "core/input.h"

#include <cstring>

#include "kit/kit.h"
#include "kit/virtual_keys.h"

namespace {

// A row's position in the table is its KeyId, so the struct itself carries no id.
struct KeyRow {
  const char* name;
  int virtualKey;
};

// Row order must follow the KeyId enum, because an id is used directly as the index: KeyA is 25
// and row 25 is "A". A row left out would shift those after it and leave the last one with a null
// name, which keyIdByName would hand to strcmp.
const KeyRow keyTable[KeyIdEnd] = {{"LEFT", VkLeft},
                                   {"UP", VkUp},
                                   {"DOWN", VkDown},
                                   {"RIGHT", VkRight},
                                   {"SPACE", VkSpace},
                                   {"LSHIFT", VkLShift},
                                   {"RSHIFT", VkRShift},
                                   {"RETURN", VkReturn},
                                   {"RCONTROL", VkRControl},
                                   {"LCONTROL", VkLControl},
                                   {"F1", VkF1},
                                   {"F2", VkF2},
                                   {"F3", VkF3},
                                   {"F4", VkF4},
                                   {"F5", VkF5},
                                   {"F6", VkF6},
                                   {"F7", VkF7},
                                   {"F8", VkF8},
                                   {"F9", VkF9},
                                   {"F10", VkF10},
                                   {"F11", VkF11},
                                   {"F12", VkF12},
                                   {"BACK", VkBack},
                                   {"TAB", VkTab},
                                   {"ESCAPE", VkEscape},
                                   {"A", 'A'},
                                   {"B", 'B'},
                                   {"C", 'C'},
                                   {"D", 'D'},
                                   {"E", 'E'},
                                   {"F", 'F'},
                                   {"G", 'G'},
                                   {"H", 'H'},
                                   {"I", 'I'},
                                   {"J", 'J'},
                                   {"K", 'K'},
                                   {"L", 'L'},
                                   {"M", 'M'},
                                   {"N", 'N'},
                                   {"O", 'O'},
                                   {"P", 'P'},
                                   {"Q", 'Q'},
                                   {"R", 'R'},
                                   {"S", 'S'},
                                   {"T", 'T'},
                                   {"U", 'U'},
                                   {"V", 'V'},
                                   {"W", 'W'},
                                   {"X", 'X'},
                                   {"Y", 'Y'},
                                   {"Z", 'Z'},
                                   {"0", '0'},
                                   {"1", '1'},
                                   {"2", '2'},
                                   {"3", '3'},
                                   {"4", '4'},
                                   {"5", '5'},
                                   {"6", '6'},
                                   {"7", '7'},
                                   {"8", '8'},
                                   {"9", '9'},
                                   {"NUMPAD0", VkNumpad0},
                                   {"NUMPAD1", VkNumpad1},
                                   {"NUMPAD2", VkNumpad2},
                                   {"NUMPAD3", VkNumpad3},
                                   {"NUMPAD4", VkNumpad4},
                                   {"NUMPAD5", VkNumpad5},
                                   {"NUMPAD6", VkNumpad6},
                                   {"NUMPAD7", VkNumpad7},
                                   {"NUMPAD8", VkNumpad8},
                                   {"NUMPAD9", VkNumpad9},
                                   {"MULTIPLY", VkMultiply},
                                   {"ADD", VkAdd},
                                   {"SUBTRACT", VkSubtract},
                                   {"DECIMAL", VkDecimal},
                                   {"DIVIDE", VkDivide},
                                   {"CLEAR", VkClear},
                                   {"MENU", VkAlt},
                                   {"LWIN", VkLWin},
                                   {"RWIN", VkRWin},
                                   {"NUMLOCK", VkNumLock},
                                   {"SCROLL", VkScroll},
                                   {"OEM_1", VkOem1},
                                   {"OEM_PLUS", VkOemPlus},
                                   {"OEM_COMMA", VkOemComma},
                                   {"OEM_MINUS", VkOemMinus},
                                   {"OEM_PERIOD", VkOemPeriod},
                                   {"OEM_2", VkOem2},
                                   {"OEM_3", VkOem3},
                                   {"OEM_4", VkOem4},
                                   {"OEM_5", VkOem5},
                                   {"OEM_6", VkOem6},
                                   {"OEM_7", VkOem7}};

// The key questions that take an id test it here first, since keyState indexes the array
// unchecked.
bool inTable(int32_t id) {
  return id >= 0 && id < KeyIdEnd;
}

// One key or button in the frame's snapshot.
struct InputState {
  // Carries over from one snapshot to the next, so settle can compare it with the new reading.
  bool held = false;      // down when the snapshot was taken
  bool pressed = false;   // went down since the snapshot before (even if it came up again)
  bool released = false;  // came up since the snapshot before
  // Set by holdBackInput and holdBackKey, cleared by settle; it masks down() and pressed() but
  // leaves held and pressed themselves true.
  bool heldBack = false;  // down when held back, and not let go since
};

constexpr int ButtonCount = 2;  // left, right

struct InputSnapshot {
  bool taken = false;
  // Means nothing until taken is true.
  uint32_t turn = 0;  // the kit's input turn it was taken at
  InputState keys[KeyIdEnd];
  InputState buttons[ButtonCount];
};

InputSnapshot snapshot;

// Flags are only ever set here, so a key that goes down and up between two snapshots ends with
// both pressed and released true, whatever the order of the events.
void noteEvent(InputState& state, bool down) {
  if (down) {
    state.pressed = true;
  } else {
    state.released = true;
  }
}

// An event names a key group (both Shifts are one key to the kit): it counts for every row of it.
void applyEvent(const KitKeyEvent& event) {
  // Mouse buttons live in an array of their own, so they are dealt with before the key table is
  // searched.
  if (event.virtualKey == VkLButton || event.virtualKey == VkRButton) {
    noteEvent(snapshot.buttons[event.virtualKey == VkLButton ? 0 : 1], event.down);
    return;
  }
  const int group = kitKeyGroup(event.virtualKey);
  for (int32_t id = 0; id < KeyIdEnd; ++id) {
    if (kitKeyGroup(keyTable[id].virtualKey) == group) noteEvent(snapshot.keys[id], event.down);
  }
}

// What is held now decides held; a change the queue missed (a controller's stick, or a queue that
// overflowed) still shows as a press or a release. A held-back key is free again once let go.
void settle(InputState& state, bool heldNow) {
  // Both comparisons need held as the last snapshot left it, so they come before it is
  // overwritten. They add to what the events set: a press already noted stays noted.
  if (heldNow && !state.held) state.pressed = true;
  if (!heldNow && state.held) state.released = true;
  state.held = heldNow;
  // Testing released as well as heldNow matters for a quick second press. A held-back key let go
  // and pressed again between snapshots has heldNow true, yet released lifts the mark and the new
  // press counts.
  if (state.released || !heldNow) state.heldBack = false;
}

// The order matters: clear the changes of the last frame, drain the queued events, then settle
// each state against what is held now.
void takeSnapshot() {
  // Only the per-frame changes are cleared; held and heldBack must survive for settle.
  for (InputState& state : snapshot.keys) state.pressed = state.released = false;
  for (InputState& state : snapshot.buttons) state.pressed = state.released = false;
  KitKeyEvent event;
  while (kitTakeKeyEvent(event)) applyEvent(event);
  for (int32_t id = 0; id < KeyIdEnd; ++id) {
    settle(snapshot.keys[id], kitKeyDown(keyTable[id].virtualKey));
  }
  settle(snapshot.buttons[0], leftButtonDown());
  settle(snapshot.buttons[1], rightButtonDown());
  snapshot.taken = true;
  // Kept so that current() can go on giving this snapshot until the kit's turn moves on.
  snapshot.turn = kitInputTurn();
}

// The frame's snapshot, taken at the first question after new input may have come.
const InputSnapshot& current() {
  // The taken test comes first because a reset snapshot has turn 0, which alone could match the
  // kit's number and pass for a real one.
  if (!snapshot.taken || snapshot.turn != kitInputTurn()) takeSnapshot();
  return snapshot;
}

// Including pressed makes a tap that began and ended between two frames count as down for one
// frame, though held is false.
bool downAsIs(const InputState& state) {
  return state.held || state.pressed;
}

bool down(const InputState& state) {
  return downAsIs(state) && !state.heldBack;
}

bool pressed(const InputState& state) {
  return state.pressed && !state.heldBack;
}

// The id must already have passed inTable.
const InputState& keyState(int32_t id) {
  return current().keys[id];
}

const InputState& buttonState(uint8_t button) {
  // Folding every nonzero value to 1 keeps the index inside the two-element array.
  return current().buttons[button == 0 ? 0 : 1];
}

// The kit's cursor as the signed 16-bit whole number the game works with.
int16_t cursorX() {
  // mouseX and mouseInRect both read through this conversion, so they agree on the cursor's pixel.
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

// The match is exact and case-sensitive: "left" gives -1, "LEFT" gives 0.
int32_t keyIdByName(const char* name) {
  if (name == nullptr) return -1;
  for (int32_t id = 0; id < KeyIdEnd; ++id)
    if (std::strcmp(keyTable[id].name, name) == 0) return id;
  return -1;
}

bool isKeyDown(int32_t id) {
  return inTable(id) && down(keyState(id));
}

bool keyPressed(int32_t id) {
  return inTable(id) && pressed(keyState(id));
}

// heldBack is not consulted, so a screen can see the release of a key whose press it was never
// shown.
bool keyReleased(int32_t id) {
  return inTable(id) && keyState(id).released;
}

bool keyDownAsIs(int32_t id) {
  return inTable(id) && downAsIs(keyState(id));
}

bool chooseKeyHeld() {
  return isKeyDown(KeyReturn) || isKeyDown(KeySpace) || isKeyDown(KeyRControl) ||
         isKeyDown(KeyLControl);
}

bool choosePressed() {
  return keyPressed(KeyReturn) || keyPressed(KeySpace) || keyPressed(KeyRControl) ||
         keyPressed(KeyLControl);
}

bool anyKeyOrButtonDown() {
  for (int32_t id = 0; id < KeyIdEnd; ++id) {
    if (isKeyDown(id)) return true;
  }
  return mouseButtonDown(0) || mouseButtonDown(1);
}

bool anyKeyOrButtonDownAsIs() {
  for (int32_t id = 0; id < KeyIdEnd; ++id) {
    if (keyDownAsIs(id)) return true;
  }
  return mouseButtonDownAsIs(0) || mouseButtonDownAsIs(1);
}

bool mouseButtonDown(uint8_t button) {
  return down(buttonState(button));
}

bool mouseButtonPressed(uint8_t button) {
  return pressed(buttonState(button));
}

bool mouseButtonDownAsIs(uint8_t button) {
  return downAsIs(buttonState(button));
}

void holdBackInput() {
  // Brings the snapshot up to date before marking, so the marks rest on this turn's input and not
  // on an older frame's.
  current();
  // A key tapped since the last frame is marked too, though no longer held; the next snapshot
  // finds it up and clears the mark.
  for (InputState& state : snapshot.keys) state.heldBack = downAsIs(state);
  for (InputState& state : snapshot.buttons) state.heldBack = downAsIs(state);
}

void holdBackKey(int32_t id) {
  if (!inTable(id)) return;
  // As in holdBackInput, the snapshot must be current before its state is read.
  current();
  InputState& state = snapshot.keys[id];
  state.heldBack = downAsIs(state);
}

void resetInput() {
  // Clearing taken forces a new snapshot at the next question. With held back at false, a key
  // already down then shows as newly pressed, which is why runScreenLoop calls holdBackInput
  // straight afterwards.
  snapshot = InputSnapshot();
}

float mouseX() {
  return float(cursorX());
}

float mouseY() {
  return float(cursorY());
}

int mouseWheelSteps() {
  // Asked of the kit directly, so it is not part of the snapshot and holding back does not affect
  // it.
  return kitWheelSteps();
}

bool mouseInRect(float x1, float y1, float x2, float y2) {
  float mx = float(cursorX()), my = float(cursorY());
  // The corners must come in order: with x1 above x2 or y1 above y2 the answer is false
  // everywhere.
  return x1 <= mx && y1 <= my && mx <= x2 && my <= y2;
}
