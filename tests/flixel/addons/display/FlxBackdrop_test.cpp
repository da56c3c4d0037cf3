/*
 * Checks how a backdrop repeats its graphic over a camera's view, by reading the quads it leaves
 * on the camera's draw stack, the blit graphic it bakes, or the pixels it writes. The fixture owns
 * a 1280 by 720 camera and a list of backdrops; a test adds to that list what it wants destroyed
 * at the end. Quads pile up on a camera until its stack is cleared, so tests that draw several
 * cases on one camera clear it before each. The blit tests set drawBlit first, and then look at
 * _blitGraphic and _prevDrawParams after a draw or a direct bake. The golden scenes need a GL
 * device.
 */
#include "flixel/addons/display/FlxBackdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "flixel/addons/AddonFixture.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/math/FlxRect.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Type.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace addontest {
namespace {

using flixel::FlxSprite;
using flixel::addons::display::BackdropBlitMode;
using flixel::addons::display::FlxBackdrop;
using flixel::util::FlxAxes;

// Holds the camera the backdrops draw to and keeps the backdrops alive until the test ends, so
// helper-made ones need no clean-up in the test itself.
class FlxBackdropTest : public AddonTest {
 protected:
  void SetUp() override {
    AddonTest::SetUp();
    camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  }
  // Runs before the base class tears down what the sprites rely on. Each backdrop still in `made`
  // is destroyed here, so a test that destroys one itself has to take it out of the list first.
  void TearDown() override {
    camera->clearDrawStack();
    for (auto& b : made) b->destroy();
    AddonTest::TearDown();
  }
  // The two halves of the graphic differ in colour, which shows where a tile starts. The backdrop
  // is also entered in `made`, so it outlives the caller's reference.
  Ref<FlxBackdrop> backdrop(int w, int h, FlxAxes axes = FlxAxes::XY, double spacingX = 0,
                            double spacingY = 0) {
    auto b = make<FlxBackdrop>(Dynamic(halves(w, h)), axes, spacingX, spacingY);
    // Positions with a fraction must reach the quads unrounded, or the distances between tiles
    // could not be compared with the exact step.
    b->pixelPerfectPosition = false;
    b->set_camera(camera.get());
    made.push_back(b);
    return b;
  }
  // Left edges of the drawn tiles along x (or y), in order, without repeats.
  std::vector<double> edges(int axis) const {
    // The translation of a quad's matrix is its top left corner only while the tile is neither
    // turned nor flipped, so this helper suits tests with an angle of 0 and positive scales.
    std::vector<double> out;
    for (const Quad& q : quadsOf(*camera)) out.push_back(axis == 0 ? q.m[4] : q.m[5]);
    std::sort(out.begin(), out.end());
    // A grid yields each x once per row and each y once per column. Values closer than 1e-6 count
    // as the same edge; unique only drops neighbours, hence the sort before it.
    out.erase(std::unique(out.begin(), out.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }),
              out.end());
    return out;
  }
  Ref<FlxCamera> camera;
  std::vector<Ref<FlxBackdrop>> made;
};

TEST(FlxBackdropMath, ModMinAndModMax) {
  struct Case {
    double value, step, limit, min, max;
  };
  // modMin gives the smallest value at or above the limit that whole steps from the start can
  // reach, modMax the largest at or below it. From -10 by steps of 4 with limit 0 these are 2 and
  // -2; a value that lands exactly on the limit, such as 5 or 0, is returned by both.
  const Case cases[] = {{10, 3, 5, 7, 4}, {5, 3, 5, 5, 5}, {-10, 4, 0, 2, -2}, {0.5, 0.25, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FlxBackdrop::modMin(c.value, c.step, c.limit), c.min) << c.value << " " << c.step;
    EXPECT_DOUBLE_EQ(FlxBackdrop::modMax(c.value, c.step, c.limit), c.max) << c.value << " " << c.step;
  }
}

