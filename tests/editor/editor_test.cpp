// The level editor driven step by step on the headless backend: keys, mouse, map shift, the save
// and load squares, and the pixels of its frame.
#include "editor/editor.h"
#include "editor/edit_history.h"
#include "editor/editor_help.h"
#include "editor/editor_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "core/input.h"
#include "core/screen_loop.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "level/tilemap.h"
#include "media/text.h"
#include "portable.h"

namespace fs = std::filesystem;

namespace {

// A data folder of our own with an empty maps folder and no pictures: everything the frame draws
// from a picture is absent, so the rectangles stand alone on black.
fs::path dataFolder() {
  static const ScratchFolder folder("bw_editor_test");
  fs::create_directories(folder.path / "maps");
  return folder.path;
}

std::string slotPath(uint8_t slot) {
  return resolveDataPath(mapFilePath(slot).c_str());
}

std::string mapBackupPathOf(uint8_t slot) {
  return resolveDataPath((mapFilePath(slot) + ".bak").c_str());
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

struct Input {
  std::initializer_list<int32_t> keys = {};
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  int wheel = 0;  // notches turned in this step
};

// One headless window for the whole test program, as the game has one.
class HeadlessWindow : public ::testing::Environment {
 public:
  void SetUp() override {
    kitUseHeadless();
    headlessReset();
    createGameWindow(RendererKind::SdlDefault);
    openWindow(800, 600, true, "Blastwick");
    setProgramFolder(dataFolder().string());
  }
  void TearDown() override {
    closeGameWindow();
    fs::remove_all(dataFolder());
  }
};
::testing::Environment* const headlessWindow =
    ::testing::AddGlobalTestEnvironment(new HeadlessWindow);

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset();
    for (const auto& entry : fs::directory_iterator(dataFolder() / "maps")) fs::remove(entry);
    // A fresh opening with nothing held back, as after an earlier use of the editor.
    editorState = EditorState();
    openEditor();
  }
  void TearDown() override { closeEditor(); }

  // Sets exactly this input and runs one input step.
  bool step(const Input& in) {
    headlessReleaseAll();
    for (int32_t key : in.keys) headlessSetKey(virtualKeyOf(key), true);
    headlessSetMouse(in.x, in.y);
    headlessSetButtons(in.left, in.right);
    headlessTurnWheel(in.wheel);
    return editorInput();
  }
  void steps(int n, const Input& in) {
    for (int i = 0; i < n; i++) step(in);
  }
  // One left-button press at (x, y) after a step with the button up.
  void click(int x, int y) {
    step({{}, x, y});
    step({{}, x, y, true});
  }
};

TEST_F(EditorTest, OpensOnTheDefaultMapWithBarrelBrush) {
  tileMap.goalPercent = 12;
  editorState.editSlot = 7;
  editorState.editZoom = 3.0f;
  editorState.brush = 9;
  closeEditor();
  openEditor();
  EXPECT_EQ(editorState.editSlot, 0);
  EXPECT_EQ(editorState.editZoom, 1.0f);
  EXPECT_EQ(editorState.brush, Barrel);
  EXPECT_EQ(tileMap.width, 50);
  EXPECT_EQ(tileMap.height, 37);
  EXPECT_EQ(tileMap.spawnCol, 25);
  EXPECT_EQ(tileMap.spawnRow, 18);
  EXPECT_EQ(tileMap.goalPercent, 75);
  EXPECT_EQ(tileMap.fuseSeconds, 5);
}

TEST_F(EditorTest, ShiftRollsEveryCellAndTheSpawnCellRoundTheEdges) {
  struct Case {
    int8_t dCol, dRow;
    uint8_t spawnCol, spawnRow;
    uint8_t wantCol, wantRow;
  };
  const Case cases[] = {
      {1, 0, 49, 18, 0, 18},   // off the right edge to column 0
      {-1, 0, 0, 18, 49, 18},  // 0 - 1 is 255 in 8 bits: back at the last column
      {0, 1, 25, 36, 25, 0},   // off the bottom to row 0
      {0, -1, 25, 0, 25, 36},  // off the top to the last row
      {1, 0, 10, 5, 11, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << int(c.dCol) << "," << int(c.dRow));
    resetMap();
    int w = tileMap.width, h = tileMap.height;
    for (int i = 0; i < w * h; i++) tileMap.cells[i] = static_cast<uint8_t>((i * 7) % 12);
    std::vector<uint8_t> before(tileMap.cells, tileMap.cells + w * h);
    tileMap.spawnCol = c.spawnCol;
    tileMap.spawnRow = c.spawnRow;
    editorState.shiftCooldown = 0;
    shiftMap(c.dCol, c.dRow);
    EXPECT_EQ(tileMap.spawnCol, c.wantCol);
    EXPECT_EQ(tileMap.spawnRow, c.wantRow);
    EXPECT_EQ(editorState.shiftCooldown, 10);
    int wrong = 0;
    for (int r = 0; r < h; r++)
      for (int col = 0; col < w; col++)
        if (cellAt((col + c.dCol + w) % w, (r + c.dRow + h) % h) != before[r * w + col]) wrong++;
    EXPECT_EQ(wrong, 0) << "cells not where the roll puts them";
  }
}

