// A map file from anywhere: loaded, its bounds and zoom taken, drawn, played for 300 frames with a
// fixed input, then opened in the editor from its slot, painted, rolled, drawn and saved.
#include <cmath>
#include <cstring>
#include <string>

#include "core/input.h"
#include "core/random.h"
#include "core/screen_loop.h"
#include "editor/editor.h"
#include "fuzz_world.h"
#include "game/particles.h"
#include "game/results.h"
#include "game/run.h"
#include "game/run_record.h"
#include "game/scene.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "level/map_format.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/text.h"

namespace {

constexpr uint8_t FuzzSlot = 7;

bool isFloorCode(uint8_t code) {
  return code == Floor || code == Floor2 || code == Floor3 || code == Floor4;
}

// Loading keeps every cell but the floors and walls, which only change picture.
void checkLoadedAgainstDecoded(const MapFile& decoded) {
  FUZZ_CHECK(tileMap.width == decoded.width && tileMap.height == decoded.height);
  FUZZ_CHECK(tileMap.spawnCol == decoded.spawnCol && tileMap.spawnRow == decoded.spawnRow);
  FUZZ_CHECK(tileMap.goalPercent == decoded.goalPercent);
  FUZZ_CHECK(tileMap.fuseSeconds == decoded.fuseSeconds);
  FUZZ_CHECK(decoded.cells.size() == size_t(decoded.width) * decoded.height);
  for (size_t i = 0; i < decoded.cells.size(); ++i) {
    const uint8_t before = decoded.cells[i], after = tileMap.cells[i];
    if (before == Floor) {
      FUZZ_CHECK(isFloorCode(after));
    } else if (before == Wall || before == Wall2) {
      FUZZ_CHECK(after == Wall || after == Wall2);
    } else {
      FUZZ_CHECK(after == before);
    }
  }
}

// The run's fixed input: walk right, then down (dropping the keg on the way), then up and left.
void holdRunInput(int frame) {
  headlessReleaseAll();
  if (frame < 80) headlessSetKey(virtualKeyOf(KeyRight), true);
  if (frame >= 80 && frame < 160) headlessSetKey(virtualKeyOf(KeyDown), true);
  if (frame >= 120 && frame < 124) headlessSetKey(virtualKeyOf(KeySpace), true);
  if (frame >= 160 && frame < 240) {
    headlessSetKey(virtualKeyOf(KeyUp), true);
    headlessSetKey(virtualKeyOf(KeyLeft), true);
  }
  if (frame >= 290) headlessSetKey(virtualKeyOf(KeySpace), true);
}

void playRun() {
  const float zoom = fitZoom();
  FUZZ_CHECK(zoom > 0.0f && std::isfinite(zoom));
  const MapBounds bounds = occupiedBounds();
  FUZZ_CHECK(std::isfinite(bounds.left) && std::isfinite(bounds.bottom));
  setViewTransform(0.0f, 0.0f, 0.0f, zoom, true);
  drawGrid(0.0f, 0.0f);

  clearParticles();
  levelRun = LevelRun{};
  levelRun.levelSlot = FuzzSlot;
  resetRun();
  levelRun.endCounter = 0;
  levelRun.zoom = zoom;
  for (int frame = 0; frame < 300; ++frame) {
    holdRunInput(frame);
    if (levelRun.endCounter < 60) {
      stepRun();
    } else {
      resultsInput();
    }
  }
  FUZZ_CHECK(particlesInUse() >= 0 && particlesInUse() <= 1024);
  // The last frame is drawn whole: grid, powder, miner, flames, status bar, maybe the panel.
  drawRunFrame();
  presentScreenFrame();
  headlessReleaseAll();
}

// The editor's press: a frame with the button up, then one with it down at (x, y).
void click(int x, int y) {
  headlessSetButtons(false, false);
  headlessSetMouse(x, y);
  editorInput();
  headlessSetButtons(true, false);
  editorInput();
  headlessSetButtons(false, false);
  editorInput();
}

// Opens the editor and brings it to the slot the input was written to.
void openEditorAtSlot() {
  openEditor();
  editorInput();  // the latches the editor opens with are let go
  for (int i = 0; i < FuzzSlot; ++i) {
    headlessSetKey(virtualKeyOf(KeyRight), true);
    editorInput();
    headlessSetKey(virtualKeyOf(KeyRight), false);
    editorInput();
  }
  FUZZ_CHECK(editorState.editSlot == FuzzSlot);
}

void editAndSave(const std::string& path) {
  // Paint a line with the opening brush, cycle the brush through every code, take a cell's code
  // with G (whatever value the file gave it), and paint with that too.
  headlessSetMouse(3, 3);
  headlessSetButtons(true, false);
  for (int x = 3; x < 800; x += 37) {
    headlessSetMouse(x, x % 590);
    editorInput();
  }
  headlessSetButtons(false, false);
  editorInput();
  for (int i = 0; i < 14; ++i) {
    headlessSetButtons(false, true);
    editorInput();
    headlessSetButtons(false, false);
    editorInput();
    click(16 * i + 5, 16 * (i % 5) + 5);
  }
  headlessSetMouse(20, 20);
  headlessSetKey(virtualKeyOf(KeyG), true);
  editorInput();
  headlessSetKey(virtualKeyOf(KeyG), false);
  click(40, 40);

  // Roll the map every way, and draw it at the editor's largest zoom.
  const int8_t moves[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}};
  for (const auto& move : moves) {
    editorState.shiftCooldown = 0;
    shiftMap(move[0], move[1]);
  }
  editorState.editZoom = 4.05f;
  drawEditorFrame();
  presentScreenFrame();