TEST_F(FlxBackdropTest, TilesAlongXCoverTheView) {
  struct Case {
    double x, spacing;
    size_t tiles;
    double first;
  };
  // Touching an edge of the view counts as being in it. At x 0 the tiles start at -300, 0, 300,
  // 600, 900 and 1200, the first ending exactly at 0. At x 100 they run from -200 to 1000, as 1300
  // is past 1280. A spacing of 20 makes the step 320: the tile at -320 ends at -20 and is left
  // out, while the one at 1280 is kept.
  const Case cases[] = {{0, 0, 6, -300}, {100, 0, 5, -200}, {0, 20, 5, 0}};
  for (const Case& c : cases) {
    camera->clearDrawStack();
    auto b = backdrop(300, 50, FlxAxes::X, c.spacing);
    b->set_x(c.x);
    b->draw();
    const std::vector<double> xs = edges(0);
    ASSERT_EQ(xs.size(), c.tiles) << "x " << c.x << " spacing " << c.spacing;
    EXPECT_DOUBLE_EQ(xs.front(), c.first) << "x " << c.x << " spacing " << c.spacing;
    EXPECT_EQ(quadsOf(*camera).size(), c.tiles);  // one row: y is not repeated
  }
}

TEST_F(FlxBackdropTest, TilesAreOneStepApartAndCoverTheViewAtAnyPlacement) {
  // The fixed seed repeats the same placements on each run, so the round number in a failure
  // message is enough to find the case again.
  std::mt19937 rng(20261216);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  for (int round = 0; round < 150; ++round) {
    camera->clearDrawStack();
    camera->set_zoom(uniform(0.5, 3));
    camera->scroll->set(uniform(-3000, 3000), uniform(-3000, 3000));
    const int w = int(uniform(8, 200)), h = int(uniform(8, 200));
    // A spacing between -0.5 and 2 times the size keeps the step between half and three times the
    // tile: copies may overlap or leave gaps, but the step stays positive. Steps of zero or less
    // have a test of their own.
    auto b = backdrop(w, h, FlxAxes::XY, uniform(-0.5, 2) * w, uniform(-0.5, 2) * h);
    b->setPosition(uniform(-5000, 5000), uniform(-5000, 5000));
    b->scale->set(uniform(0.25, 3), uniform(0.25, 3));
    b->scrollFactor->set(uniform(0, 2), uniform(0, 2));
    b->draw();
    // The view's bounds depend on the zoom, so they are asked from the camera each round instead
    // of being taken as 1280 by 720.
    auto view = camera->getViewMarginRect();
    for (int axis : {0, 1}) {
      const double size = (axis == 0 ? w : h) * (axis == 0 ? b->scale->x : b->scale->y);
      // The spacing is scaled together with the tile: a width of 100 with spacing 20 at scale 2
      // gives tiles of 200 placed 240 apart.
      const double step =
          ((axis == 0 ? w + b->spacing->x : h + b->spacing->y)) * (axis == 0 ? b->scale->x : b->scale->y);
      const double lo = axis == 0 ? view->x : view->y;
      const double hi = lo + (axis == 0 ? view->width : view->height);
      const std::vector<double> at = edges(axis);
      // A view that falls wholly into the spacing between copies shows none.
      if (at.empty() && step > size && quadsOf(*camera).empty()) continue;
      ASSERT_FALSE(at.empty()) << "round " << round;
      // Batches keep 32-bit floats: a few units in the last place of the
      // largest coordinate.
      const double tolerance =
          1e-6 * std::max({64.0, std::abs(at.front()), std::abs(at.back()), std::abs(lo), std::abs(hi)});
      for (size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - at[i - 1], step, tolerance) << "round " << round;
      // The first tile reaches into the view, the one before it would not;
      // the last starts inside, the one after it would not. The run is
      // found on the culling bounds, which drop the fraction of the scroll,
      // so it may sit up to a pixel off.
      const double slack = 1 + tolerance;
      EXPECT_GE(at.front() + size, lo - slack) << "round " << round << " axis " << axis;
      EXPECT_LT(at.front() + size - step, lo + slack) << "round " << round << " axis " << axis;
      EXPECT_LE(at.back(), hi + slack) << "round " << round << " axis " << axis;
      EXPECT_GT(at.back() + step, hi - slack) << "round " << round << " axis " << axis;
    }
    // Hands the rectangle back to its pool; it must not be read after this.
    view->put();
  }
}

