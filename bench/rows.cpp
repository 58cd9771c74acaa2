#include "rows.h"

#include <cstdio>
#include <cstdlib>

#include "editor/editor.h"
#include "game/particles.h"
#include "game/run.h"
#include "game/run_record.h"
#include "game/scene.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/text.h"
#include "shell/menu.h"

namespace {

// The level the whole frames are drawn from: a full 50 x 37 map with walls, barrels and pickups.
constexpr uint8_t FrameLevel = 2;

// Everything the rows draw from is loaded once and kept, so a picture is never freed and its
// address reused between a recording and its replay.
void loadEverything() {
  setupMenu();
  levelRun.levelSlot = FrameLevel;
  setupRun();
}

void mapFrame() {
  levelRun.zoom = 1.0f;
  levelRun.endCounter = 0;
  clearParticles();
  drawRunFrame();
}

// 1024 debris at zoom 3 over the miner, at the fitted zoom, with the results panel up.
void prepareRunFrame() {
  levelRun.zoom = fitZoom();
  levelRun.endCounter = RunEndFrames;
  for (int i = 0; i < ParticleSlots; ++i) {
    Particle& p = particlePool.slots[i];
    p = Particle();
    p.kind = Debris;
    p.x = levelRun.playerX + float(i % 32) - 16.0f;
    p.y = levelRun.playerY + float(i / 32) - 24.0f;
    p.timer = 30;
  }
}

// A run as it usually looks: the fitted zoom, a powder trail of 200 grains along the corridors
// and 100 flames and debris of every size burning over it, no panel.
void prepareTypicalRunFrame() {
  loadMap(FrameLevel);
  resetRun();
  levelRun.zoom = fitZoom();
  levelRun.endCounter = 0;
  clearParticles();
  for (int i = 0; i < 300 && i < ParticleSlots; ++i) {
    Particle& p = particlePool.slots[i];
    p = Particle();
    p.kind = i < 200 ? Powder : (i % 2 ? Flame : Debris);
    p.x = float(24 + (i * 37) % 760);
    p.y = float(24 + (i * 53) % 560);
    p.timer = uint8_t(1 + i % 30);
  }
}

void prepareEditorFrame() {
  loadMap(FrameLevel);
  editorState.editZoom = 4.0f;
  editorState.brush = Barrel;
}

// Restores the level the run rows draw after the editor row reloaded it.
void prepareMapFrame() {
  loadMap(FrameLevel);
  resetRun();
}

// Batches of one primitive, laid over the whole screen.
void opaqueTiles() {
  for (int row = 0; row < 37; ++row)
    for (int column = 0; column < 50; ++column)
      drawTile(uint8_t(Wall), float(16 * column), float(16 * row));
}

void blendedSprites() {
  for (int row = 0; row < 37; ++row)
    for (int column = 0; column < 50; ++column) drawActor(1, float(16 * column), float(16 * row));
}

void tintedGlyphs() {
  for (int line = 0; line < 18; ++line)
    drawTextBlack("Blastwick tinted glyphs", 0.0f, float(32 * line), 0);
}

void scaledFaded() {
  for (int row = 0; row < 12; ++row)
    for (int column = 0; column < 16; ++column)
      drawActorScaledTranslucent(9, float(16 + 48 * column), float(16 + 48 * row), 30);
}

void hugeCopy() {
  drawActorHuge(9, 392.0f, 292.0f);
}

void blendedFills() {
  for (int i = 0; i < 9; ++i)
    fillRect(10.0f, float(10 + 66 * i), 410.0f, float(70 + 66 * i), 0.5f, 0.5f, 0.5f, 0.5f);
}

void noState() {}

}  // namespace

void openGame(const std::string& dataFolder) {
  static bool open = false;
  if (open) return;
  open = true;
  kitUseHeadless();
  headlessReset();
  setProgramFolder(dataFolder);
  createGameWindow(RendererKind::SdlDefault);
  if (!openWindow(ScreenWidth, ScreenHeight, true, "Blastwick bench")) {
    std::fprintf(stderr, "bench: the headless window did not open\n");
    std::exit(1);
  }
  loadEverything();
  if (!tileMap.cells || !fontSheet.image || !actorImages.images[9]) {
    std::fprintf(stderr, "bench: the game's data is missing from %s\n", dataFolder.c_str());
    std::exit(1);
  }
}

const std::vector<BenchRow>& benchRows() {
  static const std::vector<BenchRow> rows = {
      {"opaque 16x16 copy", false, false, noState, opaqueTiles},
      {"blended 16x16 copy", false, true, noState, blendedSprites},
      {"tinted blended glyph", false, true, noState, tintedGlyphs},
      {"scaled faded 48x48 (zoom 3)", false, true, noState, scaledFaded},
      {"640x640 copy (zoom 40)", false, true, noState, hugeCopy},
      {"blended fill 400x60", false, true, noState, blendedFills},
      {"frame: menu", true, true, noState, drawMenuFrame},
      {"frame: editor zoom 4", true, false, prepareEditorFrame, drawEditorFrame},
      {"frame: map zoom 1 + status", true, false, prepareMapFrame, mapFrame},
      {"frame: run, 1024 debris, results", true, true, prepareRunFrame, drawRunFrame},
      {"frame: run, 300 particles", true, true, prepareTypicalRunFrame, drawRunFrame},
  };
  return rows;
}
