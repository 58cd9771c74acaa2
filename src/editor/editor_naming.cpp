/*
 * Runs the typing of a level name across input steps. startNaming opens it on the slot's present
 * name, and while editorState.naming is set editorInput hands each step to namingStep, until
 * Return or Escape ends it. Return writes the name out and then updates customNames, the copy in
 * memory that editorSlotName answers from; readEditorSlotNames fills that copy when the editor
 * opens.
 */
#include "editor/editor_naming.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "kit/kit.h"
#include "level/level_name.h"
#include "level/level_slots.h"
#include "level/shipped_levels.h"
#include "media/images.h"
#include "media/text.h"

namespace {

// Indexed by the slot number itself, so the rows below FirstCustomSlot stay empty.
char customNames[SlotCount][LevelNameMaxLength + 1] = {};

struct TypedKey {
  int32_t key;
  char plain;
  char shifted;
};

// The keys that type something besides the letters and digits.
constexpr TypedKey otherKeys[] = {
    {KeySpace, ' ', ' '},     {KeyOemMinus, '-', '_'}, {KeyOem7, '\'', '"'},
    {KeyOemPeriod, '.', '.'}, {KeyOemComma, ',', ','},
};

// The character the key types, or 0.
char typedBy(int32_t key, bool shift) {
  // Counts on the letter keys having consecutive ids: KeyA + 2 gives 'c', or 'C' with Shift.
  if (key >= KeyA && key <= KeyZ) return static_cast<char>((shift ? 'A' : 'a') + (key - KeyA));
  if (key >= Key0 && key <= Key0 + 9) {
    // Of the digits only 1 changes with Shift; Shift+5 still types 5.
    if (shift && key == Key0 + 1) return '!';
    return static_cast<char>('0' + (key - Key0));
  }
  if (key >= KeyNumpad0 && key <= KeyNumpad0 + 9)
    return static_cast<char>('0' + (key - KeyNumpad0));
  for (const TypedKey& k : otherKeys) {
    if (k.key == key) return shift ? k.shifted : k.plain;
  }
  return 0;
}

// Typing ends even when the write fails; the next startNaming then begins again from the old name.
void keepName() {
  EditorState& s = editorState;
  s.naming = false;
  std::string name = s.typedName;
  // Blanks at the ends show as nothing; the file keeps the name as the menu will show it.
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  std::string reason;
  char text[96];
  // The write comes first, so customNames never shows a name that was refused.
  if (!writeLevelName(s.namingSlot, name, reason)) {
    std::snprintf(text, sizeof text, "Name not kept: %s", reason.c_str());
    showEditorMessage(text, true);
    std::fprintf(stderr, "blastwick: the editor could not keep the name of slot %u: %s\n",
                 static_cast<unsigned>(s.namingSlot), reason.c_str());
    return;
  }
  std::snprintf(customNames[s.namingSlot], sizeof customNames[s.namingSlot], "%s", name.c_str());
  // A name of blanks alone has been trimmed to nothing by now and counts as no name.
  if (name.empty()) {
    std::snprintf(text, sizeof text, "Slot %u has no name now",
                  static_cast<unsigned>(s.namingSlot));
  } else {
    std::snprintf(text, sizeof text, "Slot %u is named %s", static_cast<unsigned>(s.namingSlot),
                  name.c_str());
  }
  showEditorMessage(text, false);
}

}  // namespace

const char* editorSlotName(uint8_t slot) {
  if (slot < FirstCustomSlot) return shippedLevelName(slot);
  return slot < SlotCount ? customNames[slot] : "";
}

void readEditorSlotNames() {
  for (uint8_t slot = FirstCustomSlot; slot < SlotCount; slot++) {
    std::string name;
    readLevelName(slot, name);
    // A slot for which nothing was read gets an empty row, replacing what an earlier opening left.
    std::snprintf(customNames[slot], sizeof customNames[slot], "%s", name.c_str());
  }
}

void startNaming(uint8_t slot) {
  if (slot < FirstCustomSlot) {
    showEditorMessage("Slots 0 to 9 keep the names of the shipped levels", true);
    return;
  }
  editorState.naming = true;
  editorState.namingSlot = slot;
  std::snprintf(editorState.typedName, sizeof editorState.typedName, "%s", customNames[slot]);
  editorState.messageFrames = 0;
}

void namingStep(bool (*pressed)(int32_t key), bool shift) {
  EditorState& s = editorState;
  if (pressed(KeyReturn)) {
    keepName();
    return;
  }
  if (pressed(KeyEscape)) {
    s.naming = false;
    // The Escape that dropped the name must be let go before it leaves the editor.
    holdBackKey(KeyEscape);
    showEditorMessage("The name was not changed", false);
    return;
  }
  size_t length = std::strlen(s.typedName);
  // Backspace goes before the letters, so in one step it can make room in a full name.
  if (pressed(KeyBack) && length > 0) s.typedName[--length] = '\0';
  // Keys pressed in the same step are added in order of their ids, not of pressing: B and A
  // together give "ab".
  for (int32_t key = 0; key < KeyIdEnd; key++) {
    if (!pressed(key)) continue;
    const char c = typedBy(key, shift);
    if (c == 0 || !levelNameCharacter(c) || length >= LevelNameMaxLength) continue;
    s.typedName[length++] = c;
    s.typedName[length] = '\0';
  }
}

void drawNaming() {
  char line[64];
  // The underscore after the name stands for the typing cursor.
  std::snprintf(line, sizeof line, "Name of slot %u: %s_",
                static_cast<unsigned>(editorState.namingSlot), editorState.typedName);
  fillRect(100.0f, 526.0f, 700.0f, 582.0f, 0.0f, 0.0f, 0.3f, 0.85f);
  drawCentredText(line, 400.0f, 528.0f, 0);
  drawCentredText("Return: keep   Escape: drop   Backspace: erase", 400.0f, 554.0f, 0);
}
