// The level editor: paint the map and its spawn cell with the mouse, set goal and fuse, roll the
// map by whole cells, zoom, and save or load any of the slots 0 to 19.
#pragma once

#include <cstdint>

#include "media/input.h"

constexpr uint8_t SpawnBrush = 255;

// The change in progress that later changes of the same kind join as one undo step: a paint
// stroke (button down to button up), or a goal or fuse key held down.
enum class Gesture : uint8_t { None, Stroke, Goal, Fuse };

struct EditorState {
  uint8_t editSlot = 0;
  float editZoom = 1.0f;
  uint8_t brush = 2;
  uint8_t shiftCooldown = 0;
  bool leftKeyLatch = true;
  bool rightKeyLatch = true;
  bool leftButtonLatch = true;
  bool rightButtonLatch = true;
  Gesture openGesture = Gesture::None;
  // The status line's message and the frames it still shows.
  char message[64] = {};
  bool messageIsError = false;
  uint16_t messageFrames = 0;
  // Frames left for the second Escape that leaves with unsaved changes; 0 when not asked.
  uint16_t escapeConfirmFrames = 0;
  // Set when a screen run from the editor returns: Escape waits to be let go.
  bool escapeLatch = false;
  // The key list shows over the editor (F1 or H).
  bool helpShown = false;
  // Every key as it was at the end of the previous step, for the keys that act once per press;
  // all held at program start, like the other latches.
  bool keyHeld[KeyIdEnd];
  EditorState() {
    for (bool& held : keyHeld) held = true;
  }
};

extern EditorState editorState;

// The editor's screen loop.
void runEditor();
// Opens the editor on the default empty map.
void openEditor();
// Releases the map and the pictures.
void closeEditor();
// One input step; true when the editor is to be left.
bool editorInput();
// Rolls the whole map by whole cells, wrapping at the edges, under the shared cooldown.
void shiftMap(int8_t dCol, int8_t dRow);
// Draws one frame.
void drawEditorFrame();
// True while the map differs from the one last saved, loaded or opened.
bool editorHasUnsavedChanges();
// Shows text on the status line for three seconds.
void showEditorMessage(const char* text, bool isError);
