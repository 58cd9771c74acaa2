// The level editor's screen: its input step, the map shift and its frame.
#include "editor/editor.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_files.h"
#include "editor/editor_help.h"
#include "editor/editor_naming.h"
#include "editor/editor_status.h"

#include "core/input.h"
#include "core/random.h"
#include "core/screen_loop.h"
#include "game/run_level.h"
#include "game/scene.h"
#include "game/tile_layer.h"
#include "kit/kit.h"
#include "level/level_slots.h"
#include "level/shipped_levels.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/sound.h"
#include "media/text.h"

// The cooldown lives here from program start and is never reset on opening. A key or button held
// when the editor opens is held back by its screen loop until it has been let go.
EditorState editorState;

namespace {

// The map as it was last saved, loaded or opened: the editor has unsaved changes while the map
// differs from it (an undo back to it leaves nothing unsaved).
MapSnapshot cleanMap;

// A message stays on the status line this long; a first Escape with unsaved changes waits this
// long for the second.
constexpr uint16_t MessageFrames = 180;
constexpr uint16_t EscapeConfirmFrames = 120;

constexpr uint8_t GoalMax = 100;
constexpr uint8_t FuseMin = 1;
constexpr uint8_t FuseMax = 30;
constexpr float ZoomStep = 0.05f;
constexpr float ZoomMax = 4.0f;
constexpr float ZoomMin = 1.0f;
// A notch of the mouse wheel zooms as far as five steps of the keys; the wheel keeps within the
// keys' range.
constexpr float WheelZoomStep = 0.25f;
constexpr uint8_t ShiftWait = 10;

// The view zooms about the centre of the screen.
constexpr float ZoomCentreX = 400.0f;
constexpr float ZoomCentreY = 300.0f;

// The map pixel under a window pixel. The map is drawn moved by the view's pan and scaled by the
// zoom about the centre of the screen, so the window pixel is taken back through both; at zoom 1
// without a pan this is the window pixel itself.
float worldXAt(float windowX) {
  return ZoomCentreX + (windowX - ZoomCentreX) / editorState.editZoom - editorState.panX;
}
float worldYAt(float windowY) {
  return ZoomCentreY + (windowY - ZoomCentreY) / editorState.editZoom + editorState.panY;
}

// The cell drawn under the cursor. The division truncates toward zero, so a cursor a few pixels
// left of or above the map still addresses column or row 0.
struct MouseCell {
  int col;
  int row;
  bool inGrid;
};

MouseCell mouseCell() {
  const float worldX = worldXAt(mouseX());
  const float worldY = worldYAt(mouseY());
  MouseCell cell;
  cell.col = static_cast<int>(worldX / float(CellSize));
  cell.row = static_cast<int>(worldY / float(CellSize));
  cell.inGrid = tileMap.cells != nullptr && cell.col >= 0 && cell.col < tileMap.width &&
                cell.row >= 0 && cell.row < tileMap.height;
  return cell;
}

// The modifiers only change what another key's press does: they count as they are.
bool ctrlHeld() {
  return keyDownAsIs(KeyLControl) || keyDownAsIs(KeyRControl);
}

bool shiftHeld() {
  return keyDownAsIs(KeyLShift) || keyDownAsIs(KeyRShift);
}

// Undo steps: a change that continues one already open (the same stroke or the same held goal or
// fuse key) joins its step; any other change starts a step of its own with the map as it was.
void beginChange(Gesture gesture) {
  if (gesture != Gesture::None && gesture == editorState.openGesture) return;
  recordUndoStep();
  editorState.openGesture = gesture;
}

// A gesture ends when its button or keys are let go; the next change starts a new step.
void closeFinishedGesture(bool leftDown) {
  Gesture& open = editorState.openGesture;
  if (open == Gesture::Stroke && !leftDown) open = Gesture::None;
  if (open == Gesture::Goal && !isKeyDown(KeyUp) && !isKeyDown(KeyDown)) open = Gesture::None;
  if (open == Gesture::Fuse && !isKeyDown(KeyAdd) && !isKeyDown(KeySubtract) &&
      !isKeyDown(KeyOemPlus) && !isKeyDown(KeyOemMinus)) {
    open = Gesture::None;
  }
}

// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo. Once per press.
void historyKeys() {
  if (!ctrlHeld()) return;
  const bool z = keyPressed(KeyZ);
  const bool undo = z && !shiftHeld();
  const bool redo = keyPressed(KeyY) || (z && shiftHeld());
  if (undo || redo) editorState.openGesture = Gesture::None;
  if (undo) undoStep();
  if (redo) redoStep();
}

// LEFT and RIGHT act once per press.
void slotKeys() {
  EditorState& s = editorState;
  if (keyPressed(KeyLeft)) s.editSlot = s.editSlot == 0 ? LastSlot : s.editSlot - 1;
  if (keyPressed(KeyRight)) s.editSlot = s.editSlot >= LastSlot ? 0 : s.editSlot + 1;
}

// Goal and fuse only move toward their ranges, so an odd value from a file is shown unchanged
// until a key pulls it in.
void headerKeys() {
  // Held, a key changes its value once per step; with Shift held, once per press.
  const bool fine = shiftHeld();
  auto acts = [fine](int32_t key) { return fine ? keyPressed(key) : isKeyDown(key); };
  if (acts(KeyUp) && tileMap.goalPercent < GoalMax) {
    beginChange(Gesture::Goal);
    tileMap.goalPercent++;
  }
  if (acts(KeyDown) && tileMap.goalPercent > 0) {
    beginChange(Gesture::Goal);
    tileMap.goalPercent--;
  }
  // The fuse answers to the numpad and to the main keyboard's = (+) and - keys alike.
  if ((acts(KeyAdd) || acts(KeyOemPlus)) && tileMap.fuseSeconds < FuseMax) {
    beginChange(Gesture::Fuse);
    tileMap.fuseSeconds++;
  }
  if ((acts(KeySubtract) || acts(KeyOemMinus)) && tileMap.fuseSeconds > FuseMin) {
    beginChange(Gesture::Fuse);
    tileMap.fuseSeconds--;
  }
}

// Number keys pick the tile codes 0 to 9 directly, S the spawn brush; once per press.
void brushKeys() {
  for (int code = 0; code <= 9; code++) {
    if (keyPressed(Key0 + code)) editorState.brush = static_cast<uint8_t>(code);
  }
  if (keyPressed(KeyS)) editorState.brush = SpawnBrush;
}

// F1 or H shows the key list over the editor, and hides it again; F2 names the slot's level.
void helpKeys() {
  if (keyPressed(KeyF1) || keyPressed(KeyH)) editorState.helpShown = !editorState.helpShown;
  if (keyPressed(KeyF2)) startNaming(editorState.editSlot);
}

void shiftKeys() {
  if (isKeyDown(KeyI)) shiftMap(0, -1);
  if (isKeyDown(KeyM)) shiftMap(0, 1);
  if (isKeyDown(KeyJ)) shiftMap(-1, 0);
  if (isKeyDown(KeyK)) shiftMap(1, 0);
}

void pickKey() {
  if (!isKeyDown(KeyG)) return;
  MouseCell cell = mouseCell();
  if (cell.inGrid) editorState.brush = cellAt(cell.col, cell.row);
}

// The zoom is tested before each step, so it may pass 4.0 by one step (about 4.05 from 1.0).
// With Ctrl held, Z belongs to undo and redo and does not zoom.
// Z held at the lowest zoom also puts the map back where it stands unzoomed, undoing the pan the
// wheel left.
void zoomKeys() {
  float& zoom = editorState.editZoom;
  if (isKeyDown(KeyA) && zoom < ZoomMax) zoom += ZoomStep;
  const bool out = isKeyDown(KeyZ) && !ctrlHeld();
  if (out && zoom <= ZoomMin) editorState.panX = editorState.panY = 0.0f;
  if (out && zoom > ZoomMin) zoom -= ZoomStep;
  if (zoom < ZoomMin) zoom = ZoomMin;
}

// The wheel zooms about the cursor: the view pans so that the map pixel under the cursor stays
// under it, whatever the zoom was. It keeps within 1 and 4, inside the keys' range.
void wheelZoom() {
  const int notches = mouseWheelSteps();
  if (notches == 0) return;
  float zoom = editorState.editZoom + WheelZoomStep * static_cast<float>(notches);
  if (zoom < ZoomMin) zoom = ZoomMin;
  if (zoom > ZoomMax) zoom = std::max(ZoomMax, std::min(zoom, editorState.editZoom));
  const float mx = mouseX(), my = mouseY();
  const float worldX = worldXAt(mx), worldY = worldYAt(my);
  editorState.editZoom = zoom;
  editorState.panX = ZoomCentreX + (mx - ZoomCentreX) / zoom - worldX;
  editorState.panY = worldY - ZoomCentreY - (my - ZoomCentreY) / zoom;
}

// Ctrl+N: the default empty map, as the editor opens on, in one step that undo takes back.
void newMapKey() {
  if (!ctrlHeld() || !keyPressed(KeyN)) return;
  beginUndoStep();
  resetMap();
  fitHistoryToMap();
  editorState.openGesture = Gesture::None;
  endUndoStep();
  showEditorMessage("New empty map; Ctrl+Z brings the old one back", false);
}

// A load is one undo step, unless it changed nothing (a slot without a file).
void loadSlot() {
  beginUndoStep();
  FileOutcome outcome = loadSlotFile(editorState.editSlot);
  showEditorMessage(outcome.message.c_str(), !outcome.ok);
  editorState.openGesture = Gesture::None;
  if (outcome.ok) takeSnapshotInto(cleanMap);
  fitHistoryToMap();
  endUndoStep();
}

// Ctrl+R: the pristine shipped level of this slot into the map, one undo step like a load. The
// map is then unsaved against the slot's file, so the save square shows what is left to do.
void loadShippedKey() {
  if (!ctrlHeld() || !keyPressed(KeyR)) return;
  beginUndoStep();
  FileOutcome outcome = loadShippedLevel(editorState.editSlot);
  showEditorMessage(outcome.message.c_str(), !outcome.ok);
  editorState.openGesture = Gesture::None;
  fitHistoryToMap();
  endUndoStep();
}

void writeSlot() {
  FileOutcome outcome = saveSlotKeepingBackup(editorState.editSlot);
  showEditorMessage(outcome.message.c_str(), !outcome.ok);
  if (outcome.ok) takeSnapshotInto(cleanMap);
}

// A save that would replace a shipped level asks first; one click must never lose one.
void saveSlot() {
  const int shipped = shippedLevelLostBySave(editorState.editSlot);
  if (shipped < 0) {
    writeSlot();
    return;
  }
  std::snprintf(editorState.question, sizeof editorState.question,
                "Replace %s? Enter: yes   Escape: no", shippedLevelName(shipped));
  editorState.askingSave = true;
  editorState.messageFrames = 0;
}

// While the question stands only Enter and Escape act.
void answerSaveQuestion() {
  if (keyPressed(KeyReturn)) {
    editorState.askingSave = false;
    writeSlot();
  } else if (keyPressed(KeyEscape)) {
    editorState.askingSave = false;
    // The Escape that answered must be let go before it leaves the editor.
    holdBackKey(KeyEscape);
    showEditorMessage("Not saved", false);
  }
}

// Escape with unsaved changes asks once: the first press arms it, a second press within two
// seconds leaves, and any other key or button lets the question go. Without unsaved changes
// Escape leaves while it is held, as it always has. True when the editor is to be left.
bool escapeLeaves() {
  uint16_t& armed = editorState.escapeConfirmFrames;
  if (armed > 0 && --armed == 0) editorState.messageFrames = 0;
  // A held-back Escape (from the opening, a question or a screen run from here) reads as up.
  if (!isKeyDown(KeyEscape)) return false;
  if (!editorHasUnsavedChanges()) return true;
  if (!keyPressed(KeyEscape)) return false;
  if (armed > 0) return true;
  armed = EscapeConfirmFrames;
  showEditorMessage("Unsaved changes! Escape again to leave", true);
  return false;
}

// Any key or button pressed but Escape lets the question go; the key acts as it always does.
void otherInputCancelsEscape() {
  if (editorState.escapeConfirmFrames == 0) return;
  bool other = mouseButtonPressed(0) || mouseButtonPressed(1);
  for (int32_t key = 0; key < KeyIdEnd && !other; key++) {
    other = key != KeyEscape && keyPressed(key);
  }
  if (!other) return;
  editorState.escapeConfirmFrames = 0;
  editorState.messageFrames = 0;
}

// F5 or P plays the map as it stands, unsaved, from its spawn cell: the run of the menu with a
// fresh seed and its results panel, but no score file. The run takes the pictures and the map
// for its own, so the editor gives its pictures back first and afterwards takes them and its
// map again exactly as they were; slot, zoom, brush and history never leave the editor.
void playTest() {
  const MapSnapshot editing = takeSnapshot();
  const std::string bytes = mapFileBytes();
  freeTileImages();
  freeActorImages();
  playSound(SoundMenuSelect);
  seedRandom(kitMilliseconds());
  runPlayTest(bytes, editorState.editSlot);
  loadTileImages();
  loadActorImages();
  restoreSnapshot(editing);
  editorState.openGesture = Gesture::None;
}

// A press in the status bar is a click on it and paints nothing; painting otherwise repeats in
// every step the button is held (as it is: a button held as the editor opens paints too), so a
// drag paints a line.
void leftButton(bool down) {
  if (!down) return;
  bool inBar = mouseInRect(0.0f, BarTop, 800.0f, 600.0f);
  if (mouseButtonPressed(0) && inBar) {
    if (overSaveSquare()) saveSlot();
    if (overLoadSquare()) loadSlot();
    return;
  }
  if (inBar) return;
  MouseCell cell = mouseCell();
  if (!cell.inGrid) return;
  if (editorState.brush <= LastTileCode) {
    if (cellAt(cell.col, cell.row) == editorState.brush) return;
    beginChange(Gesture::Stroke);
    cellAt(cell.col, cell.row) = editorState.brush;
  } else {
    if (tileMap.spawnCol == cell.col && tileMap.spawnRow == cell.row) return;
    beginChange(Gesture::Stroke);
    tileMap.spawnCol = static_cast<uint8_t>(cell.col);
    tileMap.spawnRow = static_cast<uint8_t>(cell.row);
  }
}

// Right click cycles the brush through the tile codes and then the spawn brush:
// ..., 11, 255, 0, 1, ...
void rightButton() {
  if (!mouseButtonPressed(1)) return;
  uint8_t next = static_cast<uint8_t>(editorState.brush + 1);
  if (next > LastTileCode && next < SpawnBrush) next = SpawnBrush;
  editorState.brush = next;
}

// One axis of the spawn cell's move with the map: in 8-bit arithmetic, and a value off the grid
// (including -1, which is 255) lands on the edge the map came round from.
uint8_t movedSpawn(uint8_t value, int8_t delta, uint8_t size) {
  uint8_t moved = static_cast<uint8_t>(value + delta);
  if (moved >= size) moved = delta > 0 ? 0 : static_cast<uint8_t>(size - 1);
  return moved;
}

int wrap(int value, int size) {
  int r = value % size;
  return r < 0 ? r + size : r;
}

void rollMap(int8_t dCol, int8_t dRow) {
  int width = tileMap.width;
  int height = tileMap.height;
  tileMap.spawnCol = movedSpawn(tileMap.spawnCol, dCol, tileMap.width);
  tileMap.spawnRow = movedSpawn(tileMap.spawnRow, dRow, tileMap.height);
  if (tileMap.cells == nullptr || width == 0 || height == 0) return;
  // Every cell moves at once, so read from a copy; what leaves one edge comes back at the other.
  // The copy keeps its room between rolls, so a roll allocates nothing once the map's size is
  // known.
  static std::vector<uint8_t> before;
  before.assign(tileMap.cells, tileMap.cells + width * height);
  for (int r = 0; r < height; r++) {
    for (int c = 0; c < width; c++) {
      cellAt(wrap(c + dCol, width), wrap(r + dRow, height)) = before[r * width + c];
    }
  }
}

void drawOutline(const MapBounds& b) {
  fillRect(b.left, b.top, b.left + 1.0f, b.bottom + 1.0f, 1.0f, 1.0f, 1.0f, 0.5f);
  fillRect(b.right, b.top, b.right + 1.0f, b.bottom + 1.0f, 1.0f, 1.0f, 1.0f, 0.5f);
  fillRect(b.left, b.bottom, b.right + 1.0f, b.bottom + 1.0f, 1.0f, 1.0f, 1.0f, 0.5f);
  fillRect(b.left, b.top, b.right + 1.0f, b.top + 1.0f, 1.0f, 1.0f, 1.0f, 0.5f);
}

// Over the map, the brush stands on the cell a click would paint, drawn with the map's zoom; true
// when it was drawn there. Anywhere else (over the bar, off the map) it follows the cursor.
bool drawBrushOnCell() {
  if (mouseInRect(0.0f, BarTop, 800.0f, 600.0f)) return false;
  MouseCell cell = mouseCell();
  if (!cell.inGrid) return false;
  drawBrushAt(editorState.brush, float(CellSize) * cell.col, float(CellSize) * cell.row);
  return true;
}

}  // namespace