// With no axis to repeat, the backdrop must take the same path as an ordinary sprite, so both are
// given the same state and their quads are compared.
TEST_F(FlxBackdropTest, WithoutRepeatsItIsAPlainSprite) {
  // The ordinary sprite gets a camera of its own, so that the two draw stacks can be compared side
  // by side.
  auto plainCamera = make<FlxCamera>(0, 0, 1280, 720, 1);
  auto b = backdrop(40, 30, FlxAxes::NONE);
  auto plain = make<FlxSprite>(0, 0, Dynamic(halves(40, 30)));
  plain->pixelPerfectPosition = false;
  plain->set_camera(plainCamera.get());
  struct Placement {
    double x, y, scale, angle;
    bool visible;
  };
  // The third placement lies past the right edge and must be culled. The last has a scale of -1,
  // which is still drawn here, unlike on a backdrop that repeats.
  const Placement placements[] = {
      {100, 50, 1, 0, true}, {-20, 700, 2, 30, true}, {5000, 50, 1, 0, false}, {300, 200, -1, 0, true}};
  for (const Placement& p : placements) {
    camera->clearDrawStack();
    plainCamera->clearDrawStack();
    for (FlxSprite* s : {static_cast<FlxSprite*>(b.get()), plain.get()}) {
      s->setPosition(p.x, p.y);
      s->scale->set(p.scale, p.scale);
      s->set_angle(p.angle);
      s->draw();
    }
    EXPECT_EQ(b->isOnScreen(camera.get()), p.visible);
    const auto mine = quadsOf(*camera), theirs = quadsOf(*plainCamera);
    ASSERT_EQ(mine.size(), theirs.size()) << p.x;
    EXPECT_EQ(mine.size(), p.visible ? 1u : 0u);
    for (size_t i = 0; i < mine.size(); ++i) {
      // The matrices are compared without a tolerance: the same calculation on the same numbers
      // has to give the same result.
      EXPECT_EQ(mine[i].m, theirs[i].m);
      EXPECT_EQ(mine[i].rect, theirs[i].rect);
    }
  }
  // TearDown clears only the fixture's camera, so this one is emptied by hand.
  plainCamera->clearDrawStack();
  // The renderer is switched only now, after the quad comparisons, and goes back when the test's
  // scope ends. Both sprites still have the angle of 0 from the last placement, so only the scale
  // varies below.
  BlitMode blit;
  for (double scale : {1.0, 2.0}) {
    b->scale->set(scale, scale);
    plain->scale->set(scale, scale);
    EXPECT_EQ(b->isSimpleRenderBlit(camera.get()), plain->isSimpleRenderBlit(camera.get())) << scale;
  }
  plain->destroy();
}

// Position matters only along an axis that does not repeat: along a repeated one some copy reaches
// the view however far away the sprite is. With X alone, x 90000 is visible but y 90000 is not.
TEST_F(FlxBackdropTest, CullingFollowsTheAxesThatDoNotRepeat) {
  struct Case {
    FlxAxes axes;
    double x, y;
    bool onScreen;
  };
  const Case cases[] = {{FlxAxes::XY, 90000, -90000, true},
                        {FlxAxes::X, 90000, 100, true},
                        {FlxAxes::X, 100, 90000, false},
                        {FlxAxes::Y, 100, 90000, true},
                        {FlxAxes::Y, -90000, 100, false}};
  for (const Case& c : cases) {
    auto b = backdrop(50, 50, c.axes);
    b->setPosition(c.x, c.y);
    EXPECT_EQ(b->isOnScreen(camera.get()), c.onScreen) << c.axes.toString() << " " << c.x << " " << c.y;
    camera->clearDrawStack();
    b->draw();
    // Drawing must agree with isOnScreen: quads appear exactly when it answered true.
    EXPECT_EQ(quadsOf(*camera).empty(), !c.onScreen);
  }
}

