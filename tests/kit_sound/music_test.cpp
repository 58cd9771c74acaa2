// Music on the real mixer's music channel, with SDL's silent "dummy" sound device: a piece loads
// from a WAV file and loops there; asking for another fades the first out before the second
// starts; a missing or damaged file is silence and nothing worse.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "portable.h"
#include "wav_bytes.h"

namespace {

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  // An empty file is one of the cases, and an empty vector's data() may be null.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Presents nothing, but lets the music channel move on as presentFrame does once a frame.
void waitFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    kitStepMusic();
    kitSleep(16);
  }
}

class MusicChannel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setEnvironment("SDL_AUDIODRIVER", "dummy"); }
  void TearDown() override { kitCloseSound(); }
  ScratchFolder folder{"bw_music_test"};
  std::string path(const char* name) { return (folder.path / name).string(); }
};

TEST_F(MusicChannel, APiecePlaysLoopingAndAnotherTakesOverAfterTheFade) {
  writeFile(path("a.wav"), monoWavBytes(22050, 16, 22050));  // one second: it must loop to go on
  writeFile(path("b.wav"), monoWavBytes(22050, 16, 22050));
  KitMusic* a = createKitMusic();
  KitMusic* b = createKitMusic();
  ASSERT_TRUE(loadMusic(a, path("a.wav"))) << "the dummy sound device did not open";
  ASSERT_TRUE(loadMusic(b, path("b.wav")));
  playMusic(a, 100);
  EXPECT_TRUE(kitMusicPlaying(a));
  waitFrames(90);  // a second and a half: past the piece's end
  EXPECT_TRUE(kitMusicPlaying(a)) << "the piece did not loop";
  playMusic(a, 100);  // asking again for the piece on changes nothing
  EXPECT_TRUE(kitMusicPlaying(a));

  playMusic(b, 100);
  EXPECT_FALSE(kitMusicPlaying(a)) << "the old piece is fading out";
  EXPECT_FALSE(kitMusicPlaying(b)) << "the new piece waits for the fade";
  // A tenth of a second of fade; a busy machine's sound thread may take longer to play it.
  for (int frame = 0; frame < 300 && !kitMusicPlaying(b); ++frame) waitFrames(1);
  EXPECT_TRUE(kitMusicPlaying(b));

  // The volume is the music's own share of the master volume.
  kitSetMasterVolume(50);
  kitSetMusicVolume(60);
  EXPECT_EQ(kitMusicVolume(), 60);
  kitSetMusicVolume(130);
  EXPECT_EQ(kitMusicVolume(), 100);
  kitSetMasterVolume(100);

  playMusic(nullptr, 0);
  waitFrames(1);
  EXPECT_FALSE(kitMusicPlaying(b));
  destroyKitMusic(a);
  destroyKitMusic(b);
}

TEST_F(MusicChannel, AMissingOrDamagedFileIsSilenceAndTheChannelCarriesOn) {
  const std::vector<uint8_t> good = monoWavBytes(22050, 16, 22050);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;  // empty with `none`: no file at all
    bool none;
  } cases[] = {
      {"no file", {}, true},
      {"an empty file", {}, false},
      {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 30), false},
      {"cut inside the samples", std::vector<uint8_t>(good.begin(), good.begin() + 4000), false},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, false},
      {"not PCM", monoWavBytes(22050, 32, 22050, 0, 3), false},
      {"a rate of 2 Hz", monoWavBytes(2, 16, 2048), false},
      {"ten minutes long", monoWavBytes(8000, 16, 600 * 8000), false},
      {"data length near 4 GB", monoWavBytes(22050, 16, 2048, 0xFFFFFF00u), false},
  };
  writeFile(path("good.wav"), good);
  KitMusic* fine = createKitMusic();
  ASSERT_TRUE(loadMusic(fine, path("good.wav"))) << "the dummy sound device did not open";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = path("damaged.wav");
    std::remove(file.c_str());
    if (!c.none) writeFile(file, c.bytes);
    KitMusic* bad = createKitMusic();
    EXPECT_FALSE(loadMusic(bad, file));
    EXPECT_FALSE(musicLoaded(bad));
    // Asked for, it is silence: the piece before fades away and nothing takes its place.
    playMusic(fine, 0);
    EXPECT_TRUE(kitMusicPlaying(fine));
    playMusic(bad, 0);
    waitFrames(1);
    EXPECT_FALSE(kitMusicPlaying(bad));
    EXPECT_FALSE(kitMusicPlaying(fine));
    destroyKitMusic(bad);
  }
  // A folder where the file should be.
  KitMusic* folderPiece = createKitMusic();
  EXPECT_FALSE(loadMusic(folderPiece, folder.path.string()));
  destroyKitMusic(folderPiece);
  // And the good piece still plays after all that.
  playMusic(fine, 0);
  EXPECT_TRUE(kitMusicPlaying(fine));
  destroyKitMusic(fine);
}

TEST_F(MusicChannel, APieceFromBeforeTheDeviceClosedIsSilentAndCanBeReleased) {
  writeFile(path("a.wav"), monoWavBytes(22050, 16, 22050));
  KitMusic* a = createKitMusic();
  ASSERT_TRUE(loadMusic(a, path("a.wav")));
  playMusic(a, 0);
  EXPECT_TRUE(kitMusicPlaying(a));
  kitCloseSound();  // the window's end
  EXPECT_FALSE(kitMusicPlaying(a));
  playMusic(a, 0);
  EXPECT_FALSE(kitMusicPlaying(a));
  destroyKitMusic(a);
}

}  // namespace