TEST_F(EditorTest, HeldKRollsRightAtOnceThenEveryEleventhStep) {
  tileMap.spawnCol = 49;
  cellAt(49, 3) = Barrel;
  cellAt(0, 3) = Wall;
  step({{KeyK}});
  EXPECT_EQ(tileMap.spawnCol, 0);
  EXPECT_EQ(cellAt(0, 3), Barrel);
  EXPECT_EQ(cellAt(1, 3), Wall);
  EXPECT_EQ(cellAt(49, 3), Floor);
  std::vector<int> shiftedAt;
  for (int s = 2; s <= 34; s++) {
    uint8_t col = tileMap.spawnCol;
    step({{KeyK}});
    if (tileMap.spawnCol != col) shiftedAt.push_back(s);
  }
  EXPECT_EQ(shiftedAt, (std::vector<int>{12, 23, 34}));
}

// The four shift keys share one cooldown, and every request counts it down.
TEST_F(EditorTest, ShiftCooldownIsSharedByAllShiftKeys) {
  // J and K held together take turns: J is tested first, so J rolls in step 1, then K finds the
  // counter run down by both keys in step 6, then J in step 12, K in step 17.
  std::vector<int> cols;
  for (int s = 1; s <= 17; s++) {
    step({{KeyJ, KeyK}});
    cols.push_back(tileMap.spawnCol);
  }
  const std::vector<int> want = {24, 24, 24, 24, 24, 25, 25, 25, 25,
                                 25, 25, 24, 24, 24, 24, 24, 25};
  EXPECT_EQ(cols, want);

  // The counter keeps its value while no shift key is held: a shift, a pause, and the next key
  // still waits ten requests.
  editorState.shiftCooldown = 0;
  step({{KeyI}});
  EXPECT_EQ(tileMap.spawnRow, 17);
  steps(30, {});
  EXPECT_EQ(editorState.shiftCooldown, 10);
  steps(10, {{KeyM}});
  EXPECT_EQ(tileMap.spawnRow, 17);
  step({{KeyM}});
  EXPECT_EQ(tileMap.spawnRow, 18);
}

TEST_F(EditorTest, SlotChangesOncePerPressAndWraps) {
  steps(5, {{KeyLeft}});
  EXPECT_EQ(editorState.editSlot, 19);
  step({});
  steps(5, {{KeyRight}});
  EXPECT_EQ(editorState.editSlot, 0);
  step({});
  step({{KeyRight}});
  step({});
  step({{KeyRight}});
  EXPECT_EQ(editorState.editSlot, 2);
  // Both pressed in one step: each acts once.
  step({});
  step({{KeyLeft, KeyRight}});
  EXPECT_EQ(editorState.editSlot, 2);
}

TEST_F(EditorTest, KeysHeldAtTheFirstOpeningWaitForARelease) {
  // Down as the editor opens: its screen loop holds them back.
  headlessSetKey(virtualKeyOf(KeyLeft), true);
  headlessSetMouse(300, 200);
  headlessSetButtons(true, true);
  holdBackInput();
  steps(3, {{KeyLeft}, 300, 200, true, true});
  EXPECT_EQ(editorState.editSlot, 0);
  EXPECT_EQ(editorState.brush, Barrel);           // the right button did not cycle it
  EXPECT_EQ(cellAt(300 / 16, 200 / 16), Barrel);  // painting needs no press
  steps(1, {{}, 0, 590, true});
  EXPECT_FALSE(fs::exists(slotPath(0))) << "a held button is no click on the save square";
  step({});
  step({{KeyLeft}, 0, 0, false, true});
  EXPECT_EQ(editorState.editSlot, 19);
  EXPECT_EQ(editorState.brush, 3);
}

TEST_F(EditorTest, GoalAndFuseStopAtTheirLimitsButKeepOddLoadedValues) {
  struct Case {
    int32_t key;
    bool fuse;
    uint8_t from;
    int stepsHeld;
    uint8_t want;
  };
  const Case cases[] = {
      {KeyUp, false, 75, 24, 99}, {KeyUp, false, 75, 25, 100},   {KeyUp, false, 75, 40, 100},
      {KeyDown, false, 3, 10, 0}, {KeyUp, false, 150, 5, 150},   {KeyDown, false, 150, 5, 145},
      {KeyAdd, true, 5, 40, 30},  {KeySubtract, true, 5, 40, 1}, {KeySubtract, true, 0, 3, 0},
      {KeyAdd, true, 0, 1, 1},    {KeyAdd, true, 40, 3, 40},     {KeySubtract, true, 40, 3, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << int(c.from));
    uint8_t& field = c.fuse ? tileMap.fuseSeconds : tileMap.goalPercent;
    field = c.from;
    steps(c.stepsHeld, {{c.key}});
    EXPECT_EQ(field, c.want);
  }
}