// The repeating path has no meaningful range of tiles for these values, so a draw must return
// without adding a quad. The infinite scale and the NaN position guard against a tile count that
// is not a finite number.
TEST_F(FlxBackdropTest, NothingIsDrawnForScalesOfZeroOrLessOrCountsThatAreNotFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double sx, sy, x;
  };
  const Case cases[] = {{"zero x scale", 0, 1, 0},
                        {"negative x scale", -1, 1, 0},
                        {"negative y scale", 1, -2, 0},
                        {"infinite scale", inf, 1, 0},
                        {"position not a number", 1, 1, std::numeric_limits<double>::quiet_NaN()}};
  // Both axes repeat here, which is what makes a negative scale show nothing.
  for (const Case& c : cases) {
    camera->clearDrawStack();
    auto b = backdrop(50, 50);
    b->scale->set(c.sx, c.sy);
    b->set_x(c.x);
    b->draw();
    EXPECT_TRUE(quadsOf(*camera).empty()) << c.name;
  }
}

// On a tile 50 wide, a spacing of -50 gives a step of 0 and one of -80 a step of -30. Neither
// moves on to a next tile, so the tile is placed once, at the sprite's own x.
TEST_F(FlxBackdropTest, AStepOfZeroOrLessDrawsThatAxisOnce) {
  for (double spacing : {-50.0, -80.0}) {
    camera->clearDrawStack();
    auto b = backdrop(50, 50, FlxAxes::XY, spacing, 0);
    b->set_x(200);
    b->draw();
    const auto xs = edges(0);
    ASSERT_EQ(xs.size(), 1u) << spacing;
    EXPECT_DOUBLE_EQ(xs.front(), 200);
    // With a single x position, as many different y values as quads means that each row was drawn
    // just once.
    EXPECT_EQ(edges(1).size(), quadsOf(*camera).size());  // y still repeats
    EXPECT_GT(edges(1).size(), 1u);
  }
}

// The tiles differ only in position, so they must all share one batch, also when alpha is below 1.
// Along y the rows start at -64, 0 and so on up to 704, since 768 is past 720, which makes 13.
TEST_F(FlxBackdropTest, OneBatchPerCamera) {
  auto b = backdrop(64, 64);
  b->alpha = 0.5;
  b->draw();
  EXPECT_EQ(batchesOf(*camera), 1u);
  // From the tile that ends at the view's left edge to the one that starts
  // at its right edge: 1280 / 64 + 2 by 720 / 64 + 2.
  EXPECT_EQ(quadsOf(*camera).size(), size_t(22 * 13));
}

// ------------------------------------------------------------ blit graphic

TEST_F(FlxBackdropTest, BlitModesBakeTheirTileCounts) {
  struct Case {
    const char* name;
    BackdropBlitMode::Value mode;
    int32_t tilesX;
  };
  // AUTO needs five tiles of 300 to span 1280 and one more for the shift of the pattern, so 6.
  // SPLIT(2) has to span only half the view, 640, which takes three and one more, so 4; SPLIT(1)
  // equals AUTO. The fixed modes set the count directly.
  const Case cases[] = {{"AUTO", BackdropBlitMode::auto_(), 6},
                        {"MAX_TILES(3)", BackdropBlitMode::maxTiles(3), 3},
                        {"MAX_TILES_XY(2, 9)", BackdropBlitMode::maxTilesXY(2, 9), 2},
                        {"SPLIT(2)", BackdropBlitMode::split(2), 4},
                        {"SPLIT(1)", BackdropBlitMode::split(1), 6}};
  for (const Case& c : cases) {
    auto b = backdrop(300, 40, FlxAxes::X);
    b->drawBlit = true;
    b->blitMode = c.mode;
    b->draw();
    ASSERT_TRUE(b->_blitGraphic) << c.name;
    EXPECT_EQ(b->_prevDrawParams.tilesX, c.tilesX) << c.name;
    // Only x repeats, so a single row is baked even for MAX_TILES_XY(2, 9), whose second number
    // goes unused.
    EXPECT_EQ(b->_prevDrawParams.tilesY, 1) << c.name;
    EXPECT_EQ(b->_blitGraphic->width, c.tilesX * 300) << c.name;
    EXPECT_EQ(b->_blitGraphic->height, 40) << c.name;
  }
}

