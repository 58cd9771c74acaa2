// Picture objects: creating, destroying and tinting them. Loading lives with the PNG decoder,
// drawing with the rasterizer.
#include "kit/kit.h"

KitImage* createKitImage() {
  return new KitImage();
}

void destroyKitImage(KitImage* image) {
  delete image;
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
