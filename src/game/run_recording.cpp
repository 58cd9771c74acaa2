#include "game/run_recording.h"
#include <cstdio>

#include "core/random.h"
#include "game/run_record.h"
#include "kit/kit.h"
#include "kit/safe_file.h"

Replay runRecording;

namespace {
// False when the run cannot be kept: its map file could not be read (nothing to check a replay
// against) or it ran past the longest replay.
bool recordingUsable = false;
uint32_t recordCount = 0;
}  // namespace

uint32_t runsRecorded() {
  return recordCount;
}

void beginRunRecording(uint8_t slot) {
  runRecording = Replay();
  ++recordCount;
  runRecording.slot = slot;
  runRecording.seed = randomState();
  runRecording.fizzNext = levelRun.carry.fizzNext;
  runRecording.panelWalk = levelRun.carry.panelWalk;
  // Room for a few minutes of play with keys changing every few frames, so a frame seldom grows it.
  runRecording.spans.reserve(4096);
  recordingUsable = slot <= LastSlot && slotMapFingerprint(slot, runRecording.mapFingerprint);
}

void recordRunFrame(uint8_t keys) {
  if (!recordingUsable) return;
  if (runRecording.frameCount >= MaxReplayFrames) {
    recordingUsable = false;
    return;
  }
  appendReplayFrame(runRecording, keys);
}

bool saveRunRecording(uint32_t score) {
  if (!recordingUsable || runRecording.frameCount == 0) return false;
  runRecording.score = score;
  const std::string bytes = encodeReplay(runRecording);
  const std::string path = resolveSavePath(replayFilePath(runRecording.slot).c_str());
  // Like the score table beside it, a replay that cannot be written is said on standard error;
  // the run itself is not spoilt by it.
  std::string reason;
  if (writeFileSafely(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &reason))
    return true;
  std::fprintf(stderr, "blastwick: the best run could not be saved to %s: %s\n", path.c_str(),
               reason.c_str());
  return false;
}
