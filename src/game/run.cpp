#include "game/run.h"

#include <cmath>
#include <cstdio>

#include "core/input.h"
#include "game/particles.h"
#include "game/player.h"
#include "game/results.h"
#include "game/run_keys.h"
#include "game/run_record.h"
#include "game/run_recording.h"
#include "kit/kit.h"
#include "level/highscores.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/music.h"
#include "media/sound.h"
#include "media/text.h"

namespace {

// Set when the player asked for the level again (R on the results panel or while paused): the run's
// loop ends and the level starts afresh. Cleared as a run is set up.
bool retryAsked = false;
// Whether this run shows Trial Run's hints: decided as it starts, from the level's table.
bool hintsShown = false;

// The editor's map while a play-test runs: the run takes its level from these bytes instead of
// the slot's file, and keeps no score.
const std::string* playTestMap = nullptr;

// The piece that played before the run (the menu's, or none), back on when the run ends.
MusicPiece musicBeforeRun = MusicNone;

bool hasOccupiedCell() {
  if (!tileMap.cells) return false;
  int count = tileMap.width * tileMap.height;
  for (int i = 0; i < count; ++i) {
    uint8_t code = tileMap.cells[i];
    if (code != Floor && code != Floor2 && code != Floor3 && code != Floor4) return true;
  }
  return false;
}

}  // namespace

// The longer side of the occupied box, with one spare row below it, fills the screen. The box is
// not centred: the world scales about the middle of the screen.
float fitZoom() {
  // A map with nothing on it has no box to fit; it is shown at its natural size.
  if (!hasOccupiedCell()) return 1.0f;
  MapBounds bounds = occupiedBounds();
  float width = bounds.right - bounds.left;
  float height = bounds.bottom + float(CellSize) - bounds.top;
  float zoom = height >= width ? 600.0f / height : 800.0f / width;
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) return 1.0f;
  return zoom;
}

void askRetry() {
  retryAsked = true;
}

bool retryWasAsked() {
  return retryAsked;
}

bool runShowsHints() {
  return hintsShown;
}

void setPlayTestMap(const std::string* mapBytes) {
  playTestMap = mapBytes;
  levelRun.playTest = mapBytes != nullptr;
}

bool runIsPlayTest() {
  return levelRun.playTest;
}

void setupRun() {
  musicBeforeRun = currentMusicPiece();
  playMusicPiece(MusicLevel);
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
  // Trial Run teaches until it has been won once; a replay or the demo plays without the hints.
  hintsShown = levelRun.levelSlot == TrialRunSlot && playTestMap == nullptr && !levelRun.replay &&
               highScores.entries[0] == 0;
  resetRun();
  levelRun.endCounter = 0;
  levelRun.zoom = fitZoom();
  // A P held as the run starts does nothing until it is let go and pressed again: the screen
  // loop holds it back.
  levelRun.paused = false;
  retryAsked = false;
}

void teardownRun() {
  freeMap();
  freeTileImages();
  freeActorImages();
  playMusicPiece(musicBeforeRun);
}

bool stepRun() {
  // Escape abandons the run on the spot: no scoring, no sound, no panel, no file. It does so while
  // the run is paused, too.
  // The step's keys, once: the miner moves by them and the recording keeps them.
  const uint8_t keys = runKeysOfStep();
  if (keys & RunKeyEscape) return true;
  // A recorded run being played again is the record's alone: P there ends it like any other key.
  // Each press of P pauses or resumes once.
  if (!levelRun.replay && keyPressed(KeyP)) levelRun.paused = !levelRun.paused;
  // R restarts a paused run: the level again from its start, as from the results panel. The
  // run given up keeps no score.
  const bool restartPressed = !levelRun.replay && keyPressed(KeyR);
  if (levelRun.paused && restartPressed) {
    askRetry();
    return true;
  }
  // Paused, nothing moves: not the miner, not a flame, not the end count. Nor is the frame
  // recorded, so that a replay holds exactly the steps that were played.
  if (levelRun.paused) return false;
  if (!runIsPlayTest() && !levelRun.replay) recordRunFrame(keys);
  updatePlayer(keys);
  updateParticles();
  LevelRun& run = levelRun;
  bool over = run.playerExploded || (particlesIdle() && !run.carryingKeg);
  if (run.endCounter < RunEndFrames && over) {
    ++run.endCounter;
    if (run.endCounter == RunEndFrames) finishRun();
  } else {
    run.endCounter = 0;
  }
  return false;
}

void finishRun() {
  LevelRun& run = levelRun;
  run.highScorePlace = NotPlaced;
  // The panel is a screen of its own from here: keys down as it comes (the drop key, a direction)
  // must be let go before they act on it.
  holdBackInput();
  run.scoreSaveFailure[0] = '\0';
  if (run.playerExploded) return;
  if (!runWon()) {
    playSound(SoundFail);
    return;
  }
  playSound(SoundWin);
  // A play-test's level is not the slot's file: its score belongs in no table.
  if (runIsPlayTest()) return;
  // A replay is a run already scored, and only a run that took first place is kept: it shows the
  // place it took, and the table is left alone.
  if (run.replay) {
    run.highScorePlace = 0;
    return;
  }
  // The file is written after every won run, whether the score made the table or not. A save
  // that fails is said on the panel and on standard error: the player must not believe a score
  // kept that is gone at the next start.
  bool saved = false;
  std::string reason;
  // The best run of the level is kept to be watched again: written under the table's lock, and only
  // when this run is first in the table as merged there, so that the replay is always the run of
  // the table's best score. A lower win leaves it as it is.
  run.highScorePlace = recordHighScore(run.levelSlot, run.score, saved, reason,
                                       [](uint32_t score) { saveRunRecording(score); });
  if (!saved) {
    std::snprintf(run.scoreSaveFailure, sizeof run.scoreSaveFailure, "%s", reason.c_str());
    std::fprintf(stderr, "blastwick: the score of level %u could not be saved to %s: %s\n",
                 (unsigned)run.levelSlot,
                 resolveSavePath(highScoreFilePath(run.levelSlot).c_str()).c_str(), reason.c_str());
  }
}
