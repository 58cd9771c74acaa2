// The editor's state between frames: slot, zoom, brush, the open gesture and the status line's
// message. It lives from program start to end, so the cooldown carries over from one visit of the
// editor to the next.
#pragma once

#include <cstdint>

#include "core/input.h"
#include "level/level_name.h"

constexpr uint8_t SpawnBrush = 255;

// The change in progress that later changes of the same kind join as one undo step: a paint
// stroke (button down to button up), or a goal or fuse key held down.
enum class Gesture : uint8_t { None, Stroke, Goal, Fuse };

struct EditorState {
  uint8_t editSlot = 0;
  float editZoom = 1.0f;
  // The view's pan, as setViewTransform takes it: the wheel zooms about the cursor by moving the
  // map. 0 until the wheel turns; Z at the lowest zoom puts it back to 0.
  float panX = 0.0f;
  float panY = 0.0f;
  uint8_t brush = 2;
  uint8_t shiftCooldown = 0;
  Gesture openGesture = Gesture::None;
  // The status line's message and the frames it still shows.
  char message[96] = {};
  bool messageIsError = false;
  uint16_t messageFrames = 0;
  // Frames left for the second Escape that leaves with unsaved changes; 0 when not asked.
  uint16_t escapeConfirmFrames = 0;
  // The key list shows over the editor (F1 or H).
  bool helpShown = false;
  // A save that would replace a shipped level waits for an answer (Enter saves, Escape does
  // not), with its question on the status line; nothing else acts meanwhile.
  bool askingSave = false;
  char question[64] = {};
  // The level's name being typed (F2) for the slot it was started in; nothing else acts meanwhile.
  bool naming = false;
  uint8_t namingSlot = 0;
  char typedName[LevelNameMaxLength + 1] = {};
};

extern EditorState editorState;
