/*
 * Run-length codes the keys of a run frame by frame, packs them with the run's starting values
 * into bytes, and turns such bytes back into a run only after checking them. Frames go in through
 * appendReplayFrame and come out through replayKeysAt, while encodeReplay and decodeReplay must
 * agree on each offset. Loading goes from the size limit to decoding and last to the map
 * comparison, and the first check that fails supplies the player's message. No state is kept
 * between calls.
 */
#include "game/replay_file.h"

#include <cstring>

#include "game/results.h"
#include "game/run_keys.h"
#include "kit/kit.h"
#include "kit/safe_file.h"
#include "level/map_format.h"
#include "level/tilemap.h"
#include "media/sound.h"

namespace {

const char Magic[4] = {'B', 'W', 'R', 'P'};

// The xor comes before the multiply and the product wraps at 32 bits; changing either makes
// existing files fail their check.
uint32_t checksumBytes(const uint8_t* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

void put8(std::string& out, uint8_t value) {
  out += static_cast<char>(value);
}
void put16(std::string& out, uint16_t value) {
  put8(out, uint8_t(value));
  put8(out, uint8_t(value >> 8));
}
void put32(std::string& out, uint32_t value) {
  put16(out, uint16_t(value));
  put16(out, uint16_t(value >> 16));
}
void put64(std::string& out, uint64_t value) {
  put32(out, uint32_t(value));
  put32(out, uint32_t(value >> 32));
}

uint16_t get16(const uint8_t* b) {
  return uint16_t(b[0] | b[1] << 8);
}
// Each half is widened before the shift, so the top bit never lands in a signed int.
uint32_t get32(const uint8_t* b) {
  return uint32_t(get16(b)) | uint32_t(get16(b + 2)) << 16;
}
uint64_t get64(const uint8_t* b) {
  return uint64_t(get32(b)) | uint64_t(get32(b + 4)) << 32;
}

std::string slotName(uint8_t slot) {
  return "map" + std::to_string(slot);
}

}  // namespace

uint64_t fingerprintBytes(const uint8_t* bytes, size_t size) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// A span holding 65535 frames is full, so the same keys then open another: 70000 equal frames
// become spans of 65535 and 4465.
void appendReplayFrame(Replay& replay, uint8_t keys) {
  ++replay.frameCount;
  if (!replay.spans.empty()) {
    ReplaySpan& last = replay.spans.back();
    if (last.keys == keys && last.frames < UINT16_MAX) {
      ++last.frames;
      return;
    }
  }
  replay.spans.push_back({keys, 1});
}

// Walks from the first span, taking off each length passed. With spans of 3 and 5 frames, index 4
// becomes 1 and falls in the second.
uint8_t replayKeysAt(const Replay& replay, uint32_t index) {
  for (const ReplaySpan& span : replay.spans) {
    if (index < span.frames) return span.keys;
    index -= span.frames;
  }
  return 0;
}

std::string encodeReplay(const Replay& replay) {
  std::string out;
  out.reserve(ReplayHeaderSize + ReplaySpanSize * replay.spans.size() + 4);
  out.append(Magic, sizeof Magic);
  put8(out, ReplayVersion);
  put8(out, replay.slot);
  put8(out, replay.fizzNext);
  put8(out, replay.panelWalk);
  put32(out, replay.seed);
  put64(out, replay.mapFingerprint);
  put32(out, replay.score);
  put32(out, replay.frameCount);
  put32(out, static_cast<uint32_t>(replay.spans.size()));
  for (const ReplaySpan& span : replay.spans) {
    put8(out, span.keys);
    put16(out, span.frames);
  }
  // The checksum is computed before put32 appends to the string, so it does not cover itself.
  put32(out, checksumBytes(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
  return out;
}

bool decodeReplay(const uint8_t* bytes, size_t size, Replay& replay, std::string& reason) {
  replay = Replay();
  // Signature and version are tested before the length, so a short file of another kind is named
  // as such; under 4 bytes it counts as cut short.
  if (size >= 4 && std::memcmp(bytes, Magic, sizeof Magic) != 0) {
    reason = "not a replay file";
    return false;
  }
  if (size >= 5 && bytes[4] != ReplayVersion) {
    reason = "made by another version";
    return false;
  }
  if (size < ReplayHeaderSize + 4) {
    reason = "file cut short";
    return false;
  }
  const uint32_t spanCount = get32(bytes + 28);
  // Bounding the count first keeps the size computed from it small. Two spans give 32 + 6 + 4 = 42
  // bytes.
  if (spanCount == 0 || spanCount > MaxReplayFrames) {
    reason = "file damaged";
    return false;
  }
  const size_t expected = ReplayHeaderSize + ReplaySpanSize * spanCount + 4;
  if (size != expected) {
    reason = size < expected ? "file cut short" : "file damaged";
    return false;
  }
  if (get32(bytes + size - 4) != checksumBytes(bytes, size - 4)) {
    reason = "file damaged";
    return false;
  }
  // Filled apart from the caller's replay, which stays blank unless every check passes.
  Replay read;
  read.slot = bytes[5];
  read.fizzNext = bytes[6];
  read.panelWalk = bytes[7];
  read.seed = get32(bytes + 8);
  read.mapFingerprint = get64(bytes + 12);
  read.score = get32(bytes + 20);
  read.frameCount = get32(bytes + 24);
  // A matching checksum says nothing about ranges, so these are checked on their own.
  if (read.slot > LastSlot || read.fizzNext >= FizzCopies || read.panelWalk >= PanelWalkSteps) {
    reason = "file damaged";
    return false;
  }
  if (read.frameCount == 0 || read.frameCount > MaxReplayFrames) {
    reason = "file damaged";
    return false;
  }
  read.spans.reserve(spanCount);
  // 64 bits, because 216000 spans of 65535 frames add up to over 14 billion, which would wrap in
  // 32.
  uint64_t frames = 0;
  for (uint32_t i = 0; i < spanCount; ++i) {
    const uint8_t* b = bytes + ReplayHeaderSize + ReplaySpanSize * i;
    ReplaySpan span;
    span.keys = b[0];
    span.frames = get16(b + 1);
    if ((span.keys & ~RunKeyMask) != 0 || span.frames == 0) {
      reason = "file damaged";
      return false;
    }
    frames += span.frames;
    read.spans.push_back(span);
  }
  if (frames != read.frameCount) {
    reason = "file damaged";
    return false;
  }
  replay = std::move(read);
  return true;
}

std::string replayFilePath(uint8_t slot) {
  return "maps\\map" + std::to_string(slot) + ".rpl";
}

bool replayFileExists(uint8_t slot) {
  std::string start;
  return readFileStart(resolveDataPath(replayFilePath(slot).c_str()), start, 1);
}

bool slotMapFingerprint(uint8_t slot, uint64_t& fingerprint) {
  std::string bytes;
  // The same bound as the map loader's: what lies beyond it is no part of the level.
  if (!readFileStart(resolveDataPath(mapFilePath(slot).c_str()), bytes, MapFileMaxSize)) {
    return false;
  }
  fingerprint = fingerprintBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return true;
}

// The slot comes from the replay's own bytes, not from the name of the file it was read from.
bool replayMatchesMap(const Replay& replay, std::string& message) {
  uint64_t fingerprint = 0;
  if (!slotMapFingerprint(replay.slot, fingerprint)) {
    message = "Replay refused: no level in " + slotName(replay.slot);
    return false;
  }
  if (fingerprint != replay.mapFingerprint) {
    message = "Replay refused: " + slotName(replay.slot) + " has changed";
    return false;
  }
  return true;
}

bool loadReplayFile(const std::string& path, Replay& replay, std::string& message) {
  std::string bytes;
  // Asking for one byte past the limit tells a file that is too large from one exactly at it.
  if (!readFileStart(path, bytes, ReplayMaxFileSize + 1)) {
    message = "Replay refused: cannot read the file";
    return false;
  }
  if (bytes.size() > ReplayMaxFileSize) {
    message = "Replay refused: file too large";
    return false;
  }
  std::string reason;
  if (!decodeReplay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), replay, reason)) {
    message = "Replay refused: " + reason;
    return false;
  }
  // If the map differs, the replay stays filled in although the result is false, so callers must
  // go by the result.
  return replayMatchesMap(replay, message);
}