TEST_F(EditorTest, ZoomStopsJustPastFourAndNeverGoesBelowOne) {
  int changed = 0;
  for (int s = 0; s < 100; s++) {
    float z = editorState.editZoom;
    step({{KeyA}});
    if (editorState.editZoom != z) changed++;
  }
  EXPECT_EQ(changed, 61);
  EXPECT_GT(editorState.editZoom, 4.0f);
  EXPECT_LT(editorState.editZoom, 4.06f);
  for (int s = 0; s < 100; s++) {
    step({{KeyZ}});
    ASSERT_GE(editorState.editZoom, 1.0f) << "step " << s;
  }
  EXPECT_EQ(editorState.editZoom, 1.0f);
  // A and Z together: up a step, down a step.
  step({{KeyA, KeyZ}});
  EXPECT_EQ(editorState.editZoom, 1.0f);
}

TEST_F(EditorTest, RightClickCyclesTheBrushThroughTheSpawnBrush) {
  std::vector<int> seen;
  for (int i = 0; i < 13; i++) {
    step({{}, 0, 0, false, true});
    step({{}, 0, 0, false, true});  // held: no further step
    seen.push_back(editorState.brush);
    step({});
  }
  const std::vector<int> want = {3, 4, 5, 6, 7, 8, 9, 10, 11, 255, 0, 1, 2};
  EXPECT_EQ(seen, want);
  // A value that only a picked cell can give also joins the cycle at the spawn brush.
  editorState.brush = 40;
  step({{}, 0, 0, false, true});
  EXPECT_EQ(editorState.brush, 255);
}

TEST_F(EditorTest, GPicksTheCodeUnderTheCursor) {
  cellAt(6, 6) = Gold;
  cellAt(0, 0) = Wall2;
  step({{KeyG}, 100, 100});
  EXPECT_EQ(editorState.brush, Gold);
  step({{KeyG}, -15, -15});  // truncation toward zero: still cell (0, 0)
  EXPECT_EQ(editorState.brush, Wall2);
  for (auto [x, y] : {std::pair{-16, 10}, {10, -16}, {800, 10}, {10, 592}}) {
    step({{KeyG}, x, y});
    EXPECT_EQ(editorState.brush, Wall2) << "outside the grid at " << x << "," << y;
  }
  step({{}, 100, 100});
  EXPECT_EQ(editorState.brush, Wall2) << "G released";
}

TEST_F(EditorTest, DraggingPaintsEveryCellPassed) {
  editorState.brush = Wall;
  for (int x = 320; x < 400; x += 8) step({{}, x, 168, true});
  for (int c = 20; c < 25; c++) EXPECT_EQ(cellAt(c, 10), Wall) << "column " << c;
  EXPECT_EQ(cellAt(19, 10), Floor);
  EXPECT_EQ(cellAt(25, 10), Floor);

  // The spawn brush moves the spawn cell and paints nothing.
  editorState.brush = SpawnBrush;
  step({{}, 40, 56, true});
  EXPECT_EQ(tileMap.spawnCol, 2);
  EXPECT_EQ(tileMap.spawnRow, 3);
  EXPECT_EQ(cellAt(2, 3), Floor);
}

TEST_F(EditorTest, BottomRowPaintsOnlyAboveTheBarAndDragsOutOfTheBar) {
  editorState.brush = Gold;
  step({{}, 100, 584, true});  // press in the bar (not on a square): nothing
  step({{}, 100, 590, true});  // held in the bar over row 36: still nothing
  EXPECT_EQ(cellAt(6, 36), Floor);
  step({{}, 100, 583, true});  // dragged up out of the bar: paints row 36
  EXPECT_EQ(cellAt(6, 36), Gold);
  step({{}, 120, 600, true});
  step({{}, 120, 620, true});  // below the window, outside the grid
  EXPECT_EQ(cellAt(7, 36), Floor);
}

// The click paints the cell drawn under the cursor: the map zooms about (400, 300), so at zoom 2
// window (100, 100) shows world (250, 200), cell (15, 12); at zoom 1 the window pixel is the world
// pixel, and a cursor up to 15 pixels off the map's top-left still truncates to cell (0, 0).
TEST_F(EditorTest, ClickPaintsTheCellUnderTheCursorAtEveryZoom) {
  struct Case {
    float zoom;
    int x, y, col, row;
  };
  const Case cases[] = {
      {1.0f, 100, 100, 6, 6},   {1.0f, -15, -15, 0, 0},   {2.0f, 100, 100, 15, 12},
      {2.0f, 400, 300, 25, 18}, {2.0f, 399, 299, 24, 18}, {4.0f, 784, 583, 31, 23},
  };
  for (const Case& c : cases) {
    resetMap();
    editorState.editZoom = c.zoom;
    step({{}, c.x, c.y});
    step({{}, c.x, c.y, true});
    std::vector<int> painted;
    for (int r = 0; r < tileMap.height; r++)
      for (int col = 0; col < tileMap.width; col++)
        if (cellAt(col, r) == Barrel) painted.push_back(r * 100 + col);
    EXPECT_EQ(painted, std::vector<int>{c.row * 100 + c.col})
        << "zoom " << c.zoom << " at " << c.x << "," << c.y;
  }
}