void openEditor() {
  editorState.editSlot = 0;
  editorState.editZoom = 1.0f;
  loadTileImages();
  resetMap();
  loadActorImages();
  editorState.brush = Barrel;
  editorState.openGesture = Gesture::None;
  editorState.messageFrames = 0;
  editorState.escapeConfirmFrames = 0;
  editorState.helpShown = false;
  editorState.askingSave = false;
  editorState.naming = false;
  editorState.panX = editorState.panY = 0.0f;
  readEditorSlotNames();
  clearHistory();
  takeSnapshotInto(cleanMap);
}

void closeEditor() {
  freeMap();
  freeTileImages();
  freeActorImages();
}

bool editorHasUnsavedChanges() {
  return !mapEquals(cleanMap);
}

void showEditorMessage(const char* text, bool isError) {
  std::snprintf(editorState.message, sizeof editorState.message, "%s", text);
  editorState.messageIsError = isError;
  editorState.messageFrames = MessageFrames;
}

bool editorInput() {
  if (editorState.messageFrames > 0) editorState.messageFrames--;
  if (editorState.askingSave || editorState.naming) {
    // A question or a name being typed takes the keys; the mouse buttons do nothing meanwhile.
    if (editorState.askingSave) {
      answerSaveQuestion();
    } else {
      namingStep(keyPressed, shiftHeld());
    }
    return false;
  }
  if (escapeLeaves()) return true;
  // The step that asks, or waits for Escape to be let go, does nothing else.
  if (keyDownAsIs(KeyEscape)) return false;
  const bool left = mouseButtonDownAsIs(0);
  otherInputCancelsEscape();
  historyKeys();
  newMapKey();
  loadShippedKey();
  slotKeys();
  headerKeys();
  shiftKeys();
  pickKey();
  brushKeys();
  helpKeys();
  zoomKeys();
  wheelZoom();
  leftButton(left);
  rightButton();
  closeFinishedGesture(left);
  if (keyPressed(KeyF5) || keyPressed(KeyP)) playTest();
  return false;
}

