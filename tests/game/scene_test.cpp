// The run's frame: the grid with its pickups, the zoom about the screen centre, the miner hidden
// once he has exploded, and the status bar drawn unscaled on top. The pictures are solid squares
// in colours of their own, written into the temporary program folder.
#include "game/scene.h"
#include "game_fixture.h"
#include "media/images.h"
#include "media/text.h"

namespace {

struct Colour {
  uint8_t r, g, b;
  bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Colour& c) {
  return out << "(" << (int)c.r << ", " << (int)c.g << ", " << (int)c.b << ")";
}

const Colour FloorColour = {40, 40, 40};
const Colour BarrelColour = {200, 100, 0};
const Colour GoldColour = {250, 240, 0};
const Colour MinerColour = {0, 0, 250};
const Colour DigitColour = {255, 255, 255};

class SceneTest : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    // Each of the other pictures gets a colour of its own, so no two are mistaken.
    for (int i = 0; i < TileImageCount; ++i) {
      writeSolid(tileFileName(i), {(uint8_t)(10 + i), 90, 90});
    }
    for (int i = 0; i < ActorImageCount; ++i) {
      writeSolid(actorFileName(i), {90, (uint8_t)(10 + i), 90});
    }
    writeSolid("floor.png", FloorColour);
    writeSolid("barrel.png", BarrelColour);
    writeSolid("gold.png", GoldColour);
    writeSolid("guy_r1.png", MinerColour);
    for (int i = 0; i <= 12; ++i) writeSolid("num" + std::to_string(i) + ".png", DigitColour);
    loadTileImages();
    loadActorImages();
    loadFontAndDigits();
  }
  void TearDown() override {
    freeTileImages();
    freeActorImages();
    freeFontAndDigits();
    GameTest::TearDown();
  }

  void writeSolid(const std::string& name, Colour c) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = c.r;
      rgba[i + 1] = c.g;
      rgba[i + 2] = c.b;
      rgba[i + 3] = 255;
    }
    ASSERT_TRUE(writePng((folder / "graphics" / name).string(), 16, 16, rgba.data()));
  }

  static Colour pixel(int x, int y) {
    const uint8_t* p = kitFramebuffer() + ((size_t)y * ScreenWidth + x) * 4;
    return {p[0], p[1], p[2]};
  }
};

TEST_F(SceneTest, TheGridDrawsPickupsOverFloorAndAnUnknownCodeAsFloor) {
  setMap({"..G.B.2"}, 0, 0);
  cellAt(1, 0) = 200;
  cellAt(3, 0) = 12;
  setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, true);
  drawGrid(0.0f, 0.0f);
  EXPECT_EQ(pixel(8, 8), FloorColour);
  EXPECT_EQ(pixel(24, 8), FloorColour);
  EXPECT_EQ(pixel(40, 8), GoldColour);
  EXPECT_EQ(pixel(56, 8), FloorColour);
  EXPECT_EQ(pixel(72, 8), BarrelColour);
  EXPECT_EQ(pixel(104, 8), (Colour{90, 10 + 11, 90}));  // x2.png over the floor
  EXPECT_EQ(pixel(8, 20), (Colour{0, 0, 0}));           // below the one-row grid
}

