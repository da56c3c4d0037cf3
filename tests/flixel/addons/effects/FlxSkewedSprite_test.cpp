/*
 * Checks the sheared sprite at three depths: the skew matrix by itself, the quad that a draw
 * leaves on the camera, and the pixels that come out of the blitting and the GL renderer. A skew
 * is given in degrees per axis and enters the matrix as a tangent, unless an exposed matrix takes
 * the place of both angle and skew. Sprites are collected in the fixture and destroyed after the
 * camera's draw stack has been cleared.
 */
#include "flixel/addons/effects/FlxSkewedSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flixel/addons/AddonFixture.h"
#include "flixel/math/FlxMatrix.h"
#include "platform/display/BitmapData.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace addontest {
namespace {

using flixel::addons::effects::FlxSkewedSprite;

class FlxSkewedSpriteTest : public AddonTest {
 protected:
  void SetUp() override {
    AddonTest::SetUp();
    camera = make<FlxCamera>(0, 0, 200, 200, 1);
  }
  void TearDown() override {
    camera->clearDrawStack();
    for (auto& s : made) s->destroy();
    AddonTest::TearDown();
  }
  // The sprite is registered in `made`, so tests that use this helper need no clean-up of their
  // own.
  Ref<FlxSkewedSprite> skewed(int w = 20, int h = 20) {
    auto s = make<FlxSkewedSprite>(0, 0, Dynamic(halves(w, h)));
    s->pixelPerfectPosition = false;
    s->set_camera(camera.get());
    made.push_back(s);
    return s;
  }
  // Clears the stack before drawing, so the single quad expected is the one from this call. A
  // fatal assertion cannot be used in a function that returns a value, so a missing quad is
  // reported and an empty one is returned instead of reading from an empty list.
  Quad drawn(FlxSkewedSprite& s) {
    camera->clearDrawStack();
    s.draw();
    auto quads = quadsOf(*camera);
    EXPECT_EQ(quads.size(), 1u);
    return quads.empty() ? Quad{} : quads.front();
  }
  Ref<FlxCamera> camera;
  std::vector<Ref<FlxSkewedSprite>> made;
};

// std::tan takes radians, while skews are given in degrees.
double tanDegrees(double d) { return std::tan(d * std::numbers::pi / 180); }

TEST_F(FlxSkewedSpriteTest, TheSkewMatrixShearsByTheTangents) {
  auto s = skewed();
  for (auto [sx, sy] : {std::pair{30.0, 10.0}, std::pair{0.0, -20.0}, std::pair{0.0, 0.0}}) {
    s->skew->set(sx, sy);
    s->updateSkewMatrix();
    // The two axes cross over: the y skew goes into b, which adds x to y, and the x skew into c,
    // which adds y to x. The diagonal stays 1, so a skew alone does not scale.
    EXPECT_DOUBLE_EQ(s->_skewMatrix->b, tanDegrees(sy));
    EXPECT_DOUBLE_EQ(s->_skewMatrix->c, tanDegrees(sx));
    EXPECT_DOUBLE_EQ(s->_skewMatrix->a, 1);
    EXPECT_DOUBLE_EQ(s->_skewMatrix->d, 1);
  }
}

TEST_F(FlxSkewedSpriteTest, AFortyFiveDegreeSkewMovesALowerPixelAlongX) {
  auto s = skewed();
  // With the origin at the corner the shear leaves that corner in place, so the quad's translation
  // is just the sprite's position.
  s->origin->set(0, 0);
  s->setPosition(50, 40);
  s->skew->set(45, 0);
  // A point maps to x = m[0] * x + m[2] * y + m[4]. The tangent of 45 degrees is 1, so y = 10 adds
  // 10 to x, while y itself stays unchanged.
  const Quad q = drawn(*s);
  // Local (0, 10) about the origin lands at (10, 10) from the sprite's place.
  EXPECT_NEAR(q.m[0] * 0 + q.m[2] * 10 + q.m[4] - 50, 10, 1e-9);
  EXPECT_NEAR(q.m[1] * 0 + q.m[3] * 10 + q.m[5] - 40, 10, 1e-9);
}

TEST_F(FlxSkewedSpriteTest, AnExposedMatrixReplacesAngleAndSkew) {
  auto s = skewed();
  s->origin->set(0, 0);
  s->setPosition(50, 40);
  // Angle and skew stay set during the draw; had either entered the result, m[1] and m[2] would
  // not be 0.
  s->set_angle(33);
  s->skew->set(25, 5);
  s->matrixExposed = true;
  s->transformMatrix->setTo(2, 0, 0, 3, 7, -4);
  const Quad q = drawn(*s);
  EXPECT_NEAR(q.m[0], 2, 1e-12);
  EXPECT_NEAR(q.m[1], 0, 1e-12);
  EXPECT_NEAR(q.m[2], 0, 1e-12);
  EXPECT_NEAR(q.m[3], 3, 1e-12);
  // The exposed translation is added to the sprite's position: 50 + 7 = 57 and 40 - 4 = 36.
  EXPECT_NEAR(q.m[4], 57, 1e-12);
  EXPECT_NEAR(q.m[5], 36, 1e-12);
}

TEST_F(FlxSkewedSpriteTest, OnlyAPlainSpriteInTheBlitRendererTakesTheSimplePath) {
  auto s = skewed();
  // This has to be asked before the blitting mode is switched on below, since the mode decides the
  // answer for an otherwise plain sprite.
  EXPECT_FALSE(s->isSimpleRender(camera.get()));  // tile mode
  BlitMode blit;
  auto view = make<FlxCamera>(0, 0, 50, 50, 1);
  struct Case {
    const char* name;
    double skewX, skewY;
    bool exposed;
    bool simple;
  };
  // Each case after the first departs from the plain sprite in one respect, and that alone must
  // rule out the simple path, which has no place for a shear.
  const Case cases[] = {{"plain", 0, 0, false, true},
                        {"skewed along x", 10, 0, false, false},
                        {"skewed along y", 0, -3, false, false},
                        {"exposed matrix", 0, 0, true, false}};
  for (const Case& c : cases) {
    s->skew->set(c.skewX, c.skewY);
    s->matrixExposed = c.exposed;
    EXPECT_EQ(s->isSimpleRender(view.get()), c.simple) << c.name;
  }
}

// In the blitting renderer the shear reaches the camera's buffer: each row
// of a 10 x 10 block moves right by its height under a skew of 45 degrees.
TEST_F(FlxSkewedSpriteTest, BlitRendererShearsIntoTheBuffer) {
  BlitMode blit;
  auto view = make<FlxCamera>(0, 0, 40, 30, 1);
  view->buffer->fillRect(view->buffer->rect(), 0);
  auto s =
      make<FlxSkewedSprite>(5, 5, Dynamic(make<platform::display::BitmapData>(10, 10, true, 0xFFFFFFFFu)));
  made.push_back(s);
  s->set_camera(view.get());
  s->origin->set(0, 0);
  s->skew->set(45, 0);
  s->draw();
  // Row r starts at x = 5 + r and is 10 wide. For r = 5 that is 10 up to 20, so 15 is inside, 9 is
  // left of it and 21 is right of it.
  for (int row : {1, 5, 8}) {
    const int y = 5 + row;
    EXPECT_EQ(view->buffer->getPixel32(5 + row + 5, y) >> 24, 0xFFu) << "inside, row " << row;
    EXPECT_EQ(view->buffer->getPixel32(5 + row - 1, y) >> 24, 0u) << "left of the sheared row " << row;
    EXPECT_EQ(view->buffer->getPixel32(5 + row + 11, y) >> 24, 0u) << "right of the sheared row " << row;
  }
}

TEST_F(FlxSkewedSpriteTest, GoldenSkews) {
  ZINDLE_REQUIRE_GL(device);
  GlCanvas canvas(*device, 240, 120);
  auto view = make<FlxCamera>(0, 0, 240, 120, 1);
  view->set_zoom(1.5);
  struct Pose {
    double x, y, skewX, skewY, angle, scaleX;
    bool flipX;
  };
  // The first two poses skew along one axis each; the third combines both with a rotation, a
  // horizontal stretch and a flip, so it also depends on the order in which these are applied.
  const Pose poses[] = {
      {50, 30, 30, 0, 0, 1, false}, {100, 30, 0, -20, 0, 1, false}, {150, 40, 20, 10, 15, 1.5, true}};
  for (const Pose& p : poses) {
    auto s = make<FlxSkewedSprite>(p.x, p.y, Dynamic(halves(24, 24)));
    // Held until tear-down, so the sprites outlive the loop and are still there when the canvas
    // presents the view.
    made.push_back(s);
    s->set_camera(view.get());
    s->skew->set(p.skewX, p.skewY);
    s->set_angle(p.angle);
    s->scale->set(p.scaleX, 1);
    s->set_flipX(p.flipX);
    s->draw();
  }
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/skewed", 3));
}

}  // namespace
}  // namespace addontest
