/*
 * Checks the easing curves at their ends and midpoints, and how they react to odd input and to
 * changed constants. The table test looks each curve up by name through the class registry, the
 * way scripts do, while the other tests mostly call the C++ functions directly. The constants
 * behind some curves are writable statics shared by the whole program, so a test that changes them
 * must set them back before it ends.
 */
#include "flixel/tweens/FlxEase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"

namespace {

using flixel::tweens::FlxEase;
using runtime::Dynamic;

// Expected values at t = 0, 0.5 and 1.
struct EaseCase {
  const char* name;
  double at0, atHalf, at1;
};

// Far outside every real midpoint in the table, so it cannot be mistaken for one.
constexpr double kAny = -999;  // the midpoint is not fixed for this curve

// The In and Out midpoints of a family add up to 1, as with 0.25 and 0.75 for quad. The expo and
// elastic curves do not all hit their ends exactly: expoIn starts at 2^-10 = 0.0009765625, and
// expoInOut at half of that.
const std::vector<EaseCase> kCases = {
    {"linear", 0, 0.5, 1},
    {"quadIn", 0, 0.25, 1},
    {"quadOut", 0, 0.75, 1},
    {"quadInOut", 0, 0.5, 1},
    {"cubeIn", 0, 0.125, 1},
    {"cubeOut", 0, 0.875, 1},
    {"cubeInOut", 0, 0.5, 1},
    {"quartIn", 0, 0.0625, 1},
    {"quartOut", 0, 0.9375, 1},
    {"quartInOut", 0, 0.5, 1},
    {"quintIn", 0, 0.03125, 1},
    {"quintOut", 0, 0.96875, 1},
    {"quintInOut", 0, 0.5, 1},
    {"smoothStepIn", 0, 0.3125, 1},
    {"smoothStepOut", 0, 0.6875, 1},
    {"smoothStepInOut", 0, 0.5, 1},
    {"smootherStepIn", 0, 0.20703125, 1},
    {"smootherStepOut", 0, 0.79296875, 1},
    {"smootherStepInOut", 0, 0.5, 1},
    {"sineIn", 0, 1 - std::cos(M_PI / 4), 1},
    {"sineOut", 0, std::sin(M_PI / 4), 1},
    {"sineInOut", 0, 0.5, 1},
    {"bounceIn", 0, 0.234375, 1},
    {"bounceOut", 0, 0.765625, 1},
    {"bounceInOut", 0, 0.5, 1},
    {"circIn", 0, 1 - std::sqrt(0.75), 1},
    {"circOut", 0, std::sqrt(0.75), 1},
    {"circInOut", 0, 0.5, 1},
    {"expoIn", 0.0009765625, 0.03125, 1},
    {"expoOut", 0, 0.96875, 0.9990234375},
    {"expoInOut", 0.00048828125, 0.5, 0.99951171875},
    {"backIn", 0, -0.0876975, 1},
    {"backOut", 0, 1.0876975, 1},
    {"backInOut", 0, 0.5, 1},
    {"elasticIn", -0.0009765625, kAny, 1},
    {"elasticOut", 0, kAny, 1.0009765625},
    {"elasticInOut", 0, 0.5, 1},
};

double callByName(const char* name, const Dynamic& t) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.tweens.FlxEase");
  Dynamic fn = runtime::Reflect::field(Dynamic(cls), runtime::Symbol(name));
  // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
  // and the next line leaves by hand.
  EXPECT_TRUE(fn.asFunction()) << name;
  // No comparison with NaN passes, so a missing curve also fails in the caller and is never
  // called.
  if (!fn.asFunction()) return NAN;
  return fn.asFunction()->call(runtime::Args(&t, 1)).asFloat();
}

TEST(FlxEaseTest, EveryCurveByNameAtItsEndsAndMidpoint) {
  // Guards against a curve being dropped from the table unnoticed.
  ASSERT_EQ(kCases.size(), 37u);
  for (const auto& c : kCases) {
    EXPECT_NEAR(callByName(c.name, Dynamic(0.0)), c.at0, 1e-9) << c.name;
    if (c.atHalf != kAny) {
      EXPECT_NEAR(callByName(c.name, Dynamic(0.5)), c.atHalf, 1e-9) << c.name;
    }
    EXPECT_NEAR(callByName(c.name, Dynamic(1.0)), c.at1, 1e-9) << c.name;
  }
}

TEST(FlxEaseTest, NullArgumentCountsAsZero) { EXPECT_EQ(callByName("linear", Dynamic()), 0); }

TEST(FlxEaseTest, BounceOutAtFirstBreakTakesSecondPiece) { EXPECT_NEAR(FlxEase::bounceOut(FlxEase::B1), 1, 1e-12); }

TEST(FlxEaseTest, OutsideUnitRangeIsNotClamped) {
  // At t = 2 the root is taken of 1 - 4 = -3, which gives NaN; quadIn simply squares to 4.
  EXPECT_TRUE(std::isnan(FlxEase::circIn(2)));
  EXPECT_NEAR(FlxEase::quadIn(2), 4, 1e-12);
}

// Statics written by name reshape the curves that read them, and only those.
TEST(FlxEaseTest, StaticsWrittenByNameChangeTheCurves) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.tweens.FlxEase");
  Dynamic ease(cls);
  // Taken before the statics are changed, as the reference for the comparisons below.
  double elasticIn = FlxEase::elasticIn(0.3), elasticOut = FlxEase::elasticOut(0.3);
  double elasticInOut = FlxEase::elasticInOut(0.3), sineIn = FlxEase::sineIn(0.3);
  double sineInOut = FlxEase::sineInOut(0.3);

  runtime::Reflect::setProperty(ease, "ELASTIC_PERIOD", Dynamic(0.3));
  // PI2 feeds sineIn but not sineInOut, which is why one must change and the other stay exactly
  // equal.
  runtime::Reflect::setProperty(ease, "PI2", Dynamic(1.0));
  EXPECT_NE(FlxEase::elasticIn(0.3), elasticIn);
  EXPECT_NE(FlxEase::elasticOut(0.3), elasticOut);
  EXPECT_NE(FlxEase::elasticInOut(0.3), elasticInOut);
  EXPECT_NE(FlxEase::sineIn(0.3), sineIn);
  EXPECT_EQ(FlxEase::sineInOut(0.3), sineInOut);
  EXPECT_EQ(runtime::Reflect::getProperty(ease, "ELASTIC_PERIOD").asFloat(), 0.3);

  FlxEase::ELASTIC_PERIOD = 0.4;
  FlxEase::PI2 = M_PI / 2;
  // The elastic curves take the arcsine of 1 / amplitude. At 0.5 that is the arcsine of 2, so
  // elasticOut becomes NaN, while elasticInOut does not read the amplitude.
  FlxEase::ELASTIC_AMPLITUDE = 0.5;
  EXPECT_TRUE(std::isnan(FlxEase::elasticOut(0.3)));
  EXPECT_FALSE(std::isnan(FlxEase::elasticInOut(0.3)));
  // Puts the last changed constant back; period and PI2 were restored above.
  FlxEase::ELASTIC_AMPLITUDE = 1;
}

}  // namespace
