// Shared by the media tests: a throw-away data folder that the game's loaders read through
// resolveDataPath, pictures written into it, and reading the framebuffer back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "kit/headless.h"
#include "kit/kit.h"

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Rgba& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

constexpr Rgba Black{0, 0, 0, 255};
constexpr Rgba White{255, 255, 255, 255};

inline Rgba pixel(int X, int Y) {
  const uint8_t* p = kitFramebuffer() + (size_t(Y) * ScreenWidth + X) * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline void fillScreen(Rgba c) {
  for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) std::memcpy(kitFramebuffer() + i * 4, &c, 4);
}

// The framebuffer pixels that differ from the background.
inline int pixelsDifferentFrom(Rgba background) {
  int n = 0;
  for (int Y = 0; Y < ScreenHeight; ++Y)
    for (int X = 0; X < ScreenWidth; ++X) n += pixel(X, Y) != background;
  return n;
}

// A fresh data folder (with graphics/ and sound/) set as the program folder for one test.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    kitUseHeadless();
    headlessReset();
    folder = makeScratchFolder("bw_media");
    std::filesystem::create_directories(folder / "graphics");
    std::filesystem::create_directories(folder / "sound");
    setProgramFolder(folder.string());
    setViewTransform(0, 0, 0, 1, true);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string path(const std::string& relative) const { return (folder / relative).string(); }

  // Writes graphics/NAME as a w x h PNG with the given pixels.
  void writePicture(const std::string& name, int w, int h, std::function<Rgba(int, int)> colour) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba c = colour(x, y);
        std::memcpy(&rgba[(size_t(y) * w + x) * 4], &c, 4);
      }
    ASSERT_TRUE(writePng(path("graphics/" + name), w, h, rgba.data()));
  }

  std::filesystem::path folder;
};
