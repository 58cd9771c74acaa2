#include "shell/replay_entry.h"

#include <cstdio>

#include "core/input.h"
#include "core/screen_loop.h"
#include "game/replay_file.h"
#include "game/replay_run.h"
#include "kit/kit.h"
#include "media/sound.h"
#include "media/text.h"
#include "shell/data_check.h"
#include "shell/entry.h"

namespace {

constexpr int MessageFrames = 300;

struct MessageScreen {
  const std::string* text = nullptr;
  int frames = 0;
};

MessageScreen messageScreen;

bool stepMessage() {
  // Input held as the message came is held back: only a fresh key or click ends it early.
  if (anyKeyOrButtonDown()) return true;
  return ++messageScreen.frames > MessageFrames;
}

void drawMessage() {
  setViewTransform(0, 0, 0, 1, true);
  drawCentredText(messageScreen.text->c_str(), 400, 270, 0);
}

}  // namespace

void runMessageScreen(const std::string& message) {
  messageScreen = MessageScreen();
  messageScreen.text = &message;
  runScreenLoop(stepMessage, drawMessage);
}

int gameReplayMain(const std::string& path) {
  if (!checkGameData()) return ExitMissingData;
  if (!openGameWindow("")) {
    closeGameWindow();
    return 1;
  }
  // What the menu would have loaded for every screen: the sounds and the font.
  loadSoundBank();
  loadFontAndDigits();
  Replay replay;
  std::string message;
  int code = 0;
  // Refused before it plays (the file or its map) or when its run ends otherwise than recorded.
  bool refused = !loadReplayFile(path, replay, message);
  if (!refused && runReplay(replay, "Replay") == ReplayEnd::Refused) {
    refused = true;
    message = replayRefusal();
  }
  if (refused) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
    runMessageScreen(message);
    code = ExitReplayRefused;
  }
  freeFontAndDigits();
  freeSoundBank();
  closeGameWindow();
  return code;
}