TEST_F(FlxBackdropTest, ABlitModeOfNoTilesShowsNothing) {
  auto b = backdrop(300, 40, FlxAxes::X);
  b->drawBlit = true;
  b->draw();
  ASSERT_TRUE(b->_blitGraphic);
  // The key is noted while the graphic exists, because the backdrop lets go of it in the loop
  // below.
  const auto key = b->_blitGraphic->key;
  for (auto mode : {BackdropBlitMode::maxTiles(0), BackdropBlitMode::split(0)}) {
    camera->clearDrawStack();
    b->blitMode = mode;
    b->draw();
    // A mode with no tiles must also drop the graphic baked before, or the old picture would go on
    // being shown.
    EXPECT_FALSE(b->_blitGraphic) << mode->toString();
    EXPECT_TRUE(quadsOf(*camera).empty()) << mode->toString();
  }
  EXPECT_FALSE(FlxG::bitmap->get(key));
}

TEST_F(FlxBackdropTest, BlitModeByNameTakesExactlyItsFourConstructors) {
  const runtime::EnumInfo* info = runtime::Type::resolveEnum("flixel.addons.display.BackdropBlitMode");
  ASSERT_NE(info, nullptr);
  // Passing a count of 1 hands over only the first value, 2, so one array serves for both the
  // right and the wrong number of arguments.
  const Dynamic two[] = {Dynamic(2), Dynamic(3)};
  EXPECT_NO_THROW(info->create("AUTO"));
  EXPECT_NO_THROW(info->create("MAX_TILES_XY", runtime::Args(two, 2)));
  EXPECT_NO_THROW(info->create("MAX_TILES", runtime::Args(two, 1)));
  EXPECT_NO_THROW(info->create("SPLIT", runtime::Args(two, 1)));
  // Too many arguments are an error and are not silently ignored; the same holds for a constructor
  // that takes none, and for an unknown name.
  EXPECT_THROW(info->create("MAX_TILES", runtime::Args(two, 2)), runtime::Error);
  EXPECT_THROW(info->create("AUTO", runtime::Args(two, 1)), runtime::Error);
  EXPECT_THROW(info->create("NONE"), runtime::Error);
  EXPECT_EQ(info->create("SPLIT", runtime::Args(two, 1))->toString(), "BackdropBlitMode.SPLIT(2)");
}

TEST_F(FlxBackdropTest, ATurnedGraphicBakesABorderOfExtraTiles) {
  // The right fifth of each tile is red, the rest clear; turned by 45
  // degrees, the tile left of the first reaches (8, 46) and no other does.
  for (double angle : {0.0, 45.0}) {
    auto bitmap = make<platform::display::BitmapData>(100, 100, true, 0u);
    bitmap->fillRect({80, 0, 20, 100}, 0xFFFF0000);
    auto b = make<FlxBackdrop>(Dynamic(bitmap));
    made.push_back(b);
    b->set_camera(camera.get());
    b->drawBlit = true;
    b->set_angle(angle);
    // Bakes directly, without drawing, as only the baked bitmap and its record are of interest.
    b->regenGraphic(camera.get());
    ASSERT_TRUE(b->_blitGraphic);
    // The counts are the same at both angles: 1280 / 100 takes 13 tiles and one more, 720 / 100
    // takes 8 and one more. The extra tiles around a turned pattern are painted but not counted.
    EXPECT_EQ(b->_prevDrawParams.tilesX, 14);
    EXPECT_EQ(b->_prevDrawParams.tilesY, 9);
    const uint32_t pixel = b->_blitGraphic->bitmap->getPixel32(8, 46);
    EXPECT_EQ(pixel >> 24, angle == 0 ? 0u : 0xFFu) << angle;
  }
}

