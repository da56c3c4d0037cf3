/*
 * Moves an object along lines and circles, measures quadratic curves, and checks timing, position
 * and the object's immovable flag. The manager starts each motion, either by duration or by speed,
 * and update carries it forward; the motion then passes its position on through the object's
 * setPosition. The object starts at (-1, -1), so a position of 0 can only have been written by a
 * motion.
 */
#include "flixel/tweens/motion/Motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/tweens/motion/CircularMotion.h"
#include "flixel/tweens/motion/LinearMotion.h"
#include "flixel/tweens/motion/QuadMotion.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"

namespace {

using flixel::tweens::FlxTweenManager;
using flixel::tweens::motion::CircularMotion;
using flixel::tweens::motion::LinearMotion;
using flixel::tweens::motion::QuadMotion;
using runtime::Dynamic;
using runtime::Ref;

// A stand-in object with x, y, immovable and setPosition.
struct MotionTest : testing::Test {
  Ref<runtime::Anon> object = runtime::makeAnon({{"x", Dynamic(-1)}, {"y", Dynamic(-1)}, {"immovable", Dynamic(false)}});
  Dynamic o{object};
  Ref<FlxTweenManager> manager = runtime::make<FlxTweenManager>();

  void SetUp() override {
    runtime::Anon* target = object.get();
    object->set("setPosition", Dynamic(runtime::makeFunction([target](runtime::Args args) {
                  target->set("x", args[0]);
                  target->set("y", args[1]);
                  return Dynamic();
                })));
  }
  double x() const { return object->get("x").asFloat(); }
  double y() const { return object->get("y").asFloat(); }
};

// The line is a 3-4-5 triangle: 500 units at speed 100 take 5 s. The object is made immovable as
// soon as the motion is created and gets its old flag back on the update that finishes it.
TEST_F(MotionTest, LinearSpeedFormTakesDistanceOverSpeed) {
  auto tween = manager->linearMotion(o, 0, 0, 300, 400, 100, false);
  auto* motion = static_cast<LinearMotion*>(tween.get());
  EXPECT_EQ(motion->duration, 5);
  EXPECT_EQ(motion->_distance, 500);
  EXPECT_TRUE(object->get("immovable").asBool());
  manager->update(1);
  EXPECT_EQ(x(), 0);  // trails by one update
  manager->update(4);
  EXPECT_EQ(x(), 300);
  EXPECT_EQ(y(), 400);
  EXPECT_FALSE(object->get("immovable").asBool());
}

TEST_F(MotionTest, ZeroSpeedGivesAnInertMotion) {
  // Distance over speed has no value here, so the motion must come out with duration 0 and
  // inactive.
  auto tween = manager->linearMotion(o, 0, 0, 10, 0, 0, false);
  EXPECT_EQ(tween->duration, 0);
  EXPECT_FALSE(tween->active);
}

TEST_F(MotionTest, CircleQuarterTurnAndSpeedForm) {
  auto tween = manager->circularMotion(o, 100, 100, 50, 0, true, 4);
  // One of 4 s is a quarter turn from angle 0, from (150, 100) to (100, 150), so y grows first.
  manager->update(1);
  auto* circle = static_cast<CircularMotion*>(tween.get());
  EXPECT_NEAR(circle->x, 100, 1e-9);
  EXPECT_NEAR(circle->y, 150, 1e-9);
  // The circumference is 2 * pi * 10, and at a speed of 2 * pi that takes 10 s.
  auto bySpeed = manager->circularMotion(o, 0, 0, 10, 0, true, 2 * M_PI, false);
  EXPECT_NEAR(bySpeed->duration, 10, 1e-12);
}

TEST_F(MotionTest, QuadraticArcLengthIncludingStraightCurve) {
  // The control point is the midpoint, so 0 - 2 * 50 + 100 = 0 and the curve's quadratic term
  // vanishes. A length formula that divides by that term needs a separate route for this case.
  EXPECT_NEAR(QuadMotion::curveLength(0, 0, 50, 0, 100, 0), 100, 1e-9);
  EXPECT_NEAR(QuadMotion::curveLength(0, 0, 0, 0, 0, 0), 0, 1e-12);
  // A bent curve is longer than its chord and shorter than the control polygon.
  double bent = QuadMotion::curveLength(0, 0, 50, 50, 100, 0);
  EXPECT_GT(bent, 100);
  EXPECT_LT(bent, 2 * std::sqrt(5000.0));
}

TEST_F(MotionTest, AnswersForItsObjectAndPositionFields) {
  auto tween = manager->linearMotion(o, 0, 0, 1, 1);
  EXPECT_TRUE(tween->isTweenOf(o, Dynamic("x")));
  EXPECT_FALSE(tween->isTweenOf(o, Dynamic("angle")));
  EXPECT_THROW(manager->linearMotion(Dynamic(), 0, 0, 1, 1), runtime::Error);
}

TEST_F(MotionTest, ImmovableObjectStaysImmovable) {
  // Set before the motion starts, since cancelling has to restore the earlier flag and not simply
  // clear it.
  object->set("immovable", Dynamic(true));
  auto tween = manager->linearMotion(o, 0, 0, 1, 1);
  tween->cancel();
  EXPECT_TRUE(object->get("immovable").asBool());
}

}  // namespace
