#include "shell/medals.h"

#include "kit/kit.h"
#include "level/highscores.h"
#include "media/images.h"

// Gold a little under the median score of a person following the level's plan (the route tool's
// person, reacting 10 frames late), silver a clear step below: about two thirds of gold.
const MedalThresholds medalThresholds[MedalLevels] = {
    {700, 1000},        // Trial Run
    {400000, 640000},   // Multiplicity
    {7000, 10000},      // The Explododome
    {7000, 10400},      // Greed Kills
    {3900, 5840},       // Maze Mines
    {800000, 1190000},  // Patently Absurd
    {10700, 16000},     // Plan And Hide
    {5000, 7600},       // Timing Is All
    {6000, 9000},       // Burst Your Bubble
    {17000, 25200},     // Gotta Catch 'Em All
};

namespace {

// Slots 0 to 9 are the menu's levels, 10 to 19 the custom ones.
constexpr int KnownSlots = 20;
uint32_t bestScores[KnownSlots] = {};

enum MedalPicture { PictureBronze, PictureSilver, PictureGold, PictureWon, PictureCount };
const char* const pictureFiles[PictureCount] = {"graphics\\medal_bronze.png",
                                                "graphics\\medal_silver.png",
                                                "graphics\\medal_gold.png", "graphics\\won.png"};
KitImage* pictures[PictureCount] = {};

uint32_t bestScoreOf(int slot) {
  return slot >= 0 && slot < KnownSlots ? bestScores[slot] : 0;
}

// A picture at twice its size, its 32 x 32 square ending 6 pixels inside the box's right edge.
void drawMark(MedalPicture which, float right, float top) {
  if (pictures[which] == nullptr) return;
  const float size = float(SpriteSize);
  drawImageRectEx(pictures[which], 0, 0, size, size, wholePixel(right - 6 - size * 1.5f),
                  wholePixel(top + 22), 0.0f, 2.0f, 1.0f, false, false);
}

}  // namespace

Medal medalFor(int slot, uint32_t bestScore) {
  if (bestScore == 0) return Medal::None;
  if (slot < 0 || slot >= MedalLevels) return Medal::Bronze;
  if (bestScore >= medalThresholds[slot].gold) return Medal::Gold;
  if (bestScore >= medalThresholds[slot].silver) return Medal::Silver;
  return Medal::Bronze;
}

void loadMedalImages() {
  for (int i = 0; i < PictureCount; ++i) {
    pictures[i] = createKitImage();
    loadImage(pictures[i], resolveDataPath(pictureFiles[i]), true, true);
  }
}

void freeMedalImages() {
  for (KitImage*& picture : pictures) {
    destroyKitImage(picture);
    picture = nullptr;
  }
}

void refreshBestScores() {
  for (int slot = 0; slot < KnownSlots; ++slot) bestScores[slot] = readBestScore(uint8_t(slot));
}

void drawLevelMedal(int slot, float right, float top) {
  switch (medalFor(slot, bestScoreOf(slot))) {
    case Medal::Gold:
      drawMark(PictureGold, right, top);
      break;
    case Medal::Silver:
      drawMark(PictureSilver, right, top);
      break;
    case Medal::Bronze:
      drawMark(PictureBronze, right, top);
      break;
    case Medal::None:
      break;
  }
}

void drawWonMark(int slot, float right, float top) {
  if (bestScoreOf(slot) > 0) drawMark(PictureWon, right, top);
}
