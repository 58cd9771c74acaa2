// A frame of the game must not touch the heap: loading happens when a screen opens, and every
// frame after that draws and steps from fixed state. A counting operator new tallies allocations
// while a level is played from its recorded solution, and while the menu and the editor run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "core/input.h"
#include "core/screen_loop.h"
#include "editor/edit_history.h"
#include "editor/editor.h"
#include "game/particles.h"
#include "game/results.h"
#include "game/run.h"
#include "game/run_record.h"
#include "game/scene.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "shell/menu.h"
#include "shell/script.h"

#include "perf/counting_allocator.h"
#include "portable.h"

namespace {

namespace fs = std::filesystem;

// The game's data copied to a folder of the test's own, so the scores it saves stay there.
std::string copyOfData() {
  const fs::path folder = makeScratchFolder("blastwick-perf");
  for (const char* sub : {"graphics", "sound", "maps"})
    fs::copy(fs::path(BW_BUILD_DIR) / sub, folder / sub, fs::copy_options::recursive);
  return folder.string();
}

class NoAllocationPerFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = copyOfData();
    kitUseHeadless();
    headlessReset();
    setProgramFolder(folder);
    createGameWindow(RendererKind::SdlDefault);
    ASSERT_TRUE(openWindow(ScreenWidth, ScreenHeight, true, "perf"));
    // The headless backend logs sounds for tests in a vector; give it room before counting.
    for (int i = 0; i < 4096; ++i) kitNoteSound(0);
    headlessClearSoundLog();
    setupMenu();
    // The program's first presented frame is a menu frame; the kit keeps it from then on.
    drawMenuFrame();
    presentScreenFrame();
  }
  void TearDown() override {
    allocationCounting = false;
    teardownMenu();
    closeGameWindow();
    fs::remove_all(folder);
  }

  // Runs one frame with the given input and returns the allocations it made.
  template <typename Frame>
  long countFrame(const std::vector<int32_t>& keys, Frame frame, bool lmb = false,
                  bool rmb = false) {
    headlessReleaseAll();
    for (int32_t key : keys) headlessSetKey(virtualKeyOf(key), true);
    headlessSetButtons(lmb, rmb);
    headlessClearSoundLog();
    allocationCount = 0;
    allocationCounting = true;
    frame();
    allocationCounting = false;
    return allocationCount;
  }

  std::string folder;
};

// The holds of a level's solution script after the menu's choice: one entry of keys per frame.
std::vector<std::vector<int32_t>> solutionFrames(int level) {
  std::ifstream in(std::string(BW_BUILD_DIR) + "/solutions/map" + std::to_string(level) +
                   ".script");
  std::stringstream text;
  text << in.rdbuf();
  Script script;
  std::vector<ScriptError> errors;
  std::vector<std::vector<int32_t>> frames;
  if (!parseScript(text.str(), script, errors)) return frames;
  bool chosen = false;
  for (const ScriptStep& step : script.steps) {
    bool choice = false;
    for (int32_t key : step.hold.keys) choice = choice || key == KeyReturn;
    // Everything up to the hold that picks the level on the menu is the menu's.
    if (!chosen) {
      chosen = choice;
      if (!chosen) continue;
    }
    for (uint32_t i = 0; i < step.hold.frames; ++i) frames.push_back(step.hold.keys);
  }
  // Then the player waits on the results panel.
  if (!frames.empty()) frames.resize(frames.size() + 120);
  return frames;
}

TEST_F(NoAllocationPerFrame, PlayingALevelToItsResults) {
  const std::vector<std::vector<int32_t>> frames = solutionFrames(0);
  ASSERT_GT(frames.size(), 100u) << "no solution script for level 0 in the build folder";
  headlessSetClock(1000);
  levelRun.levelSlot = 0;
  setupRun();
  bool left = false;
  size_t played = 0;
  int mostParticles = 0;
  bool wasScored = false;
  for (const auto& keys : frames) {
    long made = countFrame(keys, [&] {
      left = levelRun.endCounter < RunEndFrames ? stepRun() : resultsInput();
      if (left) return;
      walkResultsPanel();
      drawRunFrame();
      presentScreenFrame();
    });
    // The frame the end count runs out in scores the run and saves a winning score to its file;
    // that once-a-run write is the only frame that may allocate.
    const bool scored = levelRun.endCounter == 60 && !wasScored;
    wasScored = levelRun.endCounter == 60;
    if (!scored) {
      EXPECT_EQ(made, 0) << "frame " << played << " of the run allocated";
    }
    mostParticles = std::max(mostParticles, particlesInUse());
    ++played;
    if (left) break;
  }
  // The run must really have gone through the chain of blasts to the results panel: the whole
  // level blown up, with the trail's powder and the debris of several bursts in the pool at once.
  EXPECT_EQ(levelRun.barrelsDestroyed, levelRun.barrelTotal);
  EXPECT_GT(mostParticles, 60);
  EXPECT_GE(levelRun.endCounter, 60);
  teardownRun();
}

// Moving the carousel reads the chosen level's score file (its path is a string); every other
// menu frame, and every editor frame however it paints, must not allocate.
TEST_F(NoAllocationPerFrame, MenuAndEditorFrames) {
  for (int frame = 0; frame < 120; ++frame) {
    std::vector<int32_t> keys;
    const bool move = frame % 8 == 4;
    if (move) keys.push_back(frame < 60 ? KeyDown : KeyUp);
    const uint8_t before = menuState.selectedRow;
    const long made = countFrame(keys, [] {
      stepMenu();
      drawMenuFrame();
      presentScreenFrame();
    });
    if (move) {
      EXPECT_NE(menuState.selectedRow, before) << "menu frame " << frame << " did not move";
    } else {
      EXPECT_EQ(made, 0) << "menu frame " << frame;
    }
  }
  openEditor();
  for (int frame = 0; frame < 120; ++frame) {
    headlessSetMouse(40 + 5 * frame, 100 + 3 * frame);
    std::vector<int32_t> keys;
    if (frame % 20 == 5) keys.push_back(KeyAdd);
    if (frame % 20 == 15) keys.push_back(KeyRight);
    long made = countFrame(
        keys,
        [] {
          editorInput();
          drawEditorFrame();
          presentScreenFrame();
        },
        frame % 3 == 0, frame % 7 == 0);
    EXPECT_EQ(made, 0) << "editor frame " << frame;
  }
  // Undo and redo move whole maps between copies whose room was made when the editor opened.
  ASSERT_GT(undoStepCount(), 2u);
  for (int frame = 0; frame < 40; ++frame) {
    std::vector<int32_t> keys;
    if (frame % 4 == 1) keys = {KeyLControl, KeyZ};
    if (frame % 4 == 3) keys = {KeyLControl, KeyY};
    if (frame == 30) keys = {KeyUp};  // a new step, which forgets the redo side
    long made = countFrame(keys, [] {
      editorInput();
      drawEditorFrame();
    });
    EXPECT_EQ(made, 0) << "editor undo or redo frame " << frame;
  }
  closeEditor();
}

}  // namespace
