// The tile and actor sprite sets. Every picture holds one 16 x 16 sprite in its top-left corner;
// a file named in several rows is loaded once per row, into objects of their own.
#include "media/images.h"

#include <string>

#include "kit/kit.h"

TileImages tileImages;
ActorImages actorImages;

namespace {

uint32_t setChanges = 0;

const char* const tileFiles[TileImageCount] = {
    "floor.png", "wall.png",   "barrel.png", "keg.png",    "floor.png", "floor.png",
    "floor.png", "floor2.png", "floor3.png", "floor4.png", "wall2.png", "floor_boom.png"};

const char* const actorFiles[ActorImageCount] = {
    "guy_r1.png",       "guy_r2.png",       "guy_l1.png",       "guy_l2.png", "guy_r1_nokeg.png",
    "guy_r2_nokeg.png", "guy_l1_nokeg.png", "guy_l2_nokeg.png", "barrel.png", "fire.png",
    "powder.png",       "x2.png",           "x4.png",           "gold.png"};

constexpr float Sprite = float(SpriteSize);

void loadSet(KitImage** images, const char* const* files, int count, bool keepAlpha) {
  ++setChanges;
  for (int i = 0; i < count; ++i) {
    images[i] = createKitImage();
    std::string relative = std::string("graphics\\") + files[i];
    loadImage(images[i], resolveDataPath(relative.c_str()), true, keepAlpha);
  }
}

void freeSet(KitImage** images, int count) {
  ++setChanges;
  for (int i = 0; i < count; ++i) {
    destroyKitImage(images[i]);
    images[i] = nullptr;
  }
}

// The actor picture of an index, or null for an index outside the set (or a freed set).
KitImage* actor(uint8_t index) {
  return index < ActorImageCount ? actorImages.images[index] : nullptr;
}

// The actor sprite scaled about the centre of its 16 x 16 box at (x, y) truncated.
void drawActorScaled(uint8_t index, float x, float y, float zoom, float opacity) {
  KitImage* image = actor(index);
  if (image == nullptr) return;
  drawImageRectEx(image, 0, 0, Sprite, Sprite, wholePixel(x), wholePixel(y), 0.0f, zoom, opacity,
                  false, false);
}

}  // namespace

uint32_t spriteSetChanges() {
  return setChanges;
}

int wholePixel(float v) {
  constexpr float Far = 1000000.0f;
  if (!(v > -Far)) return -int(Far);
  if (v > Far) return int(Far);
  return int(v);
}

const char* tileFileName(int index) {
  return index >= 0 && index < TileImageCount ? tileFiles[index] : nullptr;
}

const char* actorFileName(int index) {
  return index >= 0 && index < ActorImageCount ? actorFiles[index] : nullptr;
}

// Tiles are only ever copied opaquely, so their alpha is not kept.
void loadTileImages() {
  loadSet(tileImages.images, tileFiles, TileImageCount, false);
}

void freeTileImages() {
  freeSet(tileImages.images, TileImageCount);
}

void loadActorImages() {
  loadSet(actorImages.images, actorFiles, ActorImageCount, true);
}

void freeActorImages() {
  freeSet(actorImages.images, ActorImageCount);
}

void drawTile(uint8_t code, float x, float y) {
  if (code >= TileImageCount || tileImages.images[code] == nullptr) return;
  drawImageRect(tileImages.images[code], 0, 0, Sprite, Sprite, wholePixel(x), wholePixel(y), false,
                false);
}

void drawActor(uint8_t index, float x, float y) {
  KitImage* image = actor(index);
  if (image == nullptr) return;
  drawImageRectBlended(image, 0, 0, Sprite, Sprite, wholePixel(x), wholePixel(y), false, false);
}

void drawActorDouble(uint8_t index, float x, float y) {
  drawActorScaled(index, x, y, 2.0f, 1.0f);
}

void drawActorHuge(uint8_t index, float x, float y) {
  drawActorScaled(index, x, y, 40.0f, 1.0f);
}

void drawActorScaledTranslucent(uint8_t index, float x, float y, uint8_t tenths) {
  drawActorScaled(index, x, y, float(tenths) / 10.0f, 0.5f);
}
