// The kept tile grid: every frame drawn through it equals the grid drawn afresh, through cell
// changes, views at whole and part zooms, a map of another size and reloaded pictures, with things
// drawn over it between frames; and the comparison that the whole-program check relies on finds a
// wrong kept pixel, which stays until the view changes. The pictures are patterned, the pickups
// partly see-through, so that a cell redrawn a pixel off or blended twice shows.
#include "game/tile_layer.h"

#include "game/scene.h"
#include "game_fixture.h"
#include "media/images.h"

namespace {

class TileLayerTest : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    for (int i = 0; i < TileImageCount; ++i) writePattern(tileFileName(i), i, false);
    for (int i = 0; i < ActorImageCount; ++i) writePattern(actorFileName(i), 20 + i, true);
    loadTileImages();
    loadActorImages();
    forgetTileLayer();
  }
  void TearDown() override {
    freeTileImages();
    freeActorImages();
    GameTest::TearDown();
  }

  // A 16 x 16 picture whose every pixel differs from its neighbours; with see-through, a ring of
  // alpha 0 and a middle at half.
  void writePattern(const char* name, int seed, bool seeThrough) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        uint8_t* p = &rgba[size_t(y * 16 + x) * 4];
        p[0] = uint8_t(seed * 11 + x * 15);
        p[1] = uint8_t(seed * 7 + y * 15);
        p[2] = uint8_t((x * y + seed) * 3);
        const bool ring = x == 0 || y == 0 || x == 15 || y == 15;
        p[3] = !seeThrough ? 255 : (ring ? 0 : (x > 4 && x < 11 ? 128 : 255));
      }
    }
    ASSERT_TRUE(writePng((folder / "graphics" / name).string(), 16, 16, rgba.data()));
  }

  struct View {
    float x, y, zoom;
  };
  static View view;

  static void drawAfresh() {
    setViewTransform(view.x, view.y, 0.0f, view.zoom, true);
    drawGrid(0.0f, 0.0f);
  }

  // Draws the grid through the kept layer and says where it differs from the grid drawn afresh
  // ("" when nowhere).
  static std::string keptAgainstFresh() {
    drawTileLayer(view.x, view.y, view.zoom);
    const int at = compareRedrawnFrame(drawAfresh);
    if (at < 0) return "";
    return "differs at (" + std::to_string(at % ScreenWidth) + ", " +
           std::to_string(at / ScreenWidth) + ")";
  }

  // Something moving drawn over the grid, as the miner and the debris are, at a place of its own
  // each frame: the next frame must take it away again.
  static void drawOver(int frame) {
    setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
    const float x = float((frame * 97) % 760), y = float((frame * 61) % 560);
    fillRect(x, y, x + 37.0f, y + 23.0f, 1.0f, 0.2f, 0.1f, 0.6f);
    drawActor(ActorMiner, x + 3.0f, y + 5.0f);
  }
};

TileLayerTest::View TileLayerTest::view = {0.0f, 0.0f, 1.0f};

TEST_F(TileLayerTest, EveryFrameEqualsTheGridDrawnAfresh) {
  setMap(std::vector<std::string>(37, std::string(50, '.')), 3, 3);
  // Cells along the edges and side by side, so that part-zoom rounding between neighbours shows.
  const int changes[][3] = {{10, 10, Barrel},    {11, 10, Gold},      {10, 11, TimesTwo},
                            {0, 0, Wall},        {49, 36, TimesFour}, {49, 0, Keg},
                            {10, 10, FloorBoom}, {11, 10, Floor},     {25, 18, 200},
                            {24, 18, Wall2},     {26, 18, Gold},      {25, 18, Floor3}};
  // The run's fitted zoom, whole zooms, the editor's zooms with a pan of part pixels, a zoom out.
  const View views[] = {{0.0f, 0.0f, 1.25f},  {0.0f, 0.0f, 1.0f}, {12.0f, -7.0f, 1.0f},
                        {13.3f, -7.6f, 4.0f}, {0.3f, 0.0f, 1.5f}, {-40.0f, 21.5f, 2.75f},
                        {0.0f, 0.0f, 0.8f}};
  int frame = 0;
  for (const View& v : views) {
    view = v;
    SCOPED_TRACE("view (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ") zoom " +
                 std::to_string(v.zoom));
    ASSERT_EQ(keptAgainstFresh(), "");
    for (const auto& change : changes) {
      cellAt(change[0], change[1]) = uint8_t(change[2]);
      drawOver(frame++);
      ASSERT_EQ(keptAgainstFresh(), "")
          << "after cell (" << change[0] << ", " << change[1] << ") became " << change[2];
      // A frame with nothing changed shows the same again.
      drawOver(frame++);
      ASSERT_EQ(keptAgainstFresh(), "");
    }
  }
}

TEST_F(TileLayerTest, AnotherMapOrReloadedPicturesDrawTheGridAgain) {
  view = {0.0f, 0.0f, 1.25f};
  setMap(std::vector<std::string>(37, std::string(50, '#')), 3, 3);
  ASSERT_EQ(keptAgainstFresh(), "");
  // Another map of the same size: every cell changed at once.
  setMap(std::vector<std::string>(37, std::string(50, 'B')), 3, 3);
  ASSERT_EQ(keptAgainstFresh(), "");
  // A smaller map: black beyond it.
  setMap(std::vector<std::string>(20, std::string(30, 'G')), 3, 3);
  ASSERT_EQ(keptAgainstFresh(), "");
  // The same codes, other pictures.
  freeTileImages();
  freeActorImages();
  for (int i = 0; i < ActorImageCount; ++i) writePattern(actorFileName(i), 90 + i, true);
  loadTileImages();
  loadActorImages();
  ASSERT_EQ(keptAgainstFresh(), "");
}

TEST_F(TileLayerTest, TheComparisonFindsAWrongKeptPixel) {
  view = {0.0f, 0.0f, 1.25f};
  setMap(std::vector<std::string>(37, std::string(50, '.')), 3, 3);
  ASSERT_EQ(keptAgainstFresh(), "");
  // One pixel of the kept grid spoiled: shown again, it is the first difference.
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
  fillRect(321.0f, 123.0f, 322.0f, 124.0f, 1.0f, 0.0f, 1.0f, 1.0f);
  keepFrameAreaInLayer(321, 123, 322, 124);
  EXPECT_EQ(keptAgainstFresh(), "differs at (321, 123)");
  // A cell changed elsewhere is redrawn alone: the spoiled pixel stays, so the grid was not
  // drawn whole again.
  cellAt(40, 30) = Gold;
  EXPECT_EQ(keptAgainstFresh(), "differs at (321, 123)");
  // A new view draws it whole.
  view.zoom = 1.0f;
  EXPECT_EQ(keptAgainstFresh(), "");
}

}  // namespace
