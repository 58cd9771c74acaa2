// The editor's key list, shown over the map with F1 or H. README's editor section carries the
// same lines, word for word (a test holds the two together).
#pragma once

// The lines of the key list, top to bottom; the first is its heading.
extern const char* const editorHelpLines[];
extern const int editorHelpLineCount;

// Draws the key list over whatever the frame holds, in screen pixels.
void drawEditorHelp();
