/*
 * Builds one line of space-separated key=value fields from the run record, the map header, the
 * settings and the sound state. The helpers format one field each and add it to the same string,
 * so the order of calls in formatStateReport is the order of fields. It only reads the shared
 * state, so asking for a report does not disturb the run.
 */
#include "game/state_report.h"

#include <cstdarg>
#include <cstdio>

#include "core/settings.h"
#include "game/particles.h"
#include "game/run_record.h"
#include "kit/kit.h"
#include "level/tilemap.h"
#include "media/music.h"

namespace {

void append(std::string& out, const char* format, ...) {
  // Holds 63 characters and the terminator; vsnprintf cuts a longer field short instead of
  // overrunning.
  char buffer[64];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // The space goes before every field but the first, so the line neither starts nor ends with one.
  if (!out.empty()) out += ' ';
  out += buffer;
}

// Floats go out with nine significant digits: enough to tell every 32-bit value apart, so a
// script can compare positions exactly.
void appendFloat(std::string& out, const char* key, float value) {
  // For example, 0.1f goes out as 0.100000001 and 1.0f as plain 1.
  append(out, "%s=%.9g", key, (double)value);
}

// The long long parameter widens narrower fields before the variadic call, where %lld must get
// exactly that type.
void appendInt(std::string& out, const char* key, long long value) {
  append(out, "%s=%lld", key, value);
}

}  // namespace

std::string formatStateReport() {
  const LevelRun& run = levelRun;
  std::string out;
  appendFloat(out, "playerX", run.playerX);
  appendFloat(out, "playerY", run.playerY);
  appendFloat(out, "velocityX", run.velocityX);
  appendFloat(out, "velocityY", run.velocityY);
  appendInt(out, "carryingKeg", run.carryingKeg ? 1 : 0);
  appendInt(out, "dropArmed", run.dropArmed ? 1 : 0);
  appendInt(out, "playerExploded", run.playerExploded ? 1 : 0);
  appendInt(out, "score", (long long)run.score);
  appendInt(out, "multiplier", run.multiplier);
  appendInt(out, "barrelTotal", run.barrelTotal);
  appendInt(out, "barrelsDestroyed", run.barrelsDestroyed);
  appendInt(out, "destroyedPercent", run.destroyedPercent);
  appendInt(out, "fuseCountdown", run.fuseCountdown);
  appendInt(out, "powderCountdown", run.powderCountdown);
  appendInt(out, "walkCounter", run.walkCounter);
  appendInt(out, "endCounter", run.endCounter);
  appendInt(out, "highScorePlace", run.highScorePlace);
  // An empty failure text gives 0; the text itself stays out of the line.
  appendInt(out, "scoreSaveFailed", run.scoreSaveFailure[0] != '\0' ? 1 : 0);
  appendInt(out, "levelSlot", run.levelSlot);
  appendFloat(out, "zoom", run.zoom);
  appendInt(out, "particles", particlesInUse());
  appendInt(out, "width", tileMap.width);
  appendInt(out, "height", tileMap.height);
  appendInt(out, "spawnCol", tileMap.spawnCol);
  appendInt(out, "spawnRow", tileMap.spawnRow);
  appendInt(out, "goalPercent", tileMap.goalPercent);
  appendInt(out, "fuseSeconds", tileMap.fuseSeconds);
  appendInt(out, "paused", run.paused ? 1 : 0);
  appendInt(out, "volume", settings.volume);
  appendInt(out, "muted", settings.muted ? 1 : 0);
  // The level the kit's mixer plays at: what the player hears.
  appendInt(out, "mixerVolume", kitMasterVolume());
  appendInt(out, "musicVolume", settings.musicVolume);
  append(out, "music=%s", musicPieceName(currentMusicPiece()));
  return out;
}
