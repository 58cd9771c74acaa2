// The replay file's bytes: what a record turns into, and every damaged form refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/replay_file.h"
#include "game/run_keys.h"

namespace {

// Builds a record whose multi-byte fields have a different value in each significant byte, so a
// swapped byte order shows: the score 258 is 0x0102. The frames make four spans: 3 of the drop
// key, 65535 and 4465 of the long hold, and 1 with no key, 70004 in all.
Replay sampleReplay() {
  Replay replay;
  replay.slot = 13;
  replay.fizzNext = 4;
  replay.panelWalk = 9;
  replay.seed = 0x11223344u;
  replay.mapFingerprint = 0x0102030405060708ull;
  replay.score = 258;
  for (int i = 0; i < 3; ++i) appendReplayFrame(replay, RunKeyDrop);
  for (int i = 0; i < 70000; ++i) appendReplayFrame(replay, RunKeyLeft | RunKeyUp);
  appendReplayFrame(replay, 0);
  return replay;
}

std::string bytesOf(const Replay& replay) {
  return encodeReplay(replay);
}

bool decode(const std::string& bytes, Replay& replay, std::string& reason) {
  return decodeReplay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), replay, reason);
}

// Puts the checksum right again after a change, so that only the change itself is judged.
void reseal(std::string& bytes) {
  // 32-bit FNV-1a over everything except the last four bytes, which hold the checksum itself, low
  // byte first. The string must be at least four bytes long for the final loop to stay inside it.
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i + 4 < bytes.size(); ++i) {
    hash ^= static_cast<uint8_t>(bytes[i]);
    hash *= 16777619u;
  }
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(hash >> (8 * i));
}

}  // namespace

TEST(ReplayFile, RunLengthCodingJoinsEqualFramesAndSplitsLongHolds) {
  const Replay replay = sampleReplay();
  EXPECT_EQ(replay.frameCount, 70004u);
  // 70000 frames of one key set need two spans: a span counts at most 65535 frames.
  ASSERT_EQ(replay.spans.size(), 4u);
  EXPECT_EQ(replay.spans[1].frames, 65535);
  EXPECT_EQ(replay.spans[2].frames, 70000 - 65535);
  EXPECT_EQ(replayKeysAt(replay, 2), RunKeyDrop);
  // Frames count from 0, so 2 is the last with the drop key and 3 the first of the long hold.
  // Frame 70003 is the recorded empty one, and 70004 lies past the end and also reads as no keys.
  EXPECT_EQ(replayKeysAt(replay, 3), RunKeyLeft | RunKeyUp);
  EXPECT_EQ(replayKeysAt(replay, 70003), 0);
  EXPECT_EQ(replayKeysAt(replay, 70004), 0);
}

TEST(ReplayFile, LittleEndianLayoutAndRoundTrip) {
  const Replay replay = sampleReplay();
  const std::string bytes = bytesOf(replay);
  // Four spans of three bytes each, a key byte and a 16-bit count, and then the four checksum
  // bytes.
  ASSERT_EQ(bytes.size(), ReplayHeaderSize + 3 * 4 + 4);
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(std::memcmp(b, "BWRP", 4), 0);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[5], 13);
  EXPECT_EQ(b[6], 4);
  EXPECT_EQ(b[7], 9);
  EXPECT_EQ(b[8], 0x44);
  EXPECT_EQ(b[11], 0x11);
  EXPECT_EQ(b[12], 0x08);
  EXPECT_EQ(b[19], 0x01);
  EXPECT_EQ(b[20], 0x02);  // the score 258
  EXPECT_EQ(b[21], 0x01);
  // 70004 is 0x011174, so it needs the third byte; a count cut to 16 bits would read 4468.
  EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16, 70004);
  EXPECT_EQ(b[28], 4);
  EXPECT_EQ(b[32], RunKeyDrop);
  EXPECT_EQ(b[33] | b[34] << 8, 3);

  Replay read;
  std::string reason;
  ASSERT_TRUE(decode(bytes, read, reason)) << reason;
  EXPECT_EQ(read.slot, replay.slot);
  EXPECT_EQ(read.fizzNext, replay.fizzNext);
  EXPECT_EQ(read.panelWalk, replay.panelWalk);
  EXPECT_EQ(read.seed, replay.seed);
  EXPECT_EQ(read.mapFingerprint, replay.mapFingerprint);
  EXPECT_EQ(read.score, replay.score);
  EXPECT_EQ(read.frameCount, replay.frameCount);
  // The spans are not compared one by one above; encoding the decoded record again covers them.
  EXPECT_EQ(bytesOf(read), bytes);
}

