// The level editor: paint the map and its spawn cell with the mouse, set goal and fuse, roll the
// map by whole cells, zoom, and save or load any of the slots 0 to 19.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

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
