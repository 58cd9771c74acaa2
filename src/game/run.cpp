#include "game/run.h"

#include <cmath>
#include <cstdio>

#include "game/particles.h"
#include "game/player.h"
#include "game/run_record.h"
#include "game/scene.h"
#include "kit/kit.h"
#include "level/highscores.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/input.h"
#include "media/screen_loop.h"
#include "media/sound.h"
#include "media/text.h"

uint8_t resultsAnimCounter = 0;

namespace {

// The editor's map while a play-test runs: the run takes its level from these bytes instead of
// the slot's file, and keeps no score.
const std::string* playTestMap = nullptr;

constexpr uint8_t EndFrames = 60;

bool hasOccupiedCell() {
  if (!tileMap.cells) return false;
  int count = tileMap.width * tileMap.height;
  for (int i = 0; i < count; ++i) {
    uint8_t code = tileMap.cells[i];
    if (code != Floor && code != Floor2 && code != Floor3 && code != Floor4) return true;
  }
  return false;
}

bool panelKeyHeld() {
  return isKeyDown(KeyEscape) || isKeyDown(KeySpace) || isKeyDown(KeyLControl) ||
         isKeyDown(KeyRControl) || isKeyDown(KeyReturn);
}

bool runWon() {
  return levelRun.destroyedPercent >= tileMap.goalPercent;
}

// The run's loop has two input steps: play until the end count runs out, then the results panel.
bool stepRunOrResults() {
  return levelRun.endCounter < EndFrames ? stepRun() : resultsInput();
}

}  // namespace

// The longer side of the occupied box, with one spare row below it, fills the screen. The box is
// not centred: the world scales about the middle of the screen.
float fitZoom() {
  // A map with nothing on it has no box to fit; it is shown at its natural size.
  if (!hasOccupiedCell()) return 1.0f;
  MapBounds bounds = occupiedBounds();
  float width = bounds.right - bounds.left;
  float height = bounds.bottom + 16.0f - bounds.top;
  float zoom = height >= width ? 600.0f / height : 800.0f / width;
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) return 1.0f;
  return zoom;
}

void runLevel(uint8_t slot) {
  levelRun.levelSlot = slot;
  setupRun();
  runScreenLoop(stepRunOrResults, drawRunFrame);
  teardownRun();
}

void runPlayTest(const std::string& mapBytes, uint8_t slot) {
  playTestMap = &mapBytes;
  runLevel(slot);
  playTestMap = nullptr;
}

bool runIsPlayTest() {
  return playTestMap != nullptr;
}

void setupRun() {
  loadTileImages();
  resetMap();
  loadActorImages();
  clearParticles();
  if (playTestMap != nullptr) {
    // Decorated exactly as a load of the same bytes from a file would be.
    loadMapFromBytes(reinterpret_cast<const uint8_t*>(playTestMap->data()), playTestMap->size());
  } else {
    loadMap(levelRun.levelSlot);
    loadHighScores(levelRun.levelSlot);
  }
  resetRun();
  levelRun.endCounter = 0;
  levelRun.zoom = fitZoom();
}

void teardownRun() {
  freeMap();
  freeTileImages();
  freeActorImages();
}

bool stepRun() {
  // Escape abandons the run on the spot: no scoring, no sound, no panel, no file.
  if (isKeyDown(KeyEscape)) return true;
  updatePlayer();
  updateParticles();
  LevelRun& run = levelRun;
  bool over = run.playerExploded || (particlesIdle() && !run.carryingKeg);
  if (run.endCounter < EndFrames && over) {
    ++run.endCounter;
    if (run.endCounter == EndFrames) finishRun();
  } else {
    run.endCounter = 0;
  }
  return false;
}

void finishRun() {
  LevelRun& run = levelRun;
  run.highScorePlace = NotPlaced;
  run.resultsKeyLatch = true;
  if (run.playerExploded) return;
  if (!runWon()) {
    playSound(SoundFail);
    return;
  }
  playSound(SoundWin);
  // A play-test's level is not the slot's file: its score belongs in no table.
  if (runIsPlayTest()) return;
  run.highScorePlace = insertHighScore(run.score);
  // The file is written after every won run, whether the score made the table or not.
  saveHighScores(run.levelSlot);
}

bool resultsInput() {
  if (panelKeyHeld()) return !levelRun.resultsKeyLatch;
  levelRun.resultsKeyLatch = false;
  return false;
}

namespace {

// Writes line index of the results panel into line; a fixed buffer, so the panel allocates
// nothing while it shows.
void formatResultsLine(int index, char (&line)[64]) {
  const LevelRun& run = levelRun;
  const char* fixed = nullptr;
  switch (index) {
    case 0:
      fixed = run.playerExploded ? "I DONE EXPLODED!"
              : runWon()         ? "WHOOEE, I DONE IT!"
                                 : "AW, I BLEW IT!";
      break;
    case 1:
      snprintf(line, sizeof line, "Barrels: %u/%u", (unsigned)run.barrelsDestroyed,
               (unsigned)run.barrelTotal);
      return;
    case 2:
      snprintf(line, sizeof line, "Required: %u%%", (unsigned)tileMap.goalPercent);
      return;
    case 3:
      snprintf(line, sizeof line, "Destroyed: %u%%", (unsigned)run.destroyedPercent);
      return;
    case 4:
      // Unsigned: a score past two thousand million still reads as itself.
      snprintf(line, sizeof line, "Total Score: %u", (unsigned)run.score);
      return;
    case 5:
      if (runIsPlayTest()) {
        fixed = "Play-test: no score kept";
      } else if (run.highScorePlace == NotPlaced) {
        fixed = "No high score for you!";
      } else {
        snprintf(line, sizeof line, "You got the #%u score!", (unsigned)run.highScorePlace + 1u);
        return;
      }
      break;
    case 6:
      fixed = "PRESS SPACE TO CONTINUE";
      break;
    default:
      fixed = "";
      break;
  }
  snprintf(line, sizeof line, "%s", fixed);
}

}  // namespace

std::string resultsLine(int index) {
  char line[64];
  formatResultsLine(index, line);
  return line;
}

void drawResults() {
  static const float lineY[ResultsLineCount] = {100.0f, 170.0f, 200.0f, 230.0f,
                                                260.0f, 290.0f, 350.0f};
  ++resultsAnimCounter;
  if (resultsAnimCounter >= 16) resultsAnimCounter = 0;
  // A giant walking miner behind the text.
  drawActorHuge((uint8_t)(4 + resultsAnimCounter / 8), 392.0f, 292.0f);
  for (int i = 0; i < ResultsLineCount; ++i) {
    char line[64];
    formatResultsLine(i, line);
    drawCentredText(line, 400.0f, lineY[i], 0);
  }
}
