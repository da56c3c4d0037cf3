/*
 * Reaches tweens the way scripts do, by class, method and property name, and checks that this ends
 * in the same global manager and setters as C++ calls. Both tests leave the global manager empty,
 * and the count in the first relies on finding it so.
 */
#include <gtest/gtest.h>

#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"

namespace {

using flixel::tweens::FlxTween;
using runtime::Dynamic;
using runtime::Reflect;

Dynamic tweenClass() { return Dynamic(runtime::Registry::findClass("flixel.tweens.FlxTween")); }

// Scripts reach the shortcuts by name with trailing arguments left out; they
// act on the global manager.
TEST(FlxTweenRegistryTest, ShortcutsByNameUseTheGlobalManagerAndDefaults) {
  auto sprite = runtime::makeAnon({{"x", Dynamic(0)}, {"immovable", Dynamic(false)}});
  auto values = runtime::makeAnon({{"x", Dynamic(10)}});
  Dynamic args[2] = {Dynamic(sprite), Dynamic(values)};
  // Only the first two arguments are passed, so the duration of 1 has to come from the default.
  Dynamic made = Reflect::call(tweenClass(), "tween", runtime::Args(args, 2));
  ASSERT_TRUE(made.as<FlxTween>());
  EXPECT_EQ(made.as<FlxTween>()->duration, 1);
  EXPECT_EQ(Reflect::getProperty(tweenClass(), "globalManager").asObject(), FlxTween::globalManager.get());
  EXPECT_EQ(FlxTween::globalManager->tweens().size(), 1u);

  // The null in place of a field list makes the call cancel every tween of the sprite.
  Dynamic query[2] = {Dynamic(sprite), Dynamic()};
  Reflect::call(tweenClass(), "cancelTweensOf", runtime::Args(query, 2));
  EXPECT_TRUE(FlxTween::globalManager->tweens().empty());
}

TEST(FlxTweenRegistryTest, TypeWrittenByPropertyRunsTheSetter) {
  auto tween = FlxTween::num(0, 1, 1);
  // 16 is the backward flag alone. The setter adds 1 to complete the type, so 17 shows that the
  // field was not written directly.
  Reflect::setProperty(Dynamic(tween), "type", Dynamic(16));
  EXPECT_EQ(tween->type, 17);
  EXPECT_TRUE(Reflect::getProperty(Dynamic(tween), "backward").asBool());
  EXPECT_EQ(Reflect::getProperty(tweenClass(), "PINGPONG").asInt(), 4);
  // The tween was created in the global manager and would otherwise still be listed for later
  // tests.
  FlxTween::globalManager->clear();
}

}  // namespace
