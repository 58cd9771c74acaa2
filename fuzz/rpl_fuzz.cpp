// A replay file from anywhere: read as the menu's R, the demo and --replay read it. It is refused
// cleanly or it comes back as a record that writes out as the same bytes and plays sane keys.
#include <string>

#include "fuzz_world.h"
#include "game/replay_file.h"
#include "game/run_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Replay replay;
  std::string reason;
  const bool accepted = decodeReplay(data, size, replay, reason);
  FUZZ_CHECK(accepted == reason.empty());
  if (accepted) {
    FUZZ_CHECK(encodeReplay(replay) == std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(replay.slot <= ReplayMaxSlot);
    FUZZ_CHECK(replay.frameCount >= 1 && replay.frameCount <= MaxReplayFrames);
    uint64_t frames = 0;
    for (const ReplaySpan& span : replay.spans) {
      FUZZ_CHECK(span.frames >= 1 && (span.keys & ~RunKeyMask) == 0);
      frames += span.frames;
    }
    FUZZ_CHECK(frames == replay.frameCount);
    FUZZ_CHECK(replayKeysAt(replay, replay.frameCount) == 0);
  } else {
    FUZZ_CHECK(replay.frameCount == 0 && replay.spans.empty());
  }

  // The same bytes as a file: read with the size bound, then held against the slot's map, which
  // this folder does not have (or has as the build made it): refused or accepted, with a message
  // exactly when refused.
  const std::string path = fuzzFolder() + "/maps/fuzz.rpl";
  FUZZ_CHECK(fuzzWriteFile(path, data, size));
  Replay loaded;
  std::string message;
  const bool playable = loadReplayFile(path, loaded, message);
  FUZZ_CHECK(playable == message.empty());
  FUZZ_CHECK(!playable || accepted);
  FUZZ_CHECK(playable || message.rfind("Replay refused: ", 0) == 0);
  return 0;
}