// The squares act on the step of the press only, and their rectangles include every edge.
TEST_F(EditorTest, SaveAndLoadSquaresHaveExactEdges) {
  struct Case {
    int x, y;
    bool saves, loads;
  };
  const Case cases[] = {
      {0, 584, true, false},    {16, 599, true, false},  {16, 600, true, false},
      {17, 590, false, false},  {29, 590, false, false}, {30, 584, false, true},
      {46, 584, false, true},   {46, 600, false, true},  {47, 590, false, false},
      {400, 584, false, false},
  };
  // Slot 17: a save over one of the slots 0 to 9 would ask first.
  editorState.editSlot = 17;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
    tileMap.goalPercent = 42;
    saveMap(17);
    tileMap.goalPercent = 10;
    click(c.x, c.y);
    std::vector<uint8_t> file = readFile(slotPath(17));
    ASSERT_EQ(file.size(), 12u + 50u * 37u);
    EXPECT_EQ(file[8] == 10, c.saves) << "saved";
    EXPECT_EQ(tileMap.goalPercent == 42, c.loads) << "loaded";
    EXPECT_EQ(std::count(tileMap.cells, tileMap.cells + 50 * 37, Barrel), 0) << "painted";
  }
}

TEST_F(EditorTest, HoldingTheSaveSquareSavesOnce) {
  editorState.editSlot = 3;
  click(8, 592);
  ASSERT_TRUE(fs::exists(slotPath(3)));
  fs::remove(slotPath(3));
  steps(20, {{}, 8, 592, true});
  EXPECT_FALSE(fs::exists(slotPath(3)));
}

TEST_F(EditorTest, SaveThenLoadBringsBackTheEditedMap) {
  editorState.editSlot = 19;
  cellAt(10, 5) = Barrel;
  cellAt(11, 5) = Wall;
  tileMap.spawnCol = 3;
  tileMap.spawnRow = 4;
  tileMap.goalPercent = 60;
  tileMap.fuseSeconds = 9;
  click(8, 592);
  std::vector<uint8_t> file = readFile(slotPath(19));
  ASSERT_EQ(file.size(), 1862u);
  const uint8_t header[12] = {50, 37, 3, 4, 0, 0, 0, 0, 60, 9, 0, 0};
  EXPECT_TRUE(std::equal(header, header + 12, file.begin()));
  EXPECT_EQ(file[12 + 5 * 50 + 10], Barrel);
  EXPECT_EQ(file[12 + 5 * 50 + 11], Wall);

  resetMap();
  click(38, 592);
  EXPECT_EQ(tileMap.spawnCol, 3);
  EXPECT_EQ(tileMap.spawnRow, 4);
  EXPECT_EQ(tileMap.goalPercent, 60);
  EXPECT_EQ(tileMap.fuseSeconds, 9);
  EXPECT_EQ(cellAt(10, 5), Barrel);
  EXPECT_TRUE(cellAt(11, 5) == Wall || cellAt(11, 5) == Wall2);

  // A slot without a file keeps the header as it is.
  step({});
  step({{KeyLeft}});
  step({});
  tileMap.goalPercent = 33;
  click(38, 592);
  EXPECT_EQ(tileMap.goalPercent, 33);
}

TEST_F(EditorTest, EscapeEndsTheStepBeforeAnythingElse) {
  EXPECT_TRUE(step({{KeyEscape, KeyUp, KeyLeft}, 100, 100, true, true}));
  EXPECT_EQ(tileMap.goalPercent, 75);
  EXPECT_EQ(editorState.editSlot, 0);
  EXPECT_EQ(cellAt(6, 6), Floor);
  EXPECT_FALSE(step({{KeyUp}}));
}

// ---- undo and redo --------------------------------------------------------------------------