TEST_F(SceneTest, TheSceneZoomsAboutTheCentreAndTheBarDoesNot) {
  // At zoom 2 world point (200, 150) lands on the screen's top-left corner. The barrel cell
  // (12, 9) covers world 192..208 x 144..160; the miner's sprite stands at (200, 150).
  setOpenMap(50, 37);
  cellAt(12, 9) = Barrel;
  levelRun.zoom = 2.0f;
  levelRun.playerX = 208.0f;
  levelRun.playerY = 166.0f;
  levelRun.score = 7;
  drawRunFrame();
  EXPECT_EQ(pixel(1, 1), MinerColour);
  EXPECT_EQ(pixel(33, 1), FloorColour);
  // Exploded: not drawn, the barrel shows through.
  levelRun.playerExploded = true;
  drawRunFrame();
  EXPECT_EQ(pixel(1, 1), BarrelColour);
  EXPECT_EQ(pixel(17, 1), FloorColour);
  // The bar, unscaled: grey at 70 % over the bottom 12 rows, the score's units digit at x 784.
  Colour bar = pixel(500, 595);
  int expected = (int)(0.5f * 0.7f * 255.0f + 0.3f * FloorColour.r);
  EXPECT_NEAR(bar.r, expected, 2);
  EXPECT_EQ(pixel(500, 587), FloorColour);
  EXPECT_EQ(pixel(790, 586), DigitColour);
  EXPECT_EQ(pixel(700, 586), FloorColour);  // six digits, the first at x 704
}

TEST_F(SceneTest, TheBarCountsTheFuseDownInWholeSecondsThenShowsTheGoal) {
  // Each digit picture in a colour of its own, so that the pixels tell which one stands where.
  auto digitColour = [](int i) { return Colour{(uint8_t)(20 + 15 * i), 0, 200}; };
  freeFontAndDigits();
  for (int i = 0; i <= 12; ++i) writeSolid("num" + std::to_string(i) + ".png", digitColour(i));
  loadFontAndDigits();

  const struct {
    uint16_t fuseCountdown;
    uint8_t goal;
    int pictures[4];  // at x 96, 112, 128 and 144; -1: nothing drawn there
  } cases[] = {
      {480, 50, {10, 0, 8, -1}},  // 8 s to go: the spark, then 08
      {421, 50, {10, 0, 8, -1}},  // 7.02 s rounds up
      {61, 50, {10, 0, 2, -1}},  {60, 50, {10, 0, 1, -1}},
      {1, 50, {10, 0, 1, -1}},  // the last frame before it lights
      {0, 75, {0, 7, 5, 11}},   // lit: the goal, 075%
      {0, 100, {1, 0, 0, 11}},
  };
  for (const auto& c : cases) {
    setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, true);
    drawFuseOrGoal(c.fuseCountdown, c.goal);
    for (int k = 0; k < 4; ++k) {
      const Colour want = c.pictures[k] < 0 ? Colour{0, 0, 0} : digitColour(c.pictures[k]);
      EXPECT_EQ(pixel(96 + 16 * k + 8, 592), want) << "fuse " << c.fuseCountdown << " place " << k;
    }
    // Nothing strays onto the destroyed share or the multiplier.
    EXPECT_EQ(pixel(70, 592), (Colour{0, 0, 0}));
    EXPECT_EQ(pixel(362, 592), (Colour{0, 0, 0}));
  }
}

// Trial Run's hint follows the run's moment: the keg carried with the fuse unlit, then lit, then
// the keg down; none once the miner has exploded.
TEST(TrialRunHint, SaysWhatMattersAtEachMoment) {
  const struct {
    bool carrying;
    uint16_t fuse;
    bool exploded;
    const char* hint;
  } cases[] = {
      {true, 480, false, "Carry the keg: your trail is the fuse"},
      {true, 1, false, "Carry the keg: your trail is the fuse"},
      {true, 0, false, "The fire follows your trail!"},
      {false, 0, false, "Get clear - debris kills"},
      {false, 200, false, "Get clear - debris kills"},
      {true, 0, true, nullptr},
      {false, 0, true, nullptr},
  };
  for (const auto& c : cases) {
    levelRun = LevelRun();
    levelRun.carryingKeg = c.carrying;
    levelRun.fuseCountdown = c.fuse;
    levelRun.playerExploded = c.exploded;
    const char* hint = trialRunHint();
    if (c.hint == nullptr) {
      EXPECT_EQ(hint, nullptr);
    } else {
      ASSERT_NE(hint, nullptr);
      EXPECT_STREQ(hint, c.hint);
    }
  }
  levelRun = LevelRun();
}

}  // namespace