TEST_F(FlxBackdropTest, AnAnimatedGraphicIsBakedOnItsFirstFrameOnlyWhenParametersChange) {
  // The sheet holds two frames of 10 by 10, the first red and the second blue, so a single pixel
  // tells which one was baked.
  auto frames = make<platform::display::BitmapData>(20, 10, true, 0xFFFF0000);
  frames->fillRect({10, 0, 10, 10}, 0xFF0000FF);
  auto b = make<FlxBackdrop>();
  made.push_back(b);
  b->loadGraphic(Dynamic(frames), true, 10, 10);
  b->set_camera(camera.get());
  b->drawBlit = true;
  b->animation->set_frameIndex(1);
  b->draw();
  ASSERT_TRUE(b->_blitGraphic);
  // Refers to the bitmap inside the blit graphic, so the checks below count on that graphic being
  // kept. The quarter turn leaves its size unchanged, and the second bake goes into the same
  // bitmap.
  auto& baked = *b->_blitGraphic->bitmap;
  EXPECT_EQ(baked.getPixel32(5, 5), 0xFFFF0000u);  // frame 0, whatever was shown
  // The version grows when the bitmap is written to, so an unchanged number after further draws
  // proves that nothing was baked again.
  const uint64_t once = baked.version();
  b->animation->set_frameIndex(1);
  b->draw();
  b->draw();
  EXPECT_EQ(baked.version(), once);
  b->set_angle(90);  // the same size, baked again
  b->draw();
  EXPECT_GT(baked.version(), once);
}

TEST_F(FlxBackdropTest, AReplacedBlitGraphicLeavesTheCache) {
  auto b = backdrop(100, 100);
  b->drawBlit = true;
  b->draw();
  // This extra reference keeps the object alive after the backdrop has replaced it, so that it can
  // still be asked whether it was destroyed.
  Ref<flixel::graphics::FlxGraphic> first = b->_blitGraphic;
  ASSERT_TRUE(first);
  const auto key = first->key;
  b->draw();
  EXPECT_EQ(b->_blitGraphic, first);  // same parameters, same graphic
  // Doubling the scale changes the size of the baked picture, so the old graphic cannot be reused
  // and has to leave the cache as well.
  b->scale->set(2, 2);
  b->draw();
  EXPECT_NE(b->_blitGraphic, first);
  EXPECT_TRUE(first->get_isDestroyed());
  EXPECT_FALSE(FlxG::bitmap->get(key));
  const auto second = b->_blitGraphic->key;
  b->destroy();
  EXPECT_FALSE(FlxG::bitmap->get(second));
  // The backdrop has already been destroyed above; emptying the list keeps TearDown from
  // destroying it a second time.
  made.clear();
}

TEST_F(FlxBackdropTest, TheLargestCameraBakesAndTheEarlierOfEqualOnesWins) {
  // Wide and tall both cover 120000 pixels, so only their order in the list can decide between
  // them; the small one comes first in one list to show that order alone is not enough.
  auto wide = make<FlxCamera>(0, 0, 400, 300, 1);
  auto tall = make<FlxCamera>(0, 0, 300, 400, 1);
  auto small = make<FlxCamera>(0, 0, 100, 100, 1);
  // With tiles of 100, a bake for the 400 by 300 camera has 5 by 4 tiles and one for the 300 by
  // 400 camera 4 by 5, so the counts reveal which camera was chosen.
  for (auto [order, tilesX, tilesY] : {std::tuple{0, 5, 4}, std::tuple{1, 4, 5}}) {
    auto b = backdrop(100, 100);
    flixel::CameraList list =
        order == 0 ? flixel::CameraList{small, wide, tall} : flixel::CameraList{tall, wide};
    b->set_cameras(&list);
    b->drawBlit = true;
    b->drawToLargestCamera();
    EXPECT_EQ(b->_prevDrawParams.tilesX, tilesX) << order;
    EXPECT_EQ(b->_prevDrawParams.tilesY, tilesY) << order;
  }
  for (auto* c : {wide.get(), tall.get(), small.get()}) c->clearDrawStack();
}

