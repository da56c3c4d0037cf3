/*
 * Fixes the exact behaviour of the seeded generator, because saved seeds and repeatable runs
 * depend on it. Each draw advances one state and derives its result from that, so the tests check
 * the values and also how far the state has moved. Calls with only one possible answer often skip
 * the draw, whereas chance and sign draws always take one. Where the exact mapping matters, a
 * second generator with the same seed supplies the raw states.
 */
#include "flixel/math/FlxRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"

namespace flixel::math {
namespace {

using runtime::make;
using runtime::Ref;

Ref<FlxRandom> seeded(int32_t seed) { return make<FlxRandom>(seed); }

TEST(FlxRandom, FirstStatesFromSeedOne) {
  auto r = seeded(1);
  EXPECT_EQ(r->randomInt(), 48271);
  // Each state is the last one times 48271, modulo 2147483647: 48271 * 48271 = 2330089441, less
  // 2147483647, is 182605794.
  EXPECT_EQ(r->randomInt(), 182605794);
  EXPECT_EQ(r->randomInt(), 1291394886);
}

TEST(FlxRandom, SeedsAreClamped) {
  struct Case {
    int32_t written, stored;
  };
  // The state must stay from 1 to 2147483646. Both 0 and the modulus itself would multiply to 0
  // and stay there for good.
  for (Case c : {Case{0, 1}, Case{-5, 1}, Case{2147483647, 2147483646}, Case{12345, 12345}}) {
    auto r = seeded(7);
    EXPECT_EQ(r->set_currentSeed(c.written), c.stored) << c.written;
    EXPECT_EQ(r->get_currentSeed(), c.stored) << c.written;
    EXPECT_EQ(r->set_initialSeed(c.written), c.stored) << c.written;
    EXPECT_EQ(r->initialSeed, c.stored);
  }
}

TEST(FlxRandom, SavedSeedResumesTheSequence) {
  auto r = seeded(99);
  r->randomInt();
  int32_t saved = r->get_currentSeed();
  double a = r->randomFloat(), b = r->randomFloat();
  // The current seed is the whole state for these draws, so writing it back repeats them exactly.
  r->set_currentSeed(saved);
  EXPECT_EQ(r->randomFloat(), a);
  EXPECT_EQ(r->randomFloat(), b);
}

TEST(FlxRandom, EqualBoundsDoNotAdvanceTheState) {
  auto r = seeded(1);
  std::vector<int32_t> all = {5};
  // Equal bounds win over the exclusion list: 5 is returned although it is excluded, and nothing
  // is drawn.
  EXPECT_EQ(r->randomInt(5, 5, &all), 5);
  EXPECT_EQ(r->randomFloat(2.5, 2.5), 2.5);
  EXPECT_EQ(r->get_currentSeed(), 1);
}

TEST(FlxRandom, IntIsTheScaledFloorOfTheState) {
  struct Case {
    int32_t min, max;
  };
  for (Case c : {Case{1, 6}, Case{6, 1}, Case{-10, 10}, Case{0, 255}, Case{-2147483647 - 1, 2147483647}}) {
    auto r = seeded(12345);
    auto reference = seeded(12345);
    int32_t lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // The last case holds 4294967296 values, which overflows int32, so the span is computed as a
    // double.
    double span = static_cast<double>(hi) - lo + 1;
    for (int i = 0; i < 50; ++i) {
      double state = reference->generate();
      // The state is always below the modulus, so the quotient stays below 1 and the upper bound
      // is reached but not passed. State 48271 on 1 to 6 gives 1.0001 and so 1.
      int32_t expected = static_cast<int32_t>(std::floor(state / 2147483647.0 * span + lo));
      int32_t got = r->randomInt(c.min, c.max);
      ASSERT_EQ(got, expected) << c.min << ".." << c.max;
      ASSERT_GE(got, lo);
      ASSERT_LE(got, hi);
    }
  }
}

TEST(FlxRandom, EveryFaceOfADieComesOut) {
  auto r = seeded(3);
  // Index 0 stays unused so that a face can index its own count.
  std::vector<int> counts(7);
  for (int i = 0; i < 600; ++i) ++counts[static_cast<size_t>(r->randomInt(1, 6))];
  for (int face = 1; face <= 6; ++face) EXPECT_GT(counts[static_cast<size_t>(face)], 0) << face;
}

TEST(FlxRandom, ExclusionsAreSkipped) {
  auto r = seeded(5);
  std::vector<int32_t> excludes = {1, 2, 3, 5, 6};
  // Only 4 is left, so excluded values are drawn again until it comes up.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r->randomInt(1, 6, &excludes), 4);
  // NaN equals nothing, so this list excludes nothing and must not disturb the draw.
  std::vector<double> floatExcludes = {std::numeric_limits<double>::quiet_NaN()};
  double f = r->randomFloat(0, 1, &floatExcludes);
  EXPECT_GT(f, 0);
  EXPECT_LT(f, 1);
}

TEST(FlxRandom, AnExclusionListCoveringTheRangeReturnsTheMinimum) {
  auto r = seeded(5);
  // The list has four entries for three values, so its length says nothing certain about how much
  // of the range it covers.
  std::vector<int32_t> all = {3, 1, 2, 2};
  EXPECT_EQ(r->randomInt(3, 1, &all), 1);
  EXPECT_EQ(r->get_currentSeed(), 5);  // checked before drawing
  // A range one step wide: every draw is one of its two bounds.
  double next = std::nextafter(1.0, 2.0);
  std::vector<double> both = {1.0, next};
  // With both possible values excluded no draw can succeed, so the search has to give up and
  // return the lower bound.
  EXPECT_EQ(r->randomFloat(next, 1.0, &both), 1.0);
}

TEST(FlxRandom, TheFullRangeWithExclusionsStaysInRange) {
  auto r = seeded(77);
  std::vector<int32_t> excludes = {0};
  for (int i = 0; i < 200; ++i) {
    // This range holds 2147483648 values, one more than int32 can count.
    int32_t v = r->randomInt(0, 2147483647, &excludes);
    ASSERT_GE(v, 0);
    ASSERT_NE(v, 0);
  }
}

TEST(FlxRandom, BoolAndSignAlwaysAdvanceOnce) {
  auto r = seeded(1);
  EXPECT_TRUE(r->randomBool(100));
  EXPECT_EQ(r->get_currentSeed(), 48271);
  // Even a chance of 0 or 100 takes a draw, so changing a chance does not shift the results that
  // follow.
  EXPECT_FALSE(r->randomBool(0));
  EXPECT_EQ(r->get_currentSeed(), 182605794);
  EXPECT_EQ(r->sign(100), 1);
  EXPECT_EQ(r->sign(0), -1);
}

TEST(FlxRandom, WeightedPick) {
  auto r = seeded(1);
  EXPECT_EQ(r->weightedPick({0, 0}), 0);
  EXPECT_EQ(r->get_currentSeed(), 1);  // a zero total draws nothing
  EXPECT_EQ(r->weightedPick({1}), 0);
  EXPECT_EQ(r->get_currentSeed(), 48271);  // a total of 1 takes one raw draw
  // A total of 1 uses the raw draw itself: 182605794 / M ~ 0.085 < 0.1.
  EXPECT_EQ(r->weightedPick({0.1, 0.9}), 0);
  // An entry of weight 0 is never picked while another has weight.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r->weightedPick({0, 5}), 1);
  // NaN makes the total NaN, and the pick falls back to index 0.
  EXPECT_EQ(r->weightedPick({std::numeric_limits<double>::quiet_NaN(), 1}), 0);
}

TEST(FlxRandom, GetObject) {
  auto r = seeded(1);
  std::vector<std::string> none;
  EXPECT_EQ(r->getObject(none), "");
  EXPECT_EQ(r->get_currentSeed(), 1);
  std::vector<std::string> items = {"a", "b", "c", "d", "e"};
  for (int i = 0; i < 30; ++i) {
    // Start 3 and end 1 are swapped, so only indices 1 to 3 can come out.
    std::string picked = r->getObject(items, nullptr, 3, 1);
    EXPECT_TRUE(picked == "b" || picked == "c" || picked == "d") << picked;
  }
  // The shared helper array holds one weight for each index in that range, so its content lasts
  // only until the next pick.
  EXPECT_EQ(FlxRandom::_arrayFloatHelper.size(), 3u);
  struct Case {
    int32_t start;
    std::optional<int32_t> end;
    std::string only;
  };
  // Indices are clamped into the array.
  for (Case c : {Case{-5, 0, "a"}, Case{10, std::nullopt, "e"}, Case{4, 99, "e"}})
    EXPECT_EQ(r->getObject(items, nullptr, c.start, c.end), c.only) << c.start;
  // The weights are shorter than the list, so items past the third cannot be picked.
  std::vector<double> weights = {0, 0, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r->getObject(items, &weights), "c");
}

TEST(FlxRandom, FloatNormalKeepsItsSpareAcrossAReseed) {
  auto r = seeded(42);
  double first = r->floatNormal();
  double rho = r->_floatNormalRho, sine = r->_floatNormalRand2;
  EXPECT_TRUE(r->_hasFloatNormalSpare);
  // Normal values are made in pairs and the second is kept. Reseeding does not discard it, so the
  // next call still returns the old spare and the new seed shows only after that.
  r->set_initialSeed(7);
  int32_t state = r->get_currentSeed();
  double second = r->floatNormal(10, 2);
  // The spare is stored unscaled: the mean 10 and deviation 2 of the later call are applied when
  // it is used.
  EXPECT_EQ(second, 2 * rho * sine + 10);
  EXPECT_EQ(r->get_currentSeed(), state);  // the spare takes no draw
  EXPECT_FALSE(r->_hasFloatNormalSpare);
  EXPECT_TRUE(std::isfinite(first));
}

TEST(FlxRandom, GreyColoursDrawRedAndAlphaOnly) {
  auto r = seeded(9);
  auto reference = seeded(9);
  util::FlxColor c = r->color(std::nullopt, std::nullopt, std::nullopt, true);
  EXPECT_EQ(c.get_red(), c.get_green());
  EXPECT_EQ(c.get_red(), c.get_blue());
  // One draw serves red, green and blue together, and a second one serves alpha.
  reference->randomInt(0, 255);
  reference->randomInt(0, 255);
  EXPECT_EQ(r->get_currentSeed(), reference->get_currentSeed());
  util::FlxColor fixed = r->color(util::FlxColor(0xFF102030), util::FlxColor(0xFF102030), 77);
  // Equal colour bounds fix every channel, and the alpha 77, or 0x4D, replaces the 0xFF of the
  // bounds.
  EXPECT_EQ(fixed.value(), 0x4D102030u);
}

TEST(FlxRandom, SameSeedSameSequence) {
  auto a = seeded(2024), b = seeded(2024);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a->randomInt(-50, 50), b->randomInt(-50, 50));
    ASSERT_EQ(a->randomFloat(-1, 3), b->randomFloat(-1, 3));
    ASSERT_EQ(a->floatNormal(), b->floatNormal());
  }
}