// A stroke, a held goal key, a shift and a spawn move are one step each; Ctrl+Z walks back
// through them and Ctrl+Y (or Ctrl+Shift+Z) forward, once per press; a new change forgets redo.
TEST_F(EditorTest, UndoAndRedoWalkWholeChanges) {
  step({});
  std::vector<MapSnapshot> states{takeSnapshot()};
  step({{}, 100, 100, true});  // a stroke over three cells, one of them twice
  step({{}, 116, 100, true});
  step({{}, 100, 100, true});
  step({{}, 132, 100, true});
  step({});
  states.push_back(takeSnapshot());
  steps(5, {{KeyUp}});  // goal 75 -> 80 in one held press
  step({});
  states.push_back(takeSnapshot());
  step({{KeyK}});  // one roll right
  step({});
  states.push_back(takeSnapshot());
  editorState.brush = SpawnBrush;
  step({{}, 300, 300, true});  // the spawn cell dragged over two cells
  step({{}, 316, 300, true});
  step({});
  states.push_back(takeSnapshot());
  ASSERT_EQ(undoStepCount(), 4u);
  EXPECT_EQ(tileMap.goalPercent, 80);

  for (int i = 3; i >= 0; i--) {
    step({{KeyLControl, KeyZ}});
    step({{KeyLControl, KeyZ}});  // still held: no second undo
    step({{KeyLControl}});
    EXPECT_TRUE(mapEquals(states[i])) << "after undoing to state " << i;
  }
  step({{KeyLControl, KeyZ}});  // nothing left to undo
  EXPECT_TRUE(mapEquals(states[0]));
  EXPECT_EQ(editorState.editZoom, 1.0f);

  step({{KeyRControl, KeyY}});
  step({{KeyRControl}});
  EXPECT_TRUE(mapEquals(states[1]));
  step({{KeyLControl, KeyLShift, KeyZ}});
  step({{KeyLControl}});
  EXPECT_TRUE(mapEquals(states[2]));
  EXPECT_EQ(redoStepCount(), 2u);

  editorState.brush = Barrel;
  step({{}, 500, 500, true});  // a new change: the rest cannot be redone
  step({});
  EXPECT_EQ(redoStepCount(), 0u);
  step({{KeyLControl, KeyY}});
  EXPECT_EQ(cellAt(31, 31), Barrel);
}

// Z alone zooms out as ever; with Ctrl it only undoes. A change that changes nothing (goal held
// at its top, painting a cell its own code, loading a slot without a file) is no step.
TEST_F(EditorTest, CtrlTakesZFromTheZoomAndNoOpsAreNoSteps) {
  editorState.editZoom = 2.0f;
  step({{KeyZ}});
  EXPECT_FLOAT_EQ(editorState.editZoom, 1.95f);
  steps(3, {{KeyLControl, KeyZ}});
  EXPECT_FLOAT_EQ(editorState.editZoom, 1.95f);

  tileMap.goalPercent = 100;
  steps(3, {{KeyUp}});
  step({{}, 100, 100, true});
  step({{}, 100, 100, true});
  step({});
  step({{}, 100, 100, true});  // the same cell painted again with the same brush
  step({});
  click(38, 590);  // load slot 0: no file
  step({});
  EXPECT_EQ(undoStepCount(), 1u);
}

// Loading is a step; the history keeps the newest HistoryLimit steps and the oldest go.
TEST_F(EditorTest, LoadIsAStepAndTheHistoryIsBounded) {
  cellAt(1, 1) = Wall;
  saveMap(0);
  resetMap();
  step({});
  click(38, 590);
  step({});
  ASSERT_EQ(undoStepCount(), 1u);
  EXPECT_EQ(tileMap.cells[51] == Wall || tileMap.cells[51] == Wall2, true);
  step({{KeyLControl, KeyZ}});
  EXPECT_EQ(cellAt(1, 1), Floor);

  for (int i = 0; i < int(HistoryLimit) + 20; i++) {
    step({{}, 16 * (i % 50), 16 * (i / 50), true});
    step({});
  }
  EXPECT_EQ(undoStepCount(), HistoryLimit);
  for (size_t i = 0; i < HistoryLimit + 5; i++) {
    step({{KeyLControl, KeyZ}});
    step({});
  }
  // The first 20 strokes fell out of the history and stay painted.
  EXPECT_EQ(cellAt(19, 0), Barrel);
  EXPECT_EQ(cellAt(20, 0), Floor);
}

// The unsaved mark on the save square follows the map against the last save, load or opening:
// an undo back to the saved map clears it.
TEST_F(EditorTest, UnsavedMarkFollowsTheMapAgainstTheLastSave) {
  auto mark = [] {
    headlessSetMouse(-100, -100);
    drawEditorFrame();
    presentScreenFrame();
    const uint8_t* p = kitPresentedFrame() + (589 * ScreenWidth + 10) * 4;
    return p[1] == 255;  // yellow on the red square
  };
  step({});
  EXPECT_FALSE(mark());
  step({{}, 100, 100, true});
  step({});
  EXPECT_TRUE(editorHasUnsavedChanges());
  EXPECT_TRUE(mark());
  click(8, 590);
  step({});
  EXPECT_FALSE(mark());
  EXPECT_STREQ(editorState.message, "Saved to map0");
  steps(3, {{KeyUp}});
  step({});
  EXPECT_TRUE(mark());
  step({{KeyLControl, KeyZ}});
  EXPECT_FALSE(mark());
}

