// A replay file from anywhere: read as the menu's R, the demo and --replay read it. It is refused
// cleanly or it comes back as a record that writes out as the same bytes and plays sane keys.
#include <string>

#include "fuzz_world.h"
#include "game/replay_file.h"
#include "game/run_keys.h"

namespace {

// The same bytes with the checksum at the end put right, so that the fuzzer also reaches the
// fields behind it: a random change almost never keeps the checksum whole.
std::string resealed(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size < 4) return bytes;
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i + 4 < size; ++i) {
    hash ^= data[i];
    hash *= 16777619u;
  }
  for (int i = 0; i < 4; ++i) bytes[size - 4 + i] = static_cast<char>(hash >> (8 * i));
  return bytes;
}

void checkDecoding(const uint8_t* data, size_t size) {
  Replay replay;
  std::string reason;
  const bool accepted = decodeReplay(data, size, replay, reason);
  FUZZ_CHECK(accepted == reason.empty());
  if (accepted) {
    FUZZ_CHECK(encodeReplay(replay) == std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(replay.slot <= LastSlot);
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkDecoding(data, size);
  const std::string sealed = resealed(data, size);
  checkDecoding(reinterpret_cast<const uint8_t*>(sealed.data()), sealed.size());
  Replay replay;
  std::string reason;
  const auto* sealedBytes = reinterpret_cast<const uint8_t*>(sealed.data());
  const bool accepted = decodeReplay(sealedBytes, sealed.size(), replay, reason);

  // The resealed bytes as a file: read with the size bound, then held against the slot's map,
  // which this folder does not have: refused or accepted, with a message exactly when refused.
  const std::string path = fuzzFolder() + "/maps/fuzz.rpl";
  FUZZ_CHECK(fuzzWriteFile(path, sealedBytes, sealed.size()));
  Replay loaded;
  std::string message;
  const bool playable = loadReplayFile(path, loaded, message);
  FUZZ_CHECK(playable == message.empty());
  FUZZ_CHECK(!playable || accepted);
  FUZZ_CHECK(playable || message.rfind("Replay refused: ", 0) == 0);
  return 0;
}
