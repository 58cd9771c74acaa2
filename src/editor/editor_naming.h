// Naming a level of the player's own (slots 10 to 19): F2 starts typing on the status line, Return
// keeps the name in the slot's name file beside its map, Escape drops it. The menu's second page
// shows the name instead of "Custom level N".
#pragma once

#include <cstdint>

// The slot's name as the editor knows it: a shipped level's name for 0 to 9, the name typed for a
// custom slot, or "" when it has none.
const char* editorSlotName(uint8_t slot);
// Reads the custom slots' names (the editor's opening).
void readEditorSlotNames();
// Starts typing a name for the slot, or says why it cannot be named.
void startNaming(uint8_t slot);
// One step of typing: letters (capitals with Shift), digits, space, - ' . , and Backspace; Return
// keeps the name, Escape drops it. `pressed` tells a key pressed in this step.
void namingStep(bool (*pressed)(int32_t key), bool shift);
// The line being typed with its help, over the status bar.
void drawNaming();
