/*
 * Shakes a sprite by moving its offset at random, so the checks test bounds and restoring rather
 * than exact positions. The fixture starts the offset at (3, 4), away from zero, so that going
 * back to the old value differs from being reset.
 */
#include "flixel/tweens/misc/ShakeTween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"

namespace {

using flixel::tweens::FlxTweenManager;
using runtime::Dynamic;
using runtime::Ref;

struct ShakeTweenTest : testing::Test {
  Ref<FlxTweenManager> manager = runtime::make<FlxTweenManager>();
  Ref<runtime::Anon> offset = runtime::makeAnon({{"x", Dynamic(3)}, {"y", Dynamic(4)}});
  Ref<runtime::Anon> sprite =
      runtime::makeAnon({{"width", Dynamic(100)}, {"height", Dynamic(40)}, {"offset", Dynamic(offset)}});
  Dynamic s{sprite};
};

TEST_F(ShakeTweenTest, StaysWithinReachIncludingTheDelayAndRestoresAtTheEnd) {
  // The reach is the intensity times the size: 0.05 * 100 = 5 on x and 0.05 * 40 = 2 on y. Ten
  // steps of 0.1 s cover the 0.5 s delay and half of the run; update(1) then passes the end at 1.5
  // s.
  manager->shake(s, 0.05, 1, 0x11, Dynamic(runtime::makeAnon({{"startDelay", Dynamic(0.5)}})));
  bool movedX = false;
  for (int i = 0; i < 10; ++i) {
    manager->update(0.1);
    double x = offset->get("x").asFloat(), y = offset->get("y").asFloat();
    EXPECT_LE(std::fabs(x - 3), 5);
    EXPECT_LE(std::fabs(y - 4), 2);
    movedX = movedX || x != 3;
  }
  EXPECT_TRUE(movedX);
  manager->update(1);
  EXPECT_EQ(offset->get("x").asFloat(), 3);
  EXPECT_EQ(offset->get("y").asFloat(), 4);
}

TEST_F(ShakeTweenTest, YAxisLeavesXAlone) {
  auto tween = manager->shake(s, 0.05, 1, 0x10);
  manager->update(0.1);
  EXPECT_EQ(offset->get("x").asFloat(), 3);
  EXPECT_TRUE(tween->isTweenOf(s, Dynamic("shake")));
  EXPECT_FALSE(tween->isTweenOf(s, Dynamic("x")));
  EXPECT_THROW(manager->shake(Dynamic()), runtime::Error);
}

}  // namespace
