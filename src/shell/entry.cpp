#include "shell/entry.h"

#include <cstring>

#include "game/run_record.h"
#include "media/paused_banner.h"
#include "media/volume.h"
#include "shell/data_check.h"
#include "shell/menu.h"

RendererKind rendererFromCommandLine(const char* commandLine) {
  // Exactly the lower-case word: "OpenGL", " opengl" or "opengl x" all keep the default.
  if (commandLine && std::strcmp(commandLine, "opengl") == 0) return RendererKind::OpenGL;
  return RendererKind::SdlDefault;
}

bool openGameWindow(const char* commandLine) {
  createGameWindow(rendererFromCommandLine(commandLine));
  const bool opened = openWindow(ScreenWidth, ScreenHeight, true, "Blastwick");
  setFrameRateCap(FramesPerSecond);
  return opened;
}

int gameMain(const char* commandLine) {
  // Without its pictures and font the game would run blind; say which file is missing instead.
  if (!checkGameData()) return ExitMissingData;
  // A save cut short (the game killed, the machine off) leaves its temporary file behind.
  removeStraySaveFiles();
  if (!openGameWindow(commandLine)) {
    // The kit has told the user why. A menu in a window that never opened could be neither
    // seen nor closed, so the program ends here.
    closeGameWindow();
    return 1;
  }
  startSoundLevel();
  // While the window is in the background the game stands still, and says so over the last frame.
  setInactiveOverlay(drawPausedBanner);
  runMenu();
  closeGameWindow();
  return 0;
}
