// Makes the desktop icons from the game's own art: the miner with his keg, blown up by whole
// pixels (no smoothing, so he stays the crisp 16 x 16 figure of the game) and centred on a clear
// square of each hicolor size.
//
//   bw_icons MINER.png OUTPUT-FOLDER
//
// writes OUTPUT-FOLDER/hicolor/NxN/apps/blastwick.png for every size below.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/kit.h"

namespace {

const int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The picture scaled by the largest whole factor that fits size x size, centred, clear around.
std::vector<uint8_t> iconOf(const std::vector<uint8_t>& rgba, int width, int height, int size) {
  std::vector<uint8_t> icon((size_t)size * size * 4, 0);
  int factor = std::min(size / width, size / height);
  if (factor < 1) factor = 1;
  const int left = (size - width * factor) / 2;
  const int top = (size - height * factor) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sx = (x - left) / factor;
      const int sy = (y - top) / factor;
      if (x < left || y < top || sx >= width || sy >= height) continue;
      for (int c = 0; c < 4; ++c) {
        icon[((size_t)y * size + x) * 4 + c] = rgba[((size_t)sy * width + sx) * 4 + c];
      }
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bw_icons MINER.png OUTPUT-FOLDER\n");
    return 2;
  }
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  if (!readPng(arguments[1], width, height, rgba) || width <= 0 || height <= 0) {
    std::fprintf(stderr, "bw_icons: cannot read %s\n", arguments[1].c_str());
    return 1;
  }
  for (int size : IconSizes) {
    const std::string folder =
        arguments[2] + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(pathFromUtf8(folder), error);
    const std::vector<uint8_t> icon = iconOf(rgba, width, height, size);
    std::string reason;
    if (!writePng(folder + "/blastwick.png", size, size, icon.data(), &reason)) {
      std::fprintf(stderr, "bw_icons: cannot write %s/blastwick.png: %s\n", folder.c_str(),
                   reason.c_str());
      return 1;
    }
  }
  return 0;
}
