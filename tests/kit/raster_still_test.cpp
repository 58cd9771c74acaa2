// Still frames: a frame drawn by the same calls as the last is shown from its kept picture, and
// any change to what the calls draw from draws it again, so the picture is always what drawing
// it afresh gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "kit/kit.h"

namespace {

using Frame = std::vector<uint8_t>;

Frame framebuffer() {
  const uint8_t* p = kitFramebuffer();
  return Frame(p, p + size_t(ScreenWidth) * ScreenHeight * 4);
}

// A PNG of w x h pixels whose colours follow `seed`, so two seeds give two pictures.
std::string writePicture(const char* name, int seed, int w = 24, int h = 20) {
  static const ScratchFolder folder("bw_still");
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int i = 0; i < w * h; ++i) {
    rgba[4 * i] = uint8_t(seed * 40 + i);
    rgba[4 * i + 1] = uint8_t(seed * 90 + 3 * i);
    rgba[4 * i + 2] = uint8_t(200 - i);
    rgba[4 * i + 3] = uint8_t(i % 3 == 0 ? 0 : 128 + i % 128);  // see-through and part
  }
  const std::string path = (folder.path / name).string();
  EXPECT_TRUE(writePng(path, w, h, rgba.data()));
  return path;
}

// Everything the scene's drawing reads.
struct Scene {
  float viewX = 0.0f, viewZoom = 1.0f;
  float fill[4] = {0.2f, 0.4f, 0.6f, 0.5f};
  float fillRight = 300.0f;
  float tint[4] = {1.0f, 0.5f, 0.25f, 0.75f};
  float sourceX = 0.0f;
  int blendedX = 40, opaqueY = 200;
  float zoom = 3.0f, opacity = 0.5f;
  bool flipX = false;
  bool startsClear = true;
  KitImage* picture = nullptr;
  KitImage* tiles = nullptr;
};
Scene scene;

void drawScene() {
  setViewTransform(scene.viewX, 0.0f, 0.0f, scene.viewZoom, scene.startsClear);
  fillRect(10.0f, 10.0f, scene.fillRight, 120.0f, scene.fill[0], scene.fill[1], scene.fill[2],
           scene.fill[3]);
  setImageTint(scene.picture, scene.tint[0], scene.tint[1], scene.tint[2], scene.tint[3]);
  drawImageRectBlended(scene.picture, scene.sourceX, 0.0f, scene.sourceX + 16.0f, 16.0f,
                       scene.blendedX, 30, scene.flipX, false);
  setImageTint(scene.picture, 1.0f, 1.0f, 1.0f, 1.0f);
  drawImageRectEx(scene.picture, 0.0f, 0.0f, 24.0f, 20.0f, 400, 300, 0.0f, scene.zoom,
                  scene.opacity, false, false);
  drawImageRect(scene.tiles, 0.0f, 0.0f, 24.0f, 20.0f, 100, scene.opaqueY, false, false);
}

class StillFrame : public ::testing::Test {
 protected:
  void SetUp() override { resetScene(); }
  void TearDown() override {
    destroyKitImage(scene.picture);
    destroyKitImage(scene.tiles);
    scene = Scene();
    setViewTransform(0, 0, 0, 1, true);
  }

  // The scene as it starts, its pictures loaded afresh.
  static void resetScene() {
    destroyKitImage(scene.picture);
    destroyKitImage(scene.tiles);
    scene = Scene();
    scene.picture = createKitImage();
    scene.tiles = createKitImage();
    ASSERT_TRUE(loadImage(scene.picture, writePicture("picture.png", 1), true, true));
    ASSERT_TRUE(loadImage(scene.tiles, writePicture("tiles.png", 2), true, false));
  }

  // The scene drawn call by call, outside any still frame.
  static Frame afresh() {
    drawScene();
    return framebuffer();
  }
};

