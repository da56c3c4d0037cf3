/*
 * Runs property tweens, along with the number, angle and colour tweens, against a small object and
 * compares what lands in its fields. Tests build option and target objects with the fixture's
 * helpers, hand them to the manager, and step time with update, so each expected number follows
 * from the elapsed share of the duration. Much of it is about when things happen: which errors
 * come at creation and which at the first update, when start values are read, and what is written
 * during a delay.
 */
#include "flixel/tweens/misc/VarTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/tweens/misc/AngleTween.h"
#include "flixel/tweens/misc/ColorTween.h"
#include "flixel/tweens/misc/NumTween.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace {

using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenManager;
using flixel::tweens::misc::VarTween;
using runtime::Dynamic;
using runtime::Ref;

// A stand-in sprite: x, angle, color, alpha and a nested scale point.
struct Fixture : testing::Test {
  Ref<FlxTweenManager> manager = runtime::make<FlxTweenManager>();
  // Kept as its own member so that tests can read the nested point directly and compare it with
  // the object a dotted path resolves to.
  Ref<runtime::Anon> scale = runtime::makeAnon({{"x", Dynamic(1)}, {"y", Dynamic(1)}});
  Ref<runtime::Anon> sprite = runtime::makeAnon({{"x", Dynamic(0)},
                                                 {"angle", Dynamic(0)},
                                                 {"color", Dynamic(0)},
                                                 {"alpha", Dynamic(1)},
                                                 {"scale", Dynamic(scale)}});
  Dynamic s{sprite};

  static Dynamic values(std::vector<runtime::Anon::Field> fields) { return Dynamic(runtime::makeAnon(std::move(fields))); }
  static Dynamic delayed(double delay) {
    return values({{"type", Dynamic(FlxTween::ONESHOT)}, {"startDelay", Dynamic(delay)}});
  }
  // Gives back the error text, or an empty string when nothing was thrown, so a missing error
  // shows up as a failed text comparison.
  static std::string errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const runtime::Error& e) {
      return e.what();
    }
    return "";
  }
};

using VarTweenTest = Fixture;

// The delay and the run last 1 s each. The start value 50 is read as the delay ends, so half a
// second later x is 50 + (100 - 50) * 0.5 = 75; a start taken at creation would have given 50.
TEST_F(VarTweenTest, StartValuesAreTakenWhenTheDelayEnds) {
  auto tween = manager->tween(s, values({{"x", Dynamic(100)}}), 1, delayed(1));
  manager->update(0.5);
  sprite->set("x", Dynamic(50));  // moved by other code during the delay
  manager->update(0.5);
  EXPECT_EQ(sprite->get("x").asFloat(), 50);  // nothing written while waiting
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(sprite->get("x").asFloat(), 75);
  manager->update(0.5);
  EXPECT_EQ(sprite->get("x").asFloat(), 100);
}

TEST_F(VarTweenTest, DottedPathReachesTheNestedObject) {
  auto tween = manager->tween(s, values({{"scale.x", Dynamic(2)}}), 1);
  auto* var = static_cast<VarTween*>(tween.get());
  // The path is already resolved here, before any update. ASSERT stops the test on a wrong size,
  // because the lines below index element 0.
  ASSERT_EQ(var->_propertyInfos.size(), 1u);
  EXPECT_EQ(var->_propertyInfos[0].object, Dynamic(scale));
  EXPECT_EQ(var->_propertyInfos[0].field.str(), "x");
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(scale->get("x").asFloat(), 1.5);
}

TEST_F(VarTweenTest, IsTweenOfAndQueriesByPath) {
  struct Case {
    Dynamic object;
    Dynamic field;
    bool expected;
  };
  // The tween stores the innermost object and the last name of the path, so it answers to scale
  // with "x" but not to the sprite with "scale.x". Without a field it answers for the sprite as
  // well.
  auto tween = manager->tween(s, values({{"scale.x", Dynamic(2)}}), 1);
  for (const Case& c : {Case{s, Dynamic(), true}, Case{Dynamic(scale), Dynamic(), true},
                        Case{Dynamic(scale), Dynamic("x"), true}, Case{s, Dynamic("scale.x"), false},
                        Case{s, Dynamic("scale"), false}, Case{Dynamic(scale), Dynamic("y"), false}})
    EXPECT_EQ(tween->isTweenOf(c.object, c.field), c.expected) << c.field.toString();

  // The manager walks the dotted path itself before asking the tweens, so here the sprite with
  // "scale.x" does match. A path that leads nowhere is just no match, while creating a tween on
  // one throws.
  EXPECT_TRUE(manager->containsTweensOf(s, {"scale.x"}));
  EXPECT_TRUE(manager->containsTweensOf(Dynamic(scale), {"x"}));
  EXPECT_FALSE(manager->containsTweensOf(s, {"scale.y"}));
  EXPECT_FALSE(manager->containsTweensOf(s, {"nothing.x"}));
  manager->cancelTweensOf(s, {"scale.x"});
  EXPECT_TRUE(manager->tweens().empty());
}