TEST(FlxRandom, ABrokenStateIsRepairedInsteadOfStuck) {
  auto r = seeded(1);
  // None of these can be multiplied into a usable state, and 1e20 is above the modulus, so each
  // must be brought back into range before the draw.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), 0.0, -3.0, 1e20}) {
    r->internalSeed = bad;
    double state = r->generate();
    EXPECT_GE(state, 1) << bad;
    EXPECT_LT(state, 2147483647) << bad;
  }
}

TEST(FlxRandom, UnseededGeneratorsStartInRange) {
  auto r = make<FlxRandom>();
  EXPECT_GE(r->initialSeed, 1);
  EXPECT_LE(r->initialSeed, 2147483646);
  EXPECT_EQ(r->get_currentSeed(), r->initialSeed);
}

}  // namespace
}  // namespace flixel::math

namespace flixel::math {
namespace {

TEST(FlxRandomRegistry, ScriptsReachTheDrawsByTheirNames) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.math.FlxRandom");
  ASSERT_NE(cls, nullptr);
  runtime::Dynamic seed(1);
  // The instance is made through the registered class with one argument, the seed, as a script
  // would do it.
  runtime::Dynamic r(cls->create(runtime::Args(&seed, 1)));
  EXPECT_EQ(runtime::Reflect::call(r, runtime::Symbol("int"), {}).asInt(), 48271);
  runtime::Dynamic dice[] = {runtime::Dynamic(5), runtime::Dynamic(5)};
  EXPECT_EQ(runtime::Reflect::call(r, runtime::Symbol("int"), dice).asInt(), 5);
  // The call with equal bounds drew nothing, so the state is still that of the first draw.
  EXPECT_EQ(runtime::Reflect::getProperty(r, runtime::Symbol("currentSeed")).asInt(), 48271);
  runtime::Reflect::setProperty(r, runtime::Symbol("currentSeed"), runtime::Dynamic(2147483647));
  // Writing the property goes through the setter and its clamp, not straight into the state.
  EXPECT_EQ(runtime::Reflect::getProperty(r, runtime::Symbol("currentSeed")).asInt(), 2147483646);
}

}  // namespace
}  // namespace flixel::math