TEST(ReplayFile, DamagedFormsAreRefusedWithTheirReason) {
  const std::string good = bytesOf(sampleReplay());
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  // Cases without reseal keep a stale checksum. Where they still expect a reason of their own,
  // such as a short file, other magic or another version, that check must come before the
  // checksum. Resealed cases pass the checksum and so reach the checks on the fields.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "file cut short"},
      {"three bytes", [](std::string& b) { b.resize(3); }, "file cut short"},
      {"magic only", [](std::string& b) { b.resize(4); }, "file cut short"},
      {"header cut", [](std::string& b) { b.resize(20); }, "file cut short"},
      {"last span cut", [](std::string& b) { b.resize(b.size() - 5); }, "file cut short"},
      {"a byte more", [](std::string& b) { b += '\0'; }, "file damaged"},
      {"other magic", [](std::string& b) { b[0] = 'P'; }, "not a replay file"},
      {"version 2", [](std::string& b) { b[4] = 2; }, "made by another version"},
      {"version 0", [](std::string& b) { b[4] = 0; }, "made by another version"},
      {"one bit flipped", [](std::string& b) { b[40] ^= 0x10; }, "file damaged"},
      {"slot 20",
       [](std::string& b) {
         b[5] = 20;
         reseal(b);
       },
       "file damaged"},
      {"fizz copy 6",
       [](std::string& b) {
         b[6] = 6;
         reseal(b);
       },
       "file damaged"},
      {"walking step 16",
       [](std::string& b) {
         b[7] = 16;
         reseal(b);
       },
       "file damaged"},
      {"frames disagree with spans",
       [](std::string& b) {
         // The header now says 70005 frames while the spans still add up to 70004.
         b[24] = static_cast<char>(b[24] + 1);
         reseal(b);
       },
       "file damaged"},
      {"no span",
       [](std::string& b) {
         b[28] = 0;
         reseal(b);
       },
       "file damaged"},
      {"span count past the file",
       [](std::string& b) {
         // A fifth span would need three more bytes than the file has, so this counts as a short
         // file even with a correct checksum.
         b[28] = 5;
         reseal(b);
       },
       "file cut short"},
      {"span of no frames",
       [](std::string& b) {
         b[33] = 0;
         b[34] = 0;
         reseal(b);
       },
       "file damaged"},
      {"unknown key bit",
       [](std::string& b) {
         b[32] = static_cast<char>(0x40);
         reseal(b);
       },
       "file damaged"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    Replay read;
    // A value that neither a good nor an empty record has, so a decoder that returned without
    // clearing the record would be caught.
    read.seed = 99;
    std::string reason;
    EXPECT_FALSE(decode(bytes, read, reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(read.seed, 0u) << c.what << ": a refused file leaves an empty record";
  }
}

TEST(ReplayFile, FrameCountOverTheLimitIsRefused) {
  Replay replay;
  // The loop runs to the limit inclusive, which makes one frame too many. The encoder seals the
  // bytes itself, so the checksum is right and the count alone is refused. Equal frames share
  // spans, which keeps the file small.
  for (uint32_t i = 0; i <= MaxReplayFrames; ++i) appendReplayFrame(replay, 0);
  Replay read;
  std::string reason;
  EXPECT_FALSE(decode(bytesOf(replay), read, reason));
  EXPECT_EQ(reason, "file damaged");
}