// A save over a slot of the shipped levels asks; only Enter writes, Escape keeps the file (and
// must be let go before it leaves). A slot with no file, or one holding a level of the player's
// own, saves at once.
TEST_F(EditorTest, SaveOverAShippedSlotWaitsForEnter) {
  tileMap.goalPercent = 42;
  saveMap(3);
  const std::vector<uint8_t> before = readFile(slotPath(3));
  resetMap();
  editorState.editSlot = 3;
  click(8, 590);
  EXPECT_TRUE(editorState.askingSave);
  EXPECT_STREQ(editorState.question, "Replace Greed Kills? Enter: yes   Escape: no");
  steps(3, {{KeyUp, KeyRight}, 100, 100, true});  // nothing else acts while asked
  EXPECT_EQ(tileMap.goalPercent, 75);
  EXPECT_EQ(editorState.editSlot, 3);
  EXPECT_EQ(cellAt(6, 6), Floor);
  EXPECT_FALSE(step({{KeyEscape}}));
  EXPECT_FALSE(editorState.askingSave);
  EXPECT_FALSE(step({{KeyEscape}})) << "the answering Escape leaves only once let go";
  EXPECT_EQ(readFile(slotPath(3)), before);

  step({});
  click(8, 590);
  step({{KeyReturn}});
  EXPECT_FALSE(editorState.askingSave);
  EXPECT_EQ(readFile(slotPath(3))[8], 75) << "Enter saves";
  EXPECT_EQ(readFile(mapBackupPathOf(3)), before) << "the .bak rule stays";

  // Slot 14 has no file; then it holds the player's own level: neither asks.
  editorState.editSlot = 14;
  click(8, 590);
  EXPECT_FALSE(editorState.askingSave);
  tileMap.goalPercent = 20;
  click(8, 590);
  EXPECT_FALSE(editorState.askingSave);
  EXPECT_EQ(readFile(slotPath(14))[8], 20);
}

// A load that finds nothing says whether there was no file or a file that is no level.
TEST_F(EditorTest, FailedLoadsSayWhy) {
  {
    std::ofstream out(slotPath(15), std::ios::binary);
    out << "short";
  }
  editorState.editSlot = 15;
  click(38, 590);
  EXPECT_STREQ(editorState.message, "Not loaded: map15.map is not a level");
  EXPECT_TRUE(editorState.messageIsError);
  step({});
  editorState.editSlot = 16;
  click(38, 590);
  EXPECT_STREQ(editorState.message, "No level in map16");
}

TEST_F(EditorTest, SquaresSayWhatAClickDoes) {
  struct Case {
    uint8_t slot;
    int x, y;
    const char* hint;  // null: no hint
  };
  const Case cases[] = {
      {0, 8, 592, "Save to slot 0 - Trial Run"},
      {9, 0, 584, "Save to slot 9 - Gotta Catch 'Em All"},
      {12, 16, 600, "Save to slot 12"},
      {12, 38, 592, "Load slot 12"},
      {4, 46, 584, "Load slot 4 - Maze Mines"},
      {12, 17, 590, nullptr},
      {12, 100, 300, nullptr},
  };
  for (const Case& c : cases) {
    editorState.editSlot = c.slot;
    headlessSetMouse(c.x, c.y);
    char text[80] = {};
    const bool shown = editorSquareHint(text, sizeof text);
    EXPECT_EQ(shown, c.hint != nullptr) << c.x << "," << c.y;
    if (c.hint != nullptr) {
      EXPECT_STREQ(text, c.hint);
    }
  }
}

// The wheel zooms about the cursor: the map pixel under the cursor stays under it, so a click
// after the turn paints the cell that was under the cursor before it; the zoom keeps within 1
// and 4, and Z at the lowest zoom puts the map back in place.
TEST_F(EditorTest, WheelZoomKeepsTheCellUnderTheCursor) {
  struct Case {
    float zoom;
    int x, y, notches;
    float zoomAfter;
  };
  const Case cases[] = {
      {1.0f, 8, 8, 1, 1.25f},      {1.0f, 400, 300, 4, 2.0f},  {1.0f, 792, 575, 2, 1.5f},
      {2.0f, 123, 456, -1, 1.75f}, {2.0f, 650, 100, 3, 2.75f}, {3.9f, 300, 500, 1, 4.0f},
      {4.05f, 200, 200, 1, 4.05f}, {1.5f, 600, 50, -5, 1.0f},  {1.25f, 40, 560, 12, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "zoom " << c.zoom << " at " << c.x << "," << c.y << " turned " << c.notches);
    // The case starts from a pan the wheel left elsewhere, as a player's would.
    editorState.editZoom = c.zoom;
    editorState.panX = 12.0f;
    editorState.panY = -8.0f;
    // The cell under the cursor before the turn, marked by a click.
    resetMap();
    step({{}, c.x, c.y});
    step({{}, c.x, c.y, true});
    std::vector<int> before;
    for (int i = 0; i < 50 * 37; i++)
      if (tileMap.cells[i] == Barrel) before.push_back(i);
    ASSERT_EQ(before.size(), 1u);
    resetMap();
    step({{}, c.x, c.y, false, false, c.notches});
    EXPECT_FLOAT_EQ(editorState.editZoom, c.zoomAfter);
    step({{}, c.x, c.y, true});
    std::vector<int> after;
    for (int i = 0; i < 50 * 37; i++)
      if (tileMap.cells[i] == Barrel) after.push_back(i);
    EXPECT_EQ(after, before);
  }
  // Z at the lowest zoom: the pan goes.
  editorState.editZoom = 1.0f;
  step({{KeyZ}});
  EXPECT_EQ(editorState.panX, 0.0f);
  EXPECT_EQ(editorState.panY, 0.0f);
}