TEST_F(VarTweenTest, ErrorTexts) {
  for (Dynamic bad : {Dynamic(), Dynamic(3), Dynamic(true)})
    EXPECT_EQ(errorOf([&] { manager->tween(s, bad, 1); }),
              "Unsupported properties container - use an object containing key/value pairs.");
  // Only the objects leading up to the last name are looked up at creation. A wrong step there
  // throws at once and leaves no tween behind, whereas a wrong last name is found when the first
  // update reads the start value.
  EXPECT_EQ(errorOf([&] { manager->tween(s, values({{"missing.x", Dynamic(1)}}), 1); }),
            "The object does not have the property \"missing\" in \"missing.x\"");
  EXPECT_TRUE(manager->tweens().empty());

  manager->tween(s, values({{"missing", Dynamic(1)}}), 1);
  EXPECT_EQ(errorOf([&] { manager->update(0.1); }), "The object does not have the property \"missing\"");
  // The failed tween is still registered, so it has to go before the next case updates the same
  // manager.
  manager->clear();

  sprite->set("x", Dynamic(NAN));
  manager->tween(s, values({{"x", Dynamic(1)}}), 1);
  EXPECT_EQ(errorOf([&] { manager->update(0.1); }), "The property \"x\" is not numeric.");
  manager->clear();

  EXPECT_EQ(errorOf([&] { manager->tween(Dynamic(), values({{"x", Dynamic(1)}}), 1); }),
            "Cannot tween variables of an object that is null.");
}

TEST_F(VarTweenTest, NullTargetMeansZeroAndBackwardEndsAtStart) {
  sprite->set("x", Dynamic(40));
  manager->tween(s, values({{"x", Dynamic()}}), 1);
  manager->update(1);
  EXPECT_EQ(sprite->get("x").asFloat(), 0);

  sprite->set("x", Dynamic(10));
  // A backward run goes from the target to the start value, so after the full second x is back at
  // 10 and not at 90.
  manager->tween(s, values({{"x", Dynamic(90)}}), 1, values({{"type", Dynamic(FlxTween::BACKWARD | FlxTween::ONESHOT)}}));
  manager->update(1);
  EXPECT_EQ(sprite->get("x").asFloat(), 10);
}

TEST_F(VarTweenTest, LoopsKeepTheirFirstStartValue) {
  manager->tween(s, values({{"x", Dynamic(100)}}), 1, values({{"type", Dynamic(FlxTween::LOOPING)}}));
  manager->update(1);
  // This write must not become a new start value. The second loop still runs from 0 to 100 and
  // gives 50 at half time; starting again from 50 would give 75.
  sprite->set("x", Dynamic(50));
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(sprite->get("x").asFloat(), 50);
}

TEST_F(VarTweenTest, CompleteTweensOfReachesTargetsAndCompletesNextUpdate) {
  int completed = 0;
  auto opts = values({{"type", Dynamic(FlxTween::ONESHOT)},
                      {"onComplete", Dynamic(runtime::makeFunction([&](runtime::Args) {
                         ++completed;
                         return Dynamic();
                       }))}});
  manager->tween(s, values({{"x", Dynamic(100)}}), 10, opts);
  manager->update(0.1);
  // Writes the targets straight away but leaves finishing to the next update, so the callback
  // count stays 0 until then.
  manager->completeTweensOf(s);
  EXPECT_EQ(sprite->get("x").asFloat(), 100);
  EXPECT_EQ(completed, 0);
  manager->update(0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(manager->tweens().empty());
}

TEST_F(VarTweenTest, NumAngleAndColourWriteDuringTheDelay) {
  std::vector<double> received;
  auto fn = runtime::makeFunction([&](runtime::Args args) {
    received.push_back(args[0].asFloat());
    return Dynamic();
  });
  manager->num(10, 20, 1, delayed(1), fn);
  manager->angle(s, -30, 30, 1, delayed(1));
  EXPECT_EQ(sprite->get("angle").asFloat(), -30);  // shown at once
  manager->update(0.5);
  // Exactly one call so far: creating the number tween does not call the function, but an update
  // within the delay does, with the start value.
  EXPECT_EQ(received, std::vector<double>{10});
  EXPECT_EQ(sprite->get("angle").asFloat(), -30);
  manager->update(1);
  manager->update(0.5);
  EXPECT_EQ(received.back(), 20);
}

TEST_F(VarTweenTest, AngleTweenWrapsOnTheSpriteOnly) {
  auto tween = manager->angle(s, 0, 720, 1);
  // 0.7 of 720 is 504, which is written to the sprite as 504 - 360 = 144. The full 720 wraps to 0
  // there, while the tween keeps the unwrapped number.
  manager->update(0.7);
  EXPECT_NEAR(sprite->get("angle").asFloat(), 144, 1e-9);
  manager->update(0.3);
  EXPECT_EQ(sprite->get("angle").asFloat(), 0);
  EXPECT_EQ(static_cast<flixel::tweens::misc::AngleTween*>(tween.get())->angle, 720);
  EXPECT_FALSE(tween->isTweenOf(s, Dynamic("x")));
}

TEST_F(VarTweenTest, ColourTweenBlendsClampsAndSetsAlpha) {
  auto tween = manager->color(s, 1, 0xFFFF0000u, 0xFF0000FFu);
  manager->update(0.5);
  auto* colour = static_cast<flixel::tweens::misc::ColorTween*>(tween.get());
  // Half of 255 is 127.5, and the fraction is dropped, so red and blue both become 7F.
  EXPECT_EQ(colour->color, 0xFF7F007Fu);
  EXPECT_EQ(sprite->get("alpha").asFloat(), 1);

  colour->scale = 2;  // an overshooting ease
  colour->startColor = 0x00000000u;
  colour->endColor = 0xFFFFFFFFu;
  // At 0.6 s this ease returns 2.4, which would put a channel at 255 * 2.4 = 612. Each one has to
  // stop at FF instead of spilling into its neighbour.
  colour->ease = runtime::makeFunction([](runtime::Args args) { return Dynamic(args[0].asFloat() * 4); });
  manager->update(0.1);
  EXPECT_EQ(colour->color, 0xFFFFFFFFu);
}

}  // namespace
