// Pictures decoded ahead of their first load. The data check at start-up must decode every picture
// to know the game can run; keeping what it decoded for the game's own first load of each saves
// decoding them all twice, which was the larger part of a short headless run.
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"

namespace {

struct KeptPicture {
  std::string path;
  KitImage image;  // its bytes counted as held, like any loaded picture's
};

std::vector<KeptPicture> kept;

}  // namespace

bool decodePictureAhead(const std::string& path) {
  for (const KeptPicture& picture : kept) {
    if (picture.path == path) return true;
  }
  KeptPicture picture{path, KitImage()};
  if (!loadImage(&picture.image, path, true, true)) return false;
  kept.push_back(std::move(picture));
  return true;
}

void dropPicturesDecodedAhead() {
  for (KeptPicture& picture : kept) releasePictureBytes(&picture.image);
  kept.clear();
  kept.shrink_to_fit();
}

bool takePictureDecodedAhead(const std::string& path, KitImage* image) {
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].path != path) continue;
    KitImage& picture = kept[i].image;
    releasePictureBytes(&picture);
    image->width = picture.width;
    image->height = picture.height;
    image->rgba.swap(picture.rgba);
    kept.erase(kept.begin() + long(i));
    return true;
  }
  return false;
}
