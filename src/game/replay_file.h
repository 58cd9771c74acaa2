// Replay files: a won run kept so it can be watched again. A run is fixed by the generator's seed
// at its start, the map it is played on and the run keys of every frame, so that is what a file
// holds (the keys run-length coded), with the few other values that decide what it plays and
// shows: the fizz copy next in turn and the results panel's walking step.
//
// Layout, little-endian, version 1:
//   0  4  "BWRP"
//   4  1  version (1)
//   5  1  level slot (0 to LastSlot)
//   6  1  the fizz copy next in turn when the run started (0 to FizzCopies - 1)
//   7  1  the results panel's walking step when the run started (0 to PanelWalkSteps - 1)
//   8  4  the generator's seed
//  12  8  the map's fingerprint: 64-bit FNV-1a of the map file's bytes
//  20  4  the score the run made
//  24  4  frames of play (1 to MaxReplayFrames); the last is the one that scored the run
//  28  4  spans (1 to MaxReplayFrames)
//  32  3  per span: the run keys (bits of RunKeyMask), then how many frames hold them (1..65535)
//  end 4  32-bit FNV-1a of every byte before it
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level/level_slots.h"

// An hour of play; a longer run is not kept.
constexpr uint32_t MaxReplayFrames = 216000;
constexpr uint8_t ReplayVersion = 1;
constexpr size_t ReplayHeaderSize = 32;
constexpr size_t ReplaySpanSize = 3;
constexpr size_t ReplayMaxFileSize = ReplayHeaderSize + ReplaySpanSize * MaxReplayFrames + 4;

struct ReplaySpan {
  uint8_t keys = 0;
  uint16_t frames = 0;
};

struct Replay {
  uint8_t slot = 0;
  uint8_t fizzNext = 0;
  uint8_t panelWalk = 0;
  uint32_t seed = 0;
  uint64_t mapFingerprint = 0;
  uint32_t score = 0;
  uint32_t frameCount = 0;
  std::vector<ReplaySpan> spans;
};

// 64-bit FNV-1a of bytes: the map's fingerprint.
uint64_t fingerprintBytes(const uint8_t* bytes, size_t size);

// Appends one frame's keys, joining it to the last span when the keys are the same.
void appendReplayFrame(Replay& replay, uint8_t keys);
// The keys of frame index (0-based); 0 past the end.
uint8_t replayKeysAt(const Replay& replay, uint32_t index);

// The file's bytes.
std::string encodeReplay(const Replay& replay);
// Reads a file's bytes; false with the reason ("it is cut short", ...) when they are refused.
bool decodeReplay(const uint8_t* bytes, size_t size, Replay& replay, std::string& reason);

// The relative path of a slot's replay, "maps\map<N>.rpl".
std::string replayFilePath(uint8_t slot);
// True when the slot has a replay file a player could watch (it exists; it may still be refused).
bool replayFileExists(uint8_t slot);
// Reads and checks a replay file, the map it was recorded on included. False with a message for
// the player ("Replay refused: ...") when it cannot be played.
bool loadReplayFile(const std::string& path, Replay& replay, std::string& message);
// Checks that the slot's map file is still the one the replay was played on.
bool replayMatchesMap(const Replay& replay, std::string& message);
// The fingerprint of the slot's map file as the run would read it; false when it cannot be read.
bool slotMapFingerprint(uint8_t slot, uint64_t& fingerprint);
