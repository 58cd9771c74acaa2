// A picture from anywhere: decoded from memory, then drawn the ways the game draws its pictures,
// as a tile at the zooms of our levels and of the editor, and as an actor at every size the game
// gives one: plain, double, forty times, and tenths from 0 to 30; also whole, tinted and flipped.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_world.h"
#include "game/run.h"
#include "kit/kit.h"
#include "kit/safe_file.h"
#include "level/tilemap.h"
#include "media/images.h"

namespace {

// The zooms a run shows our levels at (taken from the build's maps when there are any), and some
// of the editor's.
const std::vector<float>& sceneZooms() {
  static std::vector<float> zooms;
  if (!zooms.empty()) return zooms;
  const std::string data = fuzzDataFolder();
  for (int slot = 0; slot < 20 && !data.empty(); ++slot) {
    std::string bytes;
    if (!readWholeFile(data + "/maps/map" + std::to_string(slot) + ".map", bytes)) continue;
    if (loadMapFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
      zooms.push_back(fitZoom());
    }
  }
  freeMap();
  // The editor's zoom runs from 1 in steps of 0.05 to one step past 4.
  for (float zoom : {1.0f, 1.05f, 2.5f, 4.0f, 4.05f}) zooms.push_back(zoom);
  return zooms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFolder();
  fuzzOpenHeadlessWindow();
  const std::vector<float>& zooms = sceneZooms();
  KitImage* image = createKitImage();
  const bool loaded = loadImageFromMemory(image, data, size);
  if (loaded) {
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    FUZZ_CHECK(image->rgba.size() == size_t(image->width) * size_t(image->height) * 4);
  } else {
    FUZZ_CHECK(image->width == 0 && image->height == 0 && image->rgba.empty());
  }

  // Whole, opaque and blended, flipped, tinted, and faded.
  const float w = float(image->width), h = float(image->height);
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, true);
  drawImageRect(image, 0.0f, 0.0f, w, h, -3, 5, false, false);
  drawImageRect(image, 0.0f, 0.0f, w, h, 790, 590, true, true);
  setImageTint(image, 0.2f, 0.9f, 0.5f, 0.7f);
  drawImageRectBlended(image, 0.0f, 0.0f, w, h, 100, -7, true, false);
  setImageTint(image, 1.0f, 1.0f, 1.0f, 1.0f);
  drawImageRectEx(image, 0.0f, 0.0f, w, h, 400, 300, 0.5f, 1.5f, 0.5f, false, true);
  fillRect(-10.0f, 580.0f, 810.0f, 610.0f, 0.5f, 0.5f, 0.5f, 0.7f);

  // As a tile and as an actor, through the game's own drawing.
  KitImage* oldTile = tileImages.images[Barrel];
  KitImage* oldActor = actorImages.images[0];
  tileImages.images[Barrel] = image;
  actorImages.images[0] = image;
  for (float zoom : zooms) {
    setViewTransform(0.0f, 0.0f, 0.0f, zoom, false);
    drawTile(Barrel, 0.0f, 0.0f);
    drawTile(Barrel, 784.0f, 576.0f);
    drawActor(0, 392.0f, 297.0f);
  }
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, true);
  drawActorDouble(0, 392.0f, 292.0f);
  drawActorHuge(0, 392.0f, 292.0f);
  for (uint8_t tenths = 0; tenths <= 30; ++tenths) {
    drawActorScaledTranslucent(0, 392.0f, 292.0f, tenths);
  }
  tileImages.images[Barrel] = oldTile;
  actorImages.images[0] = oldActor;
  destroyKitImage(image);
  return 0;
}
