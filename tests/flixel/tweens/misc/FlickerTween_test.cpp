/*
 * Feeds hand-chosen time steps to a tween that flickers an object's visible flag. The fixture
 * holds one object with that single field; the manager starts a tween on it, update moves the
 * tween on, and the flag is read back from the object. The cases cover the cycle, cancelling, the
 * start delay, the fallback period and the field names the tween answers to.
 */
#include "flixel/tweens/misc/FlickerTween.h"

#include <gtest/gtest.h>

#include <vector>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"

namespace {

using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenManager;
using flixel::tweens::misc::FlickerTween;
using runtime::Dynamic;
using runtime::Ref;

struct FlickerTweenTest : testing::Test {
  Ref<FlxTweenManager> manager = runtime::make<FlxTweenManager>();
  Ref<runtime::Anon> basic = runtime::makeAnon({{"visible", Dynamic(true)}});
  Dynamic b{basic};
  bool visible() const { return basic->get("visible").asBool(); }
};

TEST_F(FlickerTweenTest, DefaultsHideTheFirstHalfOfEachCycleAndEndVisible) {
  manager->flicker(b, 0.16, 0.08);
  struct Step {
    double elapsed;
    bool visible;
  };
  // The running totals are 0.02, 0.05, 0.07, 0.09 and 0.14 s. With a period of 0.08 s the flag is
  // false in the first 0.04 s of a cycle, and 0.09 lies 0.01 into the second one.
  for (Step s : {Step{0.02, false}, Step{0.03, true}, Step{0.02, true}, Step{0.02, false}, Step{0.05, true}}) {
    manager->update(s.elapsed);
    EXPECT_EQ(visible(), s.visible) << s.elapsed;
  }
  manager->update(0.1);
  EXPECT_TRUE(visible());
  EXPECT_TRUE(manager->tweens().empty());
}

TEST_F(FlickerTweenTest, EndVisibilityAlsoHoldsOnCancel) {
  manager->flicker(b, 1, 0.08, Dynamic(runtime::makeAnon({{"endVisibility", Dynamic(false)}})));
  EXPECT_TRUE(manager->isFlickering(b));
  // No time has passed, so the false read below comes from the cancel and not from a finished run.
  manager->stopFlickering(b);
  EXPECT_FALSE(manager->isFlickering(b));
  EXPECT_FALSE(visible());
}

TEST_F(FlickerTweenTest, DelayLeavesVisibilityAlone) {
  manager->flicker(b, 1, 0.08, Dynamic(runtime::makeAnon({{"startDelay", Dynamic(1)}})));
  basic->set("visible", Dynamic(true));
  manager->update(0.5);
  EXPECT_TRUE(visible());
}

TEST_F(FlickerTweenTest, NonPositivePeriodFallsBackToOneFrame) {
  auto tween = manager->flicker(b, 1, -1);
  EXPECT_DOUBLE_EQ(static_cast<FlickerTween*>(tween.get())->period, 1.0 / 60);
}

TEST_F(FlickerTweenTest, AnswersToVisibleAndFlickerOnly) {
  auto tween = manager->flicker(b, 1, 0.08);
  EXPECT_TRUE(tween->isTweenOf(b, Dynamic("flicker")));
  EXPECT_TRUE(tween->isTweenOf(b, Dynamic("visible")));
  EXPECT_FALSE(tween->isTweenOf(b, Dynamic("alpha")));
  EXPECT_THROW(manager->flicker(Dynamic(), 1, 0.08), runtime::Error);
}

}  // namespace