// In the blitting renderer, reading the camera's buffer: the pattern covers
// every pixel, whether drawn tile by tile or through the blit graphic, and
// whether copied (pixel-perfect) or transformed.
TEST_F(FlxBackdropTest, BlitRendererFillsTheBufferWithThePattern) {
  BlitMode blit;
  for (bool viaBlitGraphic : {false, true}) {
    for (double scale : {1.0, 2.0}) {
      auto view = make<FlxCamera>(0, 0, 40, 30, 1);
      // Starts from fully clear pixels, so a gap in the pattern shows up as 0 and matches neither
      // colour.
      view->buffer->fillRect(view->buffer->rect(), 0);
      auto b = make<FlxBackdrop>(Dynamic(halves(10, 10)));
      made.push_back(b);
      b->set_camera(view.get());
      b->drawBlit = viaBlitGraphic;
      b->scale->set(scale, scale);
      // With the origin in the corner, scaling grows the tile to the right and down only, and one
      // copy starts at x 3 at both scales.
      b->origin->set(0, 0);
      b->setPosition(3, 0);
      b->draw();
      const int period = int(10 * scale);
      const char* path = viaBlitGraphic ? "through the blit graphic" : "tile by tile";
      for (int x = 0; x < 40; ++x) {
        // The remainder of a negative number is negative in C++, so the period is added before the
        // second remainder. For x 0 and a period of 10, -3 becomes 7, which is in the right half.
        const bool left = ((x - 3) % period + period) % period < period / 2;
        EXPECT_EQ(view->buffer->getPixel32(x, 7), left ? 0xFFE04040u : 0xFF4060E0u)
            << path << " scale " << scale << " x " << x;
      }
    }
  }
}

// ------------------------------------------------------------------ golden

TEST_F(FlxBackdropTest, GoldenScenes) {
  // Supplies `device` to the scenes below. Each scene has its own block, so that one canvas
  // withdraws the device and its target before the next sets them again.
  ZINDLE_REQUIRE_GL(device);
  {
    GlCanvas canvas(*device, 320, 180);
    auto view = make<FlxCamera>(0, 0, 320, 180, 1);
    // At half zoom the 320 by 180 camera shows 640 by 360 units, so the pattern has to reach
    // beyond the camera's own size. Tiles are (24 + 10) * 1.5 = 51 apart along x and (16 + 5) *
    // 1.5 = 31.5 along y.
    view->set_zoom(0.5);
    auto b = make<FlxBackdrop>(Dynamic(halves(24, 16)), FlxAxes::XY, 10, 5);
    made.push_back(b);
    b->set_camera(view.get());
    b->scale->set(1.5, 1.5);
    b->set_angle(30);
    view->scroll->set(37, 19);
    b->draw();
    EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/backdrop-xy", 3));
  }
  {
    GlCanvas canvas(*device, 160, 90);
    auto view = make<FlxCamera>(0, 0, 160, 90, 1);
    view->scroll->set(30, 0);
    auto b = make<FlxBackdrop>(Dynamic(halves(20, 12)), FlxAxes::X, 6);
    made.push_back(b);
    b->set_camera(view.get());
    // A scroll of 30 at a factor of 0.5 moves the strip by 15.
    b->scrollFactor->set(0.5, 0.5);
    b->setPosition(0, 30);
    b->draw();
    EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/backdrop-x", 3));
  }
  {
    GlCanvas canvas(*device, 160, 90);
    auto view = make<FlxCamera>(0, 0, 160, 90, 1);
    auto b = make<FlxBackdrop>(Dynamic(halves(20, 12)), FlxAxes::XY, 4, 4);
    made.push_back(b);
    b->set_camera(view.get());
    // This scene goes through the baked graphic, turned, where the two before it draw tile by
    // tile.
    b->drawBlit = true;
    b->set_angle(20);
    b->setPosition(11, 7);
    b->draw();
    EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/backdrop-blit", 3));
  }
}

}  // namespace
}  // namespace addontest