TEST_F(EditorTest, NewMapIsOneStepThatUndoGivesBack) {
  step({{}, 100, 100, true});
  step({});
  steps(4, {{KeyUp}});
  step({});
  step({{KeyK}});
  step({});
  const MapSnapshot edited = takeSnapshot();
  step({{KeyLControl, KeyN}});
  step({{KeyLControl}});
  EXPECT_EQ(tileMap.goalPercent, 75);
  EXPECT_EQ(std::count(tileMap.cells, tileMap.cells + 50 * 37, Barrel), 0);
  EXPECT_EQ(tileMap.spawnCol, 25);
  step({{KeyN}});  // N alone does nothing
  step({{KeyLControl, KeyZ}});
  step({{KeyLControl}});
  EXPECT_TRUE(mapEquals(edited));
  step({{KeyLControl, KeyY}});
  step({{KeyLControl}});
  EXPECT_EQ(tileMap.goalPercent, 75);
}

// README's editor section lists the keys with exactly the lines of the in-game key list.
TEST(EditorHelp, ReadmeSaysWhatTheKeyListSays) {
  std::ifstream readme(std::string(BW_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme.good());
  std::vector<std::string> listed;
  std::string text;
  bool inList = false;
  while (std::getline(readme, text)) {
    if (text == editorHelpLines[0]) {
      inList = true;
      continue;
    }
    if (!inList) continue;
    if (text.rfind("- ", 0) != 0) break;
    listed.push_back(text.substr(2));
  }
  std::vector<std::string> shown(editorHelpLines + 1, editorHelpLines + editorHelpLineCount);
  EXPECT_EQ(listed, shown);
}

// ---- the loop and the frame ---------------------------------------------------------------------

class EditorLoopTest : public EditorTest {
 protected:
  void SetUp() override {
    headlessReset();
    editorState = EditorState();
  }
  void TearDown() override { headlessSetPresentHook(nullptr); }
};

TEST_F(EditorLoopTest, LeavesOnEscapeOrCloseWithoutDrawingThatPass) {
  headlessReleaseAll();
  headlessSetPresentHook([] {
    if (headlessFramesPresented() == 3) headlessSetKey(virtualKeyOf(KeyEscape), true);
  });
  runEditor();
  EXPECT_EQ(headlessFramesPresented(), 3u);
  EXPECT_EQ(tileMap.cells, nullptr) << "the map is released on leaving";

  headlessReset();
  headlessSetPresentHook([] {
    if (headlessFramesPresented() == 2) headlessRequestClose();
  });
  runEditor();
  EXPECT_EQ(headlessFramesPresented(), 2u);
}

struct Rgb {
  int r, g, b;
};

Rgb pixel(int x, int y) {
  const uint8_t* p = kitPresentedFrame() + (y * ScreenWidth + x) * 4;
  return {p[0], p[1], p[2]};
}

// Colours after blending may land on either side of a half.
bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

TEST_F(EditorTest, FrameDrawsOutlineDotBarAndSquares) {
  const Rgb black{0, 0, 0}, halfWhite{128, 128, 128}, grey{128, 128, 128}, white{255, 255, 255},
      red{255, 0, 0}, green{0, 255, 0}, corner{191, 191, 191};  // two half-white lines
  cellAt(30, 20) = Barrel;                                      // bounds 480, 320 - 496, 336
  headlessSetMouse(-100, -100);
  drawEditorFrame();
  presentScreenFrame();
  struct Probe {
    int x, y;
    Rgb want;
  };
  const Probe zoom1[] = {
      {480, 325, halfWhite}, {496, 325, halfWhite}, {488, 320, halfWhite}, {488, 336, halfWhite},
      {496, 336, corner},    {481, 325, black},     {497, 325, black},     {488, 337, black},
      {400, 300, white},     {401, 300, black},     {400, 301, black},     {200, 584, grey},
      {0, 599, grey},        {1, 585, red},         {14, 598, red},        {15, 598, grey},
      {14, 599, grey},       {30, 585, green},      {44, 598, green},      {45, 598, grey},
      {29, 590, grey},       {200, 583, black},
  };
  for (const Probe& p : zoom1) {
    Rgb got = pixel(p.x, p.y);
    EXPECT_TRUE(near(got, p.want))
        << "zoom 1 at " << p.x << "," << p.y << ": " << got.r << " " << got.g << " " << got.b;
  }

  // At zoom 2 the outline zooms about the screen centre with the map; the dot and the bar do not.
  editorState.editZoom = 2.0f;
  drawEditorFrame();
  presentScreenFrame();
  const Probe zoom2[] = {
      {560, 345, halfWhite}, {561, 345, halfWhite}, {562, 345, black}, {480, 325, black},
      {400, 300, white},     {401, 301, black},     {1, 585, red},     {200, 584, grey},
  };
  for (const Probe& p : zoom2) {
    Rgb got = pixel(p.x, p.y);
    EXPECT_TRUE(near(got, p.want))
        << "zoom 2 at " << p.x << "," << p.y << ": " << got.r << " " << got.g << " " << got.b;
  }
}

// Where a picture's fully opaque pixels must show unchanged: the picture stands with its top-left
// corner at (x, y). Returns how many pixels differ; opaque counts the pixels checked.
int opaqueMismatches(const std::string& file, int x, int y, int& opaque) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  opaque = 0;
  if (!readPng(resolveDataPath(("graphics\\" + file).c_str()), w, h, rgba)) return -1;
  int wrong = 0;
  for (int j = 0; j < 16 && j < h; j++) {
    for (int i = 0; i < 16 && i < w; i++) {
      const uint8_t* p = &rgba[(j * w + i) * 4];
      if (p[3] != 255 || (x + i == 400 && y + j == 300)) continue;  // the zoom-centre dot
      opaque++;
      Rgb got = pixel(x + i, y + j);
      if (got.r != p[0] || got.g != p[1] || got.b != p[2]) wrong++;
    }
  }
  return wrong;
}