  const std::string expected = mapFileBytes();
  FUZZ_CHECK(expected.size() == MapHeaderSize + size_t(tileMap.width) * tileMap.height);
  click(8, 590);  // the save square
  // Slot 7 is a shipped level's: a save over what the input left there asks first (not over an
  // empty file, which holds nothing to lose), and Enter answers yes.
  if (editorState.askingSave) {
    headlessSetKey(virtualKeyOf(KeyReturn), true);
    editorInput();
    headlessSetKey(virtualKeyOf(KeyReturn), false);
    editorInput();
  }
  FUZZ_CHECK(!editorState.askingSave);
  std::string saved;
  FUZZ_CHECK(fuzzReadFile(path, saved));
  FUZZ_CHECK(saved == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFolder();
  fuzzOpenHeadlessWindow();
  static bool fontLoaded = false;
  if (!fontLoaded) {
    loadFontAndDigits();  // the status bar and the results panel
    fontLoaded = true;
  }
  seedRandom(uint32_t(size));
  const std::string path = fuzzFolder() + "/maps/map" + std::to_string(FuzzSlot) + ".map";
  FUZZ_CHECK(fuzzWriteFile(path, data, size));

  MapFile decoded;
  const bool accepted = decodeMapFile(data, size, decoded);
  if (accepted) {
    // Writing the decoded file and decoding it again gives the same file.
    const std::string encoded = encodeMapFile(decoded);
    MapFile again;
    FUZZ_CHECK(
        decodeMapFile(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size(), again));
    FUZZ_CHECK(encodeMapFile(again) == encoded);
  }
  // The map straight from memory, as loadMapFromBytes takes it.
  resetMap();
  FUZZ_CHECK(loadMapFromBytes(data, size) == accepted);
  FUZZ_CHECK(tileMap.cells != nullptr);
  if (accepted) checkLoadedAgainstDecoded(decoded);

  // The same bytes from the slot's file through the editor's load square; a run is played on it
  // (the editor has the pictures loaded), then it is loaded again, edited and saved.
  openEditorAtSlot();
  click(38, 590);  // the load square
  FUZZ_CHECK(tileMap.cells != nullptr);
  if (accepted) {
    checkLoadedAgainstDecoded(decoded);
  } else {
    FUZZ_CHECK(tileMap.width == 50 && tileMap.height == 37);
  }
  playRun();
  click(38, 590);
  editAndSave(path);
  closeEditor();
  return 0;
}
