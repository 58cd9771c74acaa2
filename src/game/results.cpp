#include "game/results.h"

#include <cstdio>

#include "core/input.h"
#include "game/run.h"
#include "game/run_record.h"
#include "kit/kit.h"
#include "level/highscores.h"
#include "level/tilemap.h"
#include "media/images.h"
#include "media/text.h"

bool runWon() {
  return levelRun.destroyedPercent >= tileMap.goalPercent;
}

bool resultsInput() {
  // R plays the level again; Escape or a choose key goes back to the menu. A key held from the run
  // was held back as the panel came, so it acts only when let go and pressed again.
  const bool retry = keyPressed(KeyR);
  if (!retry && !keyPressed(KeyEscape) && !choosePressed()) return false;
  if (retry) askRetry();
  return true;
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
      if (levelRun.playTest) {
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
    case 7:
      if (run.scoreSaveFailure[0] != '\0') {
        snprintf(line, sizeof line, "Score could not be saved: %.37s", run.scoreSaveFailure);
        return;
      }
      fixed = "";
      break;
    case 8:
      // A replay ends at any key: it offers no retry.
      fixed = run.replay ? "" : "PRESS R TO PLAY AGAIN";
      break;
    default:
      fixed = "";
      break;
  }
  snprintf(line, sizeof line, "%s", fixed);
}

}  // namespace

void walkResultsPanel() {
  if (levelRun.endCounter < RunEndFrames) return;
  RunCarry& carry = levelRun.carry;
  carry.panelWalk = uint8_t((carry.panelWalk + 1) % PanelWalkSteps);
}

std::string resultsLine(int index) {
  char line[64];
  formatResultsLine(index, line);
  return line;
}

void drawResults() {
  static const float lineY[ResultsLineCount] = {100.0f, 170.0f, 200.0f, 230.0f, 260.0f,
                                                290.0f, 350.0f, 320.0f, 380.0f};
  // A giant walking miner behind the text.
  const uint8_t picture = uint8_t(levelRun.carry.panelWalk / (PanelWalkSteps / 2));
  drawActorHuge((uint8_t)(ActorMinerNoKeg + picture), 392.0f, 292.0f);
  for (int i = 0; i < ResultsLineCount; ++i) {
    char line[64];
    formatResultsLine(i, line);
    if (line[0] == '\0') continue;
    // A dark translucent band under each line: the text reads over the miner's black outline
    // blocks, and the miner still shows through.
    const float half = float(textWidth(line, 0) / 2) + 8.0f;
    if (digitImages.images[0]) {
      fillRect(400.0f - half, lineY[i] - 2.0f, 400.0f + half, lineY[i] + 30.0f, 0.0f, 0.0f, 0.0f,
               0.55f);
    }
    drawCentredText(line, 400.0f, lineY[i], 0);
  }
}
