// Picture objects: creating, destroying and tinting them. Loading lives with the PNG decoder,
// drawing with the rasterizer.
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/raster_place.h"

namespace {
// The decoded bytes of every picture loaded and not yet emptied or destroyed.
size_t picturesHeld = 0;
}  // namespace

KitImage* createKitImage() {
  return new KitImage();
}

void destroyKitImage(KitImage* image) {
  if (image == nullptr) return;
  picturePixelsChange(image);
  releasePictureBytes(image);
  delete image;
}

void picturePixelsChange(KitImage* image) {
  static uint64_t lastSerial = 0;
  rasterDrawNotedNow();
  image->pixelsSerial = ++lastSerial;
}

void holdPictureBytes(KitImage* image) {
  releasePictureBytes(image);
  image->budgeted = image->rgba.size();
  picturesHeld += image->budgeted;
}

void releasePictureBytes(KitImage* image) {
  picturesHeld -= image->budgeted;
  image->budgeted = 0;
}

size_t pictureBytesHeld() {
  return picturesHeld;
}

uint64_t pictureBytes(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return uint64_t(width) * uint64_t(height) * 4;
}

static float clampUnit(float v) {
  if (!(v > 0.0f)) return 0.0f;  // also takes NaN to 0
  if (v > 1.0f) return 1.0f;
  return v;
}

void setImageTint(KitImage* image, float r, float g, float b, float a) {
  if (image == nullptr) return;
  KitTint& tint = image->tint;
  if (r == 1.0f && g == 1.0f && b == 1.0f && a == 1.0f) {
    tint = KitTint();
    return;
  }
  tint.on = true;
  tint.r = clampUnit(r);
  tint.g = clampUnit(g);
  tint.b = clampUnit(b);
  tint.a = clampUnit(a);
}
