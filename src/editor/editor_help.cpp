/*
 * Holds the editor's key list as plain text and draws it on a dark see-through panel. The panel's
 * height follows from the number of lines, so adding one to the table needs no other change as
 * long as it still fits the 600-pixel screen.
 */
#include "editor/editor_help.h"

#include "kit/kit.h"
#include "media/images.h"
#include "media/text.h"

// The header declares this array without a size, so sizeof works on it only in this file; other
// code needs editorHelpLineCount.
const char* const editorHelpLines[] = {
    "Editor keys (F1 or H shows and hides this list)",
    "Left button: paint the cell under the cursor; drag for a line",
    "Right button: next brush",
    "0 to 9: floor, wall, barrel, keg, x2, x4, gold, floor 2 to 4",
    "S: the spawn brush (moves the start cell)",
    "G: take the brush from the cell under the cursor",
    "Left / Right: slot 0 to 19",
    "Up / Down: goal %, every frame while held",
    "+ / -, also on the numpad: fuse seconds",
    "Shift with Up, Down, + or -: one step per press",
    "A / Z or the mouse wheel: zoom (the wheel about the cursor)",
    "I M J K: roll the map up, down, left, right",
    "Ctrl+Z: undo; Ctrl+Y or Ctrl+Shift+Z: redo",
    "Ctrl+N: new empty map; Ctrl+R: this slot's shipped level",
    "F2: name the level (slots 10 to 19)",
    "F5 or P: play the map as it is (no score kept)",
    "Red square: save to the slot; green square: load it",
    "Escape: leave (asks first if changes are unsaved)",
    "Bar: brush, goal %, fuse s, zoom, slot; yellow dot: unsaved",
    "Light frame: the bounds of all that is not floor",
};
const int editorHelpLineCount = sizeof editorHelpLines / sizeof editorHelpLines[0];

void drawEditorHelp() {
  constexpr float Top = 14.0f;
  constexpr float LineHeight = 27.0f;
  // With 20 lines this is 14 + 27 * 20 + 10 = 564; a 22nd line would push it to 618, off the
  // screen.
  const float bottom = Top + LineHeight * editorHelpLineCount + 10.0f;
  fillRect(20.0f, Top - 10.0f, 780.0f, bottom, 0.0f, 0.0f, 0.0f, 0.8f);
  for (int i = 0; i < editorHelpLineCount; i++) {
    drawOutlinedText(editorHelpLines[i], 40.0f, Top + LineHeight * i, 0);
  }
}
