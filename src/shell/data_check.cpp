#include "shell/data_check.h"

#include <cstdio>

#include "kit/files.h"
#include "kit/kit.h"
#include "media/images.h"
#include "media/text.h"

namespace {

bool isPicture(const std::string& relative) {
  return relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".png") == 0;
}

// A picture must decode; any other file must open and hold at least one byte.
bool readable(const std::string& relative) {
  const std::string path = resolveDataPath(relative.c_str());
  if (isPicture(relative)) {
    KitImage* image = createKitImage();
    const bool ok = loadImage(image, path, true, true);
    destroyKitImage(image);
    return ok;
  }
  std::FILE* file = openRegularFile(path);
  if (file == nullptr) return false;
  unsigned char byte;
  const bool ok = std::fread(&byte, 1, 1, file) == 1;
  std::fclose(file);
  return ok;
}

// "graphics\font.png" as the player's system writes it.
std::string shownPath(std::string relative) {
#ifndef _WIN32
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
#endif
  return relative;
}

}  // namespace

std::vector<std::string> requiredDataFiles() {
  std::vector<std::string> files = {"graphics\\title.png", "graphics\\font.png",
                                    "graphics\\font.dat"};
  for (int i = 0; i < DigitCount; ++i)
    files.push_back("graphics\\num" + std::to_string(i) + ".png");
  for (int i = 0; i < TileImageCount; ++i)
    files.push_back(std::string("graphics\\") + tileFileName(i));
  for (int i = 0; i < ActorImageCount; ++i) {
    files.push_back(std::string("graphics\\") + actorFileName(i));
  }
  return files;
}

std::vector<std::string> unreadableDataFiles() {
  std::vector<std::string> bad;
  for (const std::string& file : requiredDataFiles()) {
    bool known = false;
    for (const std::string& b : bad) known = known || b == file;
    if (!known && !readable(file)) bad.push_back(file);
  }
  return bad;
}

bool checkGameData() {
  const std::vector<std::string> bad = unreadableDataFiles();
  if (bad.empty()) return true;
  std::string text = "the data file " + shownPath(bad[0]) + " is missing or cannot be read";
  if (bad.size() > 1) text += " (and " + std::to_string(bad.size() - 1) + " more)";
  const std::string folder = programFolder().empty() ? "/" : programFolder();
  text += "; the game looked for its data in " + folder + ". Reinstall the game or copy its " +
          "graphics, sound and maps folders beside it.";
  tellPlayer("Blastwick cannot start", text);
  return false;
}