// One cooldown for all four shift keys: every request counts it down, so held keys take turns
// and a key pressed soon after a shift waits for the rest of it.
void shiftMap(int8_t dCol, int8_t dRow) {
  if (editorState.shiftCooldown > 0) {
    editorState.shiftCooldown--;
    return;
  }
  editorState.shiftCooldown = ShiftWait;
  beginUndoStep();
  rollMap(dCol, dRow);
  editorState.openGesture = Gesture::None;
  endUndoStep();
}

namespace {

void drawEditorScene() {
  MapBounds bounds = occupiedBounds();
  drawTileLayer(editorState.panX, editorState.panY, editorState.editZoom);
  // A spawn cell outside the grid (possible in a loaded file) just draws off the map, clipped.
  drawActor(ActorMiner, float(CellSize) * tileMap.spawnCol, float(CellSize) * tileMap.spawnRow);
  drawOutline(bounds);
  const bool onCell = drawBrushOnCell();
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
  drawEditorStatus(editorHasUnsavedChanges());
  if (!onCell) drawBrushAt(editorState.brush, mouseX(), mouseY());
  drawEditorHints();
  if (editorState.naming) drawNaming();
  if (editorState.helpShown) drawEditorHelp();
}

}  // namespace

void drawEditorFrame() {
  drawCheckedFrame(drawEditorScene);
}

void runEditor() {
  openEditor();
  runScreenLoop(editorInput, drawEditorFrame);
  closeEditor();
}
