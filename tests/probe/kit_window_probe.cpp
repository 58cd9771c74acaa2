// A small program on the SDL2 backend for the window test: it opens the game's window, presents
// frames under the game's frame-rate cap, says when SPACE is held, and ends when the window is
// asked to close. It prints what it saw, one line at a time, for the test script to read.
//
//   kit_window_probe [opengl]
//
// Lines: "open", "space held" (each time SPACE goes down), and at the end
// "frames N in MS" with the number of frames presented after the first one and the milliseconds
// between the first return of presentFrame and the last.
// Exit code 0 after a close request; 1 when the window cannot be opened.
#include <cstdio>
#include <cstring>

#include "kit/kit.h"

namespace {

// A short beep, so that the probe also runs the sample path on whatever sound device is there.
void makeBeep(std::vector<uint8_t>& wav) {
  const uint32_t frames = 2205;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back((uint8_t)(v >> (8 * i)));
  };
  const char* riff = "RIFF";
  wav.insert(wav.end(), riff, riff + 4);
  put(36 + frames, 4);
  const char* header = "WAVEfmt ";
  wav.insert(wav.end(), header, header + 8);
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(22050, 4);
  put(22050, 4);
  put(1, 2);
  put(8, 2);
  const char* data = "data";
  wav.insert(wav.end(), data, data + 4);
  put(frames, 4);
  for (uint32_t i = 0; i < frames; ++i) wav.push_back((i / 25) % 2 ? 160 : 96);
}

}  // namespace

int main(int argc, char** argv) {
  bool opengl = argc > 1 && std::strcmp(argv[1], "opengl") == 0;
  createGameWindow(opengl ? RendererKind::OpenGL : RendererKind::SdlDefault);
  if (!openWindow(800, 600, true, "Blastwick")) {
    std::fprintf(stderr, "kit_window_probe: no window: %s\n", windowFailureMessage().c_str());
    closeGameWindow();
    return 1;
  }
  setFrameRateCap(60);
  std::vector<uint8_t> wav;
  makeBeep(wav);
  KitSample* beep = createKitSample();
  loadSampleFromMemory(beep, wav.data(), wav.size(), 100, false, 1);
  std::printf("open\n");
  std::fflush(stdout);

  KitImage* handle = createKitImage();
  bool spaceBefore = false;
  unsigned frames = 0;
  uint32_t firstReturn = 0, lastReturn = 0;
  while (!quitRequested()) {
    bool space = kitKeyDown(0x20);
    if (space && !spaceBefore) {
      std::printf("space held\n");
      std::fflush(stdout);
      playSample(beep);
    }
    spaceBefore = space;
    // A frame that shows something: a square that is light while SPACE is held.
    setViewTransform(0, 0, 0, 1, true);
    float shade = space ? 1.0f : 0.3f;
    fillRect(350, 250, 450, 350, shade, shade, shade, 1);
    presentFrame(true, true);
    lastReturn = kitMilliseconds();
    if (frames == 0) firstReturn = lastReturn;
    ++frames;
    kitSleep(1);
  }
  std::printf("frames %u in %u\n", frames > 0 ? frames - 1 : 0,
              (unsigned)(lastReturn - firstReturn));
  std::fflush(stdout);
  destroyKitImage(handle);
  destroyKitSample(beep);
  closeGameWindow();
  return 0;
}
