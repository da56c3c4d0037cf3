/*
 * Checks the angle helpers against hand-worked values: wrapping into -180 to 180, converting
 * degrees and radians, and finding the direction from an object or sprite to a sprite, a point,
 * the mouse or a touch. The pointer test runs inside a fixture that swaps its own camera, mouse
 * and scale into the global FlxG and puts the old ones back afterwards. On screen y grows
 * downwards, so positive angles turn clockwise.
 */
#include "flixel/math/FlxAngle.h"

#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/FlxSprite.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouch.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"

#include <cmath>
#include <limits>

namespace flixel::math {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FlxAngle, WrapAngle) {
  struct Case {
    double angle, expected;
  };
  const Case cases[] = {{540, 180}, {-540, -180}, {181, -179}, {-180, -180}, {180, 180},
                        {0, 0},     {359.5, -0.5}, {-181, 179}, {360 * 100 + 10, 10}, {-360 * 100 - 10, -10}};
  // Both ends of the range are kept and the input's sign picks the end: 540 - 360 = 180, while
  // -540 + 360 = -180. Past an end the angle changes sign, as in 181 - 360 = -179.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FlxAngle::wrapAngle(c.angle), c.expected) << c.angle;
}

TEST(FlxAngle, WrapAngleReturnsAtOnceForHugeAndNonFiniteAngles) {
  EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(kInf)));
  EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(-kInf)));
  EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(NAN)));
  // Neighbouring doubles near 1e300 lie far more than 360 apart, so taking off one turn at a time
  // would never change the value or end. The result has to match that of the plain remainder.
  double big = FlxAngle::wrapAngle(1e300);
  EXPECT_GE(big, -180);
  EXPECT_LE(big, 180);
  EXPECT_DOUBLE_EQ(big, FlxAngle::wrapAngle(std::fmod(1e300, 360)));
}

TEST(FlxAngle, DirectionsAndConversions) {
  EXPECT_DOUBLE_EQ(FlxAngle::degreesFromOrigin(0, 1), 90);  // straight below
  EXPECT_DOUBLE_EQ(FlxAngle::degreesFromOrigin(0, -1), -90);
  EXPECT_EQ(FlxAngle::angleFromOrigin(0, 0), 0);
  EXPECT_DOUBLE_EQ(FlxAngle::angleFromOrigin(0, 1, true), 90);
  EXPECT_DOUBLE_EQ(FlxAngle::asDegrees(M_PI), 180);
  EXPECT_DOUBLE_EQ(FlxAngle::asRadians(90), M_PI / 2);
  EXPECT_DOUBLE_EQ(FlxAngle::get_TO_DEG() * FlxAngle::get_TO_RAD(), 1);
}

// The pointer directions read the pointer's view position on the default
// camera and the object's screen position.
struct PointerAngleFixture : ::testing::Test {
  // Member initialisers run before the constructor body, so these hold the globals as they were
  // before the swap.
  runtime::Ref<FlxCamera> savedCamera = FlxG::camera;
  runtime::Ref<input::mouse::FlxMouse> savedMouse = FlxG::mouse;
  // The scale point is changed in place, so its two numbers are saved; a saved reference would
  // read 1, 1 at the end.
  double savedScaleX = FlxG::scaleMode->scale->x, savedScaleY = FlxG::scaleMode->scale->y;
  runtime::Ref<input::mouse::FlxMouse> mouse = runtime::make<input::mouse::FlxMouse>(nullptr);
  PointerAngleFixture() {
    FlxG::camera = runtime::make<FlxCamera>(0, 0, 1280, 720, 1);
    FlxG::scaleMode->scale->set(1, 1);
    FlxG::mouse = mouse;
  }
  ~PointerAngleFixture() override {
    mouse->destroy();
    FlxG::mouse = savedMouse;
    FlxG::camera = savedCamera;
    FlxG::scaleMode->scale->set(savedScaleX, savedScaleY);
  }
};

TEST_F(PointerAngleFixture, MouseAndTouchAnglesFromTheScreenPosition) {
  auto object = runtime::make<FlxObject>(10, 10, 4, 4);
  FlxG::camera->scroll->set(500, 0);
  // A scroll factor of 0 cancels the camera scroll of 500 and leaves the object at (10, 10).
  object->scrollFactor->set(0, 0);  // on screen where it stands
  // The fraction is dropped: 20 - 10 = 10 on both axes gives 45 degrees, where 20.9 would give
  // less.
  mouse->setRawPositionUnsafe(20.9, 20);
  EXPECT_NEAR(FlxAngle::degreesBetweenMouse(object.get()), 45, 1e-9);
  EXPECT_NEAR(FlxAngle::angleBetweenMouse(object.get(), false), std::atan2(10, 10), 1e-12);
  EXPECT_EQ(FlxAngle::degreesBetweenMouse(nullptr), 0);
  // The touch is straight above the object: the offset (0, -10) gives -90.
  auto touch = runtime::make<input::touch::FlxTouch>(10, 0, 1, 0.0);
  EXPECT_NEAR(FlxAngle::degreesBetweenTouch(object.get(), touch.get()), -90, 1e-9);
  EXPECT_NEAR(FlxAngle::radiansBetweenTouch(object.get(), touch.get()), -std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(FlxAngle::angleBetweenTouch(object.get(), nullptr, true), 0);
  touch->destroy();
}


TEST(FlxAngleSprites, DirectionBetweenOriginPoints) {
  struct Case {
    double bx, by, degrees;
  } cases[] = {{10, 0, 0}, {0, 10, 90}, {0, -10, -90}, {-10, 0, 180}, {0, 0, 0}, {10, 10, 45}};
  auto a = runtime::make<FlxSprite>(0.0, 0.0);
  // The origin points are compared, not the positions. For bx = 10, by = 0 the second sprite sits
  // at (11, 1) with its origin point at (12, 3); minus (2, 3) that leaves (10, 0), or 0 degrees.
  a->origin->set(2, 3);
  for (const Case& c : cases) {
    auto b = runtime::make<FlxSprite>(c.bx + 1, c.by + 1);
    b->origin->set(1, 2);
    EXPECT_NEAR(FlxAngle::degreesBetween(a.get(), b.get()), c.degrees, 1e-9) << c.bx << "," << c.by;
    EXPECT_NEAR(FlxAngle::radiansBetween(a.get(), b.get()), c.degrees * std::numbers::pi / 180, 1e-9);
    EXPECT_NEAR(FlxAngle::degreesBetweenPoint(a.get(), FlxPoint::weak(c.bx + 2, c.by + 3)), c.degrees, 1e-9);
  }
  EXPECT_EQ(FlxAngle::angleBetween(a.get(), nullptr), 0);
}

}  // namespace
}  // namespace flixel::math