TEST_F(StillFrame, TheSameCallsShowTheKeptPictureAndAnyChangeDrawsAgain) {
  const std::string other = writePicture("other.png", 3);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"view offset", [] { scene.viewX = 1.5f; }},
      {"view zoom", [] { scene.viewZoom = 1.25f; }},
      {"fill colour", [] { scene.fill[1] = 0.9f; }},
      {"fill opacity", [] { scene.fill[3] = 0.25f; }},
      {"fill corner", [] { scene.fillRight = 301.0f; }},
      {"tint", [] { scene.tint[2] = 1.0f; }},
      {"tint alpha", [] { scene.tint[3] = 0.5f; }},
      {"source block", [] { scene.sourceX = 4.0f; }},
      {"blended copy's place", [] { scene.blendedX = 41; }},
      {"opaque copy's place", [] { scene.opaqueY = 201; }},
      {"zoom", [] { scene.zoom = 2.5f; }},
      {"opacity", [] { scene.opacity = 0.75f; }},
      {"flip", [] { scene.flipX = true; }},
      {"pixels loaded again", [&] { ASSERT_TRUE(loadImage(scene.tiles, other, true, false)); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    resetScene();
    const Frame before = afresh();
    drawStillFrame(drawScene);
    setViewTransform(0, 0, 0, 1, true);  // something else drawn between the frames
    EXPECT_TRUE(drawStillFrame(drawScene));
    EXPECT_EQ(framebuffer(), before);
    change();
    EXPECT_FALSE(drawStillFrame(drawScene));
    const Frame changed = framebuffer();
    EXPECT_NE(changed, before) << "the change shows nothing, so it tests nothing";
    EXPECT_EQ(changed, afresh());
    EXPECT_TRUE(drawStillFrame(drawScene));
    EXPECT_EQ(framebuffer(), changed);
  }
}

TEST_F(StillFrame, AShownFrameLeavesTheViewAndTintsAsDrawingWould) {
  drawStillFrame(drawScene);
  setImageTint(scene.picture, 0.5f, 0.5f, 0.5f, 0.5f);
  setViewTransform(0, 0, 0, 1, false);
  ASSERT_TRUE(drawStillFrame(drawScene));
  // The scene ends with the tint off and its own view: a copy after it lands as after drawing.
  drawImageRectBlended(scene.picture, 0.0f, 0.0f, 16.0f, 16.0f, 600, 500, false, false);
  const Frame shown = framebuffer();
  drawScene();
  drawImageRectBlended(scene.picture, 0.0f, 0.0f, 16.0f, 16.0f, 600, 500, false, false);
  EXPECT_EQ(shown, framebuffer());
  EXPECT_FALSE(scene.picture->tint.on);
}

TEST_F(StillFrame, FramesThatCannotBeKeptAreDrawnOnceInOrder) {
  // Pixels written outside the kit, a frame drawn over what was there, and the framebuffer
  // written by hand in the middle of a frame: never kept, each call drawn exactly once.
  KitImage* made = createKitImage();
  made->width = 2;
  made->height = 2;
  made->rgba.assign(16, 255);
  static KitImage* madeImage;
  madeImage = made;
  const std::vector<std::pair<const char*, void (*)()>> frames = {
      {"a picture not loaded by the kit",
       [] {
         setViewTransform(0, 0, 0, 1, true);
         drawImageRect(madeImage, 0.0f, 0.0f, 2.0f, 2.0f, 5, 5, false, false);
       }},
      {"no clear first",
       [] {
         setViewTransform(0, 0, 0, 1, false);
         fillRect(0.0f, 0.0f, 50.0f, 50.0f, 1.0f, 1.0f, 1.0f, 0.5f);
       }},
      {"the framebuffer by hand",
       [] {
         setViewTransform(0, 0, 0, 1, true);
         fillRect(0.0f, 0.0f, 50.0f, 50.0f, 1.0f, 0.0f, 0.0f, 1.0f);
         uint8_t* p = kitFramebuffer();
         p[1] = uint8_t(p[1] + 100);
         fillRect(0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f, 1.0f, 0.5f);
       }},
  };
  for (const auto& [name, draw] : frames) {
    SCOPED_TRACE(name);
    setViewTransform(0, 0, 0, 1, true);
    draw();
    draw();
    const Frame twice = framebuffer();
    setViewTransform(0, 0, 0, 1, true);
    EXPECT_FALSE(drawStillFrame(draw));
    EXPECT_FALSE(drawStillFrame(draw));
    EXPECT_EQ(framebuffer(), twice);
  }
  // The picture changed by hand shows its new pixels.
  setViewTransform(0, 0, 0, 1, true);
  drawStillFrame(frames[0].second);
  made->rgba[0] = 7;
  EXPECT_FALSE(drawStillFrame(frames[0].second));
  EXPECT_EQ(kitFramebuffer()[(5 * ScreenWidth + 5) * 4], 7);
  destroyKitImage(made);
}

}  // namespace