// With the game's own pictures: the miner on the spawn cell, the three numbers with the percent
// picture, and the brush under the cursor.
TEST_F(EditorLoopTest, OpeningFrameShowsSpawnMarkerNumbersAndBrush) {
  setProgramFolder(BW_BUILD_DIR);
  loadFontAndDigits();
  openEditor();
  headlessSetMouse(600, 100);
  drawEditorFrame();
  presentScreenFrame();
  struct Picture {
    const char* file;
    int x, y;
  };
  const Picture pictures[] = {
      {"guy_r1.png", 400, 288},                           // spawn cell (25, 18)
      {"num0.png", 768, 584},   {"num0.png", 784, 584},   // slot 00
      {"num0.png", 368, 584},   {"num7.png", 384, 584},   // goal 075
      {"num5.png", 400, 584},   {"num11.png", 416, 584},  // and its percent picture
      {"num0.png", 484, 584},   {"num5.png", 500, 584},   // fuse 05
      {"barrel.png", 592, 96},  // the barrel brush on the cell under the cursor (600, 100)
  };
  for (const Picture& p : pictures) {
    int opaque = 0;
    EXPECT_EQ(opaqueMismatches(p.file, p.x, p.y, opaque), 0)
        << p.file << " at " << p.x << "," << p.y;
    EXPECT_GT(opaque, 10) << p.file << " has too few opaque pixels to tell";
  }
  // A pickup brush shows its pickup over the floor; the spawn brush shows the miner.
  const std::pair<uint8_t, const char*> brushes[] = {
      {Gold, "gold.png"}, {TimesTwo, "x2.png"}, {TimesFour, "x4.png"}, {SpawnBrush, "guy_r1.png"}};
  for (const auto& [brush, file] : brushes) {
    editorState.brush = brush;
    headlessSetMouse(200, 40);
    drawEditorFrame();
    presentScreenFrame();
    int opaque = 0;
    EXPECT_EQ(opaqueMismatches(file, 192, 32, opaque), 0) << "brush " << int(brush);
    EXPECT_GT(opaque, 10) << file;
  }
  // Over the bar the brush follows the cursor itself.
  editorState.brush = Gold;
  headlessSetMouse(203, 585);
  drawEditorFrame();
  presentScreenFrame();
  int opaque = 0;
  EXPECT_EQ(opaqueMismatches("gold.png", 203, 585, opaque), 0) << "brush over the bar";
  // At zoom 2 the cursor (600, 100) lies over world (500, 200), cell (31, 12), which is drawn at
  // (592, 84)-(624, 116): the brush changes exactly that square of the map.
  editorState.editZoom = 2.0f;
  headlessSetMouse(700, 592);
  drawEditorFrame();
  presentScreenFrame();
  std::vector<uint8_t> without(kitPresentedFrame(), kitPresentedFrame() + ScreenWidth * 584 * 4);
  headlessSetMouse(600, 100);
  drawEditorFrame();
  presentScreenFrame();
  int inside = 0, outside = 0;
  for (int y = 0; y < 584; y++) {
    for (int x = 0; x < ScreenWidth; x++) {
      const size_t at = (size_t(y) * ScreenWidth + x) * 4;
      if (std::equal(without.begin() + at, without.begin() + at + 3, kitPresentedFrame() + at))
        continue;
      (x >= 592 && x < 624 && y >= 84 && y < 116 ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 200) << "the zoomed gold brush covers its 32 x 32 cell";
  EXPECT_EQ(outside, 0);
  closeEditor();
  freeFontAndDigits();
  setProgramFolder(dataFolder().string());
}

}  // namespace
