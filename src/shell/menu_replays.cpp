#include "shell/menu_replays.h"

#include <algorithm>

#include "core/input.h"
#include "game/replay_file.h"
#include "game/replay_run.h"
#include "game/run_recording.h"
#include "kit/kit.h"
#include "level/highscores.h"
#include "level/shipped_levels.h"
#include "media/text.h"
#include "shell/menu.h"

MenuReplayState menuReplays;

namespace {

// The level slot the selection stands on, or -1 (Instructions, Exit Game).
int selectedSlot() {
  if (menuState.customPage) return menuState.customSelected;
  return isLevelRow(menuState.selectedRow) ? menuState.selectedRow : -1;
}

bool selectedHasReplay() {
  const int slot = selectedSlot();
  if (slot < 0) return false;
  // Looked for again when the selection moves or a run may have written one.
  if (slot != menuReplays.knownSlot || runsRecorded() != menuReplays.knownRuns) {
    menuReplays.knownSlot = slot;
    menuReplays.knownRuns = runsRecorded();
    menuReplays.knownHasReplay = replayFileExists(static_cast<uint8_t>(slot));
  }
  return menuReplays.knownHasReplay;
}

// Back from a replay or the demo (whatever is down as it ends the screen loop holds back): the
// idle count starts again.
void backFromReplay() {
  menuReplays.idleFrames = 0;
  // A replay's run loaded its own level's table; the panel shows the selected level's again.
  if (selectedSlot() >= 0) loadHighScores(static_cast<uint8_t>(selectedSlot()));
}

void showRefusal(const std::string& message) {
  menuReplays.refusal = message;
  menuReplays.refusalFrames = RefusalFrames;
}

// True when the replay ran, to its end or to the frame where its run left the record.
bool playSelectedReplay() {
  Replay replay;
  std::string message;
  const std::string path = resolveDataPath(replayFilePath(uint8_t(selectedSlot())).c_str());
  if (!loadReplayFile(path, replay, message)) {
    showRefusal(message);
    return false;
  }
  menuReplays.refusalFrames = 0;
  if (runReplay(replay, "Replay") == ReplayEnd::Refused) showRefusal(replayRefusal());
  backFromReplay();
  return true;
}

}  // namespace

void runDemo() {
  for (int level = 0; level < ShippedLevelCount; ++level) {
    const std::string name = "demo\\map" + std::to_string(level) + ".rpl";
    Replay replay;
    std::string message;
    // A level changed in the editor no longer matches its solution: the demo leaves it out.
    if (!loadReplayFile(resolveDataPath(name.c_str()), replay, message)) continue;
    // One whose run leaves its record (the data folder's replay changed) ends where it left it,
    // and the demo goes on with the next.
    if (runReplay(replay, "Demo") == ReplayEnd::Interrupted) return;
  }
}

bool stepMenuReplays() {
  if (menuReplays.refusalFrames > 0) --menuReplays.refusalFrames;
  // Idle means nothing down at all, held back or not.
  if (anyKeyOrButtonDownAsIs()) {
    menuReplays.idleFrames = 0;
  } else if (menuReplays.idleFrames < DemoIdleFrames) {
    ++menuReplays.idleFrames;
  } else {
    runDemo();
    backFromReplay();
    return true;
  }
  if (!keyPressed(KeyR) || !selectedHasReplay()) return false;
  return playSelectedReplay();
}

void drawMenuReplayHints() {
  // Below the high-score panel, above the help lines.
  if (selectedHasReplay()) drawOutlinedText("R: watch the best run", 435, 405, 0);
  if (menuReplays.refusalFrames > 0) {
    const char* text = menuReplays.refusal.c_str();
    const float x = std::min(435.0f, static_cast<float>(790 - textWidth(text, 0)));
    drawOutlinedText(text, x, 435, 0);
  }
}
