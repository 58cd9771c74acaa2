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

// How far a file is looked at: its header (a picture's size) or all of it (a picture decoded), and
// for the game's start, all of it with each picture kept as decoded for its first load.
enum class Look { Header, Whole, WholeKept };

// A picture must have a readable header, or decode; any other file must open and hold a byte.
bool readable(const std::string& relative, Look look) {
  const std::string path = resolveDataPath(relative.c_str());
  if (isPicture(relative)) {
    if (look == Look::Header) {
      int width = 0, height = 0;
      return readPngSize(path, width, height);
    }
    if (look == Look::WholeKept) return decodePictureAhead(path);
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

std::vector<std::string> failingFiles(Look look) {
  std::vector<std::string> bad;
  for (const std::string& file : requiredDataFiles()) {
    bool known = false;
    for (const std::string& b : bad) known = known || b == file;
    if (!known && !readable(file, look)) bad.push_back(file);
  }
  return bad;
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
  std::vector<std::string> bad = failingFiles(Look::Header);
  return bad.empty() ? failingFiles(Look::Whole) : bad;
}

PictureBudgetCheck checkPictureBudget() {
  PictureBudgetCheck check;
  const std::vector<std::string> files = requiredDataFiles();
  std::vector<uint64_t> share(files.size(), 0);  // by the first row naming the file
  for (size_t i = 0; i < files.size(); ++i) {
    if (!isPicture(files[i])) continue;
    int width = 0, height = 0;
    if (!readPngSize(resolveDataPath(files[i].c_str()), width, height)) continue;
    const uint64_t bytes = pictureBytes(width, height);
    check.totalBytes += bytes;
    // A file named in several rows is loaded once for each, so it counts once for each.
    size_t first = 0;
    while (files[first] != files[i]) ++first;
    share[first] += bytes;
    if (share[first] > check.largestBytes) {
      check.largestBytes = share[first];
      check.largest = files[first];
    }
  }
  check.fits = check.totalBytes <= PictureMemoryBudget;
  return check;
}

namespace {

// Says why the game cannot start, with the folder it looked in and what to do.
void refuseData(std::string text) {
  const std::string folder = programFolder().empty() ? "/" : programFolder();
  text += "; the game looked for its data in " + folder + ". Reinstall the game or copy its " +
          "graphics, sound and maps folders beside it.";
  tellPlayer("Blastwick cannot start", text);
}

}  // namespace

bool checkGameData() {
  // Headers first: a set of pictures too large for memory is refused before one of them is
  // decoded, and the sizes the budget adds up come from files known to be there.
  std::vector<std::string> bad = failingFiles(Look::Header);
  if (bad.empty()) {
    const PictureBudgetCheck budget = checkPictureBudget();
    if (!budget.fits) {
      // The largest share is named: that is the file to replace, not whichever one came last.
      refuseData("the pictures need " + std::to_string((budget.totalBytes + (1 << 20) - 1) >> 20) +
                 " MB of memory, more than the " + std::to_string(PictureMemoryBudget >> 20) +
                 " MB allowed; the largest is the data file " + shownPath(budget.largest));
      return false;
    }
    bad = failingFiles(Look::WholeKept);
  }
  if (bad.empty()) return true;
  dropPicturesDecodedAhead();
  std::string text = "the data file " + shownPath(bad[0]) + " is missing or cannot be read";
  if (bad.size() > 1) text += " (and " + std::to_string(bad.size() - 1) + " more)";
  refuseData(text);
  return false;
}
