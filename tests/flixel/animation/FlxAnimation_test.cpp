#include "flixel/animation/FlxAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "SpriteFixture.h"
#include "flixel/animation/FlxPrerotatedAnimation.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Error.h"

namespace spritetest {
namespace {

using flixel::animation::FlxPrerotatedAnimation;

class FlxAnimationTest : public SpriteTest {
 protected:
  // Frames [0, 1, 2] of a five-frame strip, at `rate` frames a second.
  FlxAnimation& make(double rate, bool looped, int loopPoint = 0) {
    sprite = strip(5);
    sprite->animation->add("a", std::vector<int32_t>{0, 1, 2}, rate, looped);
    FlxAnimation& anim = *sprite->animation->getByName("a");
    anim.loopPoint = loopPoint;
    reports = std::make_unique<Reports>(*sprite->animation);
    return anim;
  }
  Ref<FlxSprite> sprite;
  std::unique_ptr<Reports> reports;
};

TEST_F(FlxAnimationTest, FrameDurationFollowsTheRate) {
  struct Case {
    double rate, duration;
  } cases[] = {{24, 1.0 / 24}, {10, 0.1}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    FlxAnimation& anim = make(c.rate, true);
    EXPECT_DOUBLE_EQ(anim.frameDuration, c.duration) << c.rate;
  }
}

TEST_F(FlxAnimationTest, NonLoopingEndsOnItsLastFrameWithOneReport) {
  FlxAnimation& anim = make(10, false);
  sprite->animation->play("a");
  sprite->animation->update(0.35);
  EXPECT_EQ(anim.curFrame, 2);
  EXPECT_TRUE(anim.finished);
  EXPECT_EQ(reports->finishes, 1);
  EXPECT_NEAR(anim._frameTimer, 0.05, 1e-9);
  EXPECT_EQ(sprite->animation->frameIndex, 2);
}

TEST_F(FlxAnimationTest, ATimerEqualToTheFrameDurationDoesNotAdvance) {
  FlxAnimation& anim = make(4, true);
  sprite->animation->play("a");
  sprite->animation->update(0.25);
  EXPECT_EQ(anim.curFrame, 0);
  sprite->animation->update(1e-9);
  EXPECT_EQ(anim.curFrame, 1);
}

TEST_F(FlxAnimationTest, LoopingWrapsToTheLoopPointAndReportsEachWrap) {
  FlxAnimation& anim = make(10, true, 1);
  sprite->animation->play("a");
  sprite->animation->update(0.35);  // 0 -> 1 -> 2 -> 1
  EXPECT_EQ(anim.curFrame, 1);
  EXPECT_EQ(reports->loops, 1);
  sprite->animation->update(1.0);  // ten more steps between 1 and 2
  EXPECT_EQ(anim.curFrame, 1);
  EXPECT_EQ(reports->loops, 6);
  EXPECT_FALSE(anim.finished);
  EXPECT_EQ(reports->finishes, 0);
}

TEST_F(FlxAnimationTest, ReversedLoopJumpsFromTheLoopPointToTheLastFrame) {
  FlxAnimation& anim = make(10, true, 0);
  sprite->animation->play("a", false, true);
  EXPECT_EQ(anim.curFrame, 2);
  sprite->animation->update(0.25);  // 2 -> 1 -> 0
  EXPECT_EQ(anim.curFrame, 0);
  sprite->animation->update(0.1);
  EXPECT_EQ(anim.curFrame, 2);
  EXPECT_EQ(reports->loops, 1);
}

TEST_F(FlxAnimationTest, RateZeroFinishesAtOnceReportingTwice) {
  FlxAnimation& anim = make(0, true);
  sprite->animation->play("a");
  EXPECT_TRUE(anim.finished);
  EXPECT_EQ(reports->finishes, 2);
  sprite->animation->update(10);
  EXPECT_EQ(anim.curFrame, 0);
}

TEST_F(FlxAnimationTest, PlayWithoutForceOnlyResumes) {
  FlxAnimation& anim = make(10, true);
  sprite->animation->play("a");
  sprite->animation->update(0.15);
  anim.pause();
  anim.play();
  EXPECT_FALSE(anim.paused);
  EXPECT_EQ(anim.curFrame, 1);
  anim.play(true);
  EXPECT_EQ(anim.curFrame, 0);
  anim.play(true, true);
  EXPECT_EQ(anim.curFrame, 2);
}

TEST_F(FlxAnimationTest, FinishAndResetReportAndShowTheirEndFrames) {
  FlxAnimation& anim = make(10, true);
  sprite->animation->play("a");
  anim.finish();
  EXPECT_EQ(anim.curFrame, 2);
  EXPECT_EQ(reports->finishes, 1);
  anim.reset();
  EXPECT_EQ(anim.curFrame, 0);
  EXPECT_EQ(reports->finishes, 2);
  EXPECT_TRUE(anim.finished && anim.paused);
}

TEST_F(FlxAnimationTest, AnimationAndGlobalTimeScalesMultiply) {
  FlxAnimation& anim = make(10, true);
  anim.timeScale = 2;
  flixel::FlxG::animationTimeScale = 0.5;
  sprite->animation->play("a");
  sprite->animation->update(0.15);
  EXPECT_EQ(anim.curFrame, 1);
  sprite->animation->timeScale = 3;
  sprite->animation->update(0.1);  // 0.05 + 0.3: three more frames
  EXPECT_EQ(anim.curFrame, 1);
  EXPECT_EQ(reports->loops, 1);
}

TEST_F(FlxAnimationTest, AHugeFrameRateNeverStallsTheUpdate) {
  FlxAnimation& anim = make(1e12, true);
  sprite->animation->play("a");
  sprite->animation->update(1.0);
  EXPECT_LE(reports->indices.size(), size_t(FlxAnimation::MAX_FRAMES_PER_UPDATE) + 2);
  EXPECT_LT(anim._frameTimer, 3 * anim.frameDuration);  // whole loops dropped
  EXPECT_GE(anim.curFrame, 0);
  EXPECT_LE(anim.curFrame, 2);
}

// Without anyone watching, the frames one update passes are not shown on
// the way; the update must still end exactly where showing each one ends.
TEST_F(FlxAnimationTest, UnwatchedUpdatesEndWhereWatchedOnesDo) {
  struct Case {
    const char* name;
    double rate;
    bool looped, reversed;
    int loopPoint;
    std::vector<double> steps;
    double slowSecondFrame;  // the duration of the strip's frame 1, 0 for the rate's
  } cases[] = {
      {"forwards, looping", 10, true, false, 0, {0.35, 0.01, 1.0}, 0},
      {"forwards to the end", 10, false, false, 0, {0.25, 0.3}, 0},
      {"reversed, looping to a loop point", 10, true, true, 1, {0.45, 0.2}, 0},
      {"reversed to the start", 10, false, true, 0, {0.5}, 0},
      {"a frame of its own duration", 10, true, false, 0, {0.2, 0.25, 0.7}, 0.3},
      {"too far behind", 1e12, true, false, 0, {1.0, 1.0}, 0},
  };
  // Where it is, what it shows (the sprite's frame by its place in the
  // strip), whether it finished and the time left over.
  using State = std::tuple<int32_t, int32_t, int32_t, int32_t, bool, double>;
  for (const Case& c : cases) {
    auto run = [&](bool watched) {
      Ref<FlxSprite> s = strip(5);
      if (c.slowSecondFrame > 0) s->frames->frames[1]->duration = c.slowSecondFrame;
      s->animation->add("a", std::vector<int32_t>{4, 1, 3}, c.rate, c.looped);
      FlxAnimation& anim = *s->animation->getByName("a");
      anim.loopPoint = c.loopPoint;
      if (watched) s->animation->onFrameChange.add([](FlxAnimationController::Name, int32_t, int32_t) {});
      s->animation->play("a", false, c.reversed);
      for (double elapsed : c.steps) s->animation->update(elapsed);
      return State(anim.curFrame, anim.curIndex, s->animation->frameIndex,
                   s->animation->getFrameIndex(s->frame.get()), anim.finished, anim._frameTimer);
    };
    EXPECT_EQ(run(false), run(true)) << c.name;
  }
}

// A loop or finish listener is told with the frame it came to shown, even
// when nobody watches the frames before it.
TEST_F(FlxAnimationTest, LoopAndFinishListenersSeeTheirFrameShown) {
  sprite = strip(5);
  sprite->animation->add("loop", std::vector<int32_t>{4, 1, 3}, 10, true);
  sprite->animation->add("once", std::vector<int32_t>{4, 1, 3}, 10, false);
  sprite->animation->getByName("loop")->loopPoint = 1;
  std::vector<int32_t> atLoop, atFinish;
  FlxAnimationController& c = *sprite->animation;
  c.onLoop.add([&](FlxAnimationController::Name) { atLoop.push_back(c.frameIndex); });
  c.onFinish.add([&](FlxAnimationController::Name) { atFinish.push_back(c.frameIndex); });
  c.play("loop");
  c.update(0.45);  // 4, 1, 3, 1 (wrapped), 3
  EXPECT_EQ(atLoop, (std::vector<int32_t>{1}));
  EXPECT_EQ(c.frameIndex, 3);
  c.play("once");
  c.update(0.45);
  EXPECT_EQ(atFinish, (std::vector<int32_t>{3}));
  EXPECT_EQ(c.frameIndex, 3);
}

// What a report's listener changes holds for the rest of the same update:
// a finish listener that makes the animation loop sees it go on with the
// time left, and a listener it adds hears the frames after.
TEST_F(FlxAnimationTest, AReportListenerChangesTheRestOfTheUpdate) {
  sprite = strip(5);
  sprite->animation->add("once", std::vector<int32_t>{4, 1, 3}, 10, false);
  FlxAnimationController& c = *sprite->animation;
  FlxAnimation& anim = *c.getByName("once");
  std::vector<int32_t> heard;
  c.onFinish.add([&](FlxAnimationController::Name) {
    anim.looped = true;
    anim.finished = false;
  });
  c.onLoop.add([&](FlxAnimationController::Name) {
    if (heard.empty())
      c.onFrameChange.add([&](FlxAnimationController::Name, int32_t, int32_t i) { heard.push_back(i); });
  });
  c.play("once");
  c.update(0.65);  // 4, 1, 3 (finished, made to loop), 4 (wrapped), 1, 3
  EXPECT_FALSE(anim.finished);
  EXPECT_EQ(heard, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(c.frameIndex, 3);
}

namespace {
// A sprite class with a frame setter of its own, recording what it is shown.
class FrameRecorder : public FlxSprite {
 public:
  FlxFrame* set_frame(FlxFrame* value) override {
    if (value) shown.push_back(value);
    return FlxSprite::set_frame(value);
  }
  bool seesEveryFrame() const override { return true; }
  std::vector<FlxFrame*> shown;
};
}  // namespace

TEST_F(FlxAnimationTest, ASpriteClassWithItsOwnFrameSetterIsShownEveryFramePassed) {
  auto recorder = runtime::make<FrameRecorder>();
  recorder->loadGraphic(Dynamic(bitmap(50, 10)), true, 10, 10);
  recorder->animation->add("a", std::vector<int32_t>{4, 1, 3}, 10, true);
  recorder->animation->play("a");
  recorder->shown.clear();
  recorder->animation->update(0.35);
  const auto& frames = recorder->frames->frames;
  EXPECT_EQ(recorder->shown,
            (std::vector<FlxSprite::FlxFrame*>{frames[1].get(), frames[3].get(), frames[4].get()}));
}

// The frame's duration comes from the list's entry at the current place,
// even when a script has changed that entry since the frame was shown:
// strip frame i lasts (i + 1) / 20 s here.
TEST_F(FlxAnimationTest, AnEntryChangedUnderTheShownFrameTimesTheNextUpdate) {
  struct Case {
    const char* name;
    int32_t entry;
    double step;
    int32_t place, frameIndex;
  } cases[] = {
      {"unchanged, still within frame 0", 0, 0.04, 0, 0},
      {"now frame 4, still within it", 4, 0.2, 0, 0},
      {"now frame 4, past it", 4, 0.26, 1, 1},
      {"now a frame the strip lacks", 9, 0.15, 1, 1},
  };
  for (const Case& c : cases) {
    FlxAnimation& anim = make(10, true);
    for (size_t i = 0; i < 5; ++i) sprite->frames->frames[i]->duration = 0.05 * double(i + 1);
    sprite->animation->play("a");
    anim.frames->items[0] = Dynamic(c.entry);
    sprite->animation->update(c.step);
    EXPECT_EQ(anim.curFrame, c.place) << c.name;
    EXPECT_EQ(sprite->animation->frameIndex, c.frameIndex) << c.name;
  }
}

TEST_F(FlxAnimationTest, CloneSharesTheFrameList) {
  FlxAnimation& anim = make(10, true);
  anim.loopPoint = 1;
  Ref<flixel::animation::FlxBaseAnimation> cloned = anim.clone(sprite->animation.get());
  auto* copy = static_cast<FlxAnimation*>(cloned.get());
  ASSERT_NE(copy, nullptr);
  copy->frames->push(Dynamic(4));
  EXPECT_EQ(ints(anim), (std::vector<int32_t>{0, 1, 2, 4}));
  EXPECT_EQ(copy->loopPoint, 0);
  EXPECT_EQ(copy->frameRate, 10);
}

TEST_F(FlxAnimationTest, AnEmptyFrameListPlaysNothing) {
  make(10, true);
  auto anim = runtime::make<FlxAnimation>(sprite->animation.get(), "empty", runtime::makeArray(), 10);
  anim->play(false, false, -1);
  anim->update(1);
  anim->play(true, true, 3);
  anim->finish();
  EXPECT_EQ(anim->curFrame, 0);
  EXPECT_EQ(anim->curIndex, 0);
}

TEST(FlxPrerotatedAnimation, AngleSelectsTheNearestBakedCopy) {
  struct Case {
    double angle;
    int32_t index;
  } cases[] = {{0, 0}, {350, 0}, {-10, 0}, {11.25, 0}, {12, 1}, {45, 2}, {-90, 12}, {720 + 22.5, 1}};
  for (const Case& c : cases) {
    auto anim = runtime::make<FlxPrerotatedAnimation>(nullptr, 22.5);
    EXPECT_EQ(anim->rotations, 16);
    anim->set_angle(c.angle);
    EXPECT_EQ(anim->curIndex, c.index) << c.angle;
  }
}

TEST(FlxPrerotatedAnimation, NaNAngleThrows) {
  auto anim = runtime::make<FlxPrerotatedAnimation>(nullptr, 22.5);
  try {
    anim->set_angle(std::numeric_limits<double>::quiet_NaN());
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.value().toString(), "angle must not be NaN");
  }
}

TEST(FlxPrerotatedAnimation, BakedAnglesWithoutCopiesNeverDivideByZero) {
  for (double baked : {0.0, -30.0, 1e9, std::numeric_limits<double>::infinity()}) {
    auto anim = runtime::make<FlxPrerotatedAnimation>(nullptr, baked);
    EXPECT_EQ(anim->rotations, 1) << baked;
    anim->set_angle(123);
    EXPECT_EQ(anim->curIndex, 0) << baked;
    anim->set_angle(std::numeric_limits<double>::infinity());
    EXPECT_EQ(anim->curIndex, 0) << baked;
  }
}

}  // namespace
}  // namespace spritetest
