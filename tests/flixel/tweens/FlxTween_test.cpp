/*
 * Checks the life of a tween inside its manager: options, delays, callbacks, looping, chains,
 * cancelling and destruction. Each test has its own manager and moves time only by calling update
 * with a number of seconds, so no clock is involved. Several tests fix the order of the update
 * walk: tweens are updated in list order, finished ones are collected, and their completion runs
 * after the walk. Callbacks may cancel other tweens at either stage, which is where the order
 * matters most.
 */
#include "flixel/tweens/FlxTween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/tweens/misc/NumTween.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace {

using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenManager;
using runtime::Dynamic;
using runtime::Ref;

// A manager of its own and a log of callback events.
struct Fixture : testing::Test {
  Ref<FlxTweenManager> manager = runtime::make<FlxTweenManager>();
  std::vector<std::string> events;

  // Records the scale at the moment of the callback, so an event shows both who was called and how
  // far the tween was. It captures the fixture, which outlives the tweens of its test.
  Ref<runtime::Function> logger(std::string name) {
    return runtime::makeFunction([this, name](runtime::Args args) {
      events.push_back(name + ":" + std::to_string(args[0].as<FlxTween>()->scale));
      return Dynamic();
    });
  }
  Dynamic options(int type, std::vector<runtime::Anon::Field> extra = {}) {
    auto anon = runtime::makeAnon(std::move(extra));
    // Set after the extra fields, so the type argument wins over any "type" among them.
    anon->set("type", Dynamic(type));
    return Dynamic(anon);
  }
  // Goes from 0 to 1 without an ease, so the scale is the elapsed time divided by the duration.
  Ref<FlxTween> num(double duration, Dynamic opts = {}) { return manager->num(0, 1, duration, opts); }
};

using FlxTweenTest = Fixture;

TEST_F(FlxTweenTest, TypeAndDelaysAreNormalised) {
  struct Case {
    int given, stored;
    bool backward;
  };
  // 0 falls back to one-shot, 8. 16 is the backward flag without a run mode and gains 1, while 20
  // is 16 + 4 and already complete.
  for (Case c : {Case{0, 8, false}, Case{16, 17, true}, Case{2, 2, false}, Case{20, 20, true}}) {
    auto tween = num(1, options(c.given));
    EXPECT_EQ(tween->type, c.stored) << c.given;
    EXPECT_EQ(tween->backward, c.backward) << c.given;
  }
  auto tween = num(1);
  // Negative delays lose their sign instead of being refused or cut to 0.
  tween->setDelays(Dynamic(-1.0), Dynamic(-2.0));
  EXPECT_EQ(tween->startDelay, 1);
  EXPECT_EQ(tween->loopDelay, 2);
}

TEST_F(FlxTweenTest, OptionsWithoutTypeGetOneShotWrittenIn) {
  auto opts = runtime::makeAnon();
  // The default is written into the caller's own object, so it is read back from there.
  FlxTween::resolveTweenOptions(Dynamic(opts));
  EXPECT_EQ(opts->get("type").asInt(), FlxTween::ONESHOT);
}

TEST_F(FlxTweenTest, OneShotRunCallsEachCallbackOnceThenIsDestroyed) {
  auto tween = num(1, options(FlxTween::ONESHOT, {{"onStart", Dynamic(logger("start"))},
                                                  {"onUpdate", Dynamic(logger("update"))},
                                                  {"onComplete", Dynamic(logger("complete"))}}));
  // The first half starts the tween and reports an update. The second half reaches the end, where
  // only the completion is reported, and the manager then drops and destroys the tween.
  manager->update(0.5);
  manager->update(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"start:0.500000", "update:0.500000", "complete:1.000000"}));
  EXPECT_TRUE(manager->tweens().empty());
  EXPECT_TRUE(tween->isDestroyed());
}

TEST_F(FlxTweenTest, UpdateExactlyOnDelayDoesNotStart) {
  auto tween = num(1, options(FlxTween::ONESHOT, {{"startDelay", Dynamic(0.5)}, {"onStart", Dynamic(logger("start"))}}));
  // The elapsed time has to exceed the delay; being equal to it is not enough.
  manager->update(0.5);
  EXPECT_EQ(tween->scale, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(FlxTweenTest, LoopingRestartsFromZeroAndPingPongAlternates) {
  auto looping = num(1, options(FlxTween::LOOPING));
  // Four steps of 0.3 make 1.2 seconds, so the loop ends once on the way.
  for (int i = 0; i < 4; ++i) manager->update(0.3);
  EXPECT_EQ(looping->executions, 1);
  EXPECT_EQ(looping->_secondsSinceStart, 0);  // the overshoot of 0.2 is dropped
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(looping->scale, 0.5);

  auto pingpong = num(1, options(FlxTween::PINGPONG));
  std::vector<double> scales;
  for (int i = 0; i < 6; ++i) {
    manager->update(0.5);
    scales.push_back(pingpong->scale);
  }
  // The run turns round at each end: up to 1 in two steps, back to 0 in two, then up again.
  EXPECT_EQ(scales, (std::vector<double>{0.5, 1, 0.5, 0, 0.5, 1}));
}

// Four tweens where C's update cancels A: D takes A's place and misses the frame.
TEST_F(FlxTweenTest, RemovalDuringWalkSwapsInTheLastTween) {
  std::vector<std::string> order;
  std::vector<Ref<FlxTween>> t(4);
  // Logs a name and then runs an optional action, so a tween can cancel another in the middle of
  // the walk.
  auto tracker = [&](std::string name, std::function<void()> extra = nullptr) {
    return runtime::makeFunction([&order, name, extra](runtime::Args) {
      order.push_back(name);
      if (extra) extra();
      return Dynamic();
    });
  };
  t[0] = num(10, options(1, {{"onUpdate", Dynamic(tracker("A"))}}));
  t[1] = num(10, options(1, {{"onUpdate", Dynamic(tracker("B"))}}));
  t[2] = num(10, options(1, {{"onUpdate", Dynamic(tracker("C", [&] { t[0]->cancel(); }))}}));
  t[3] = num(10, options(1, {{"onUpdate", Dynamic(tracker("D"))}}));
  // The walk is at slot 2 when C cancels A. D moves into slot 0, which has been passed already,
  // and the list now ends after slot 2, so D waits for the next update.
  manager->update(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(manager->tweens().size(), 3u);
  EXPECT_EQ(manager->tweens()[0], t[3]);
  EXPECT_EQ(manager->tweens()[1], t[1]);
  EXPECT_EQ(manager->tweens()[2], t[2]);
}

TEST_F(FlxTweenTest, CancellingALaterTweenLetsTheLastOneRunThisFrame) {
  std::vector<std::string> order;
  // Declared before the tween that cancels it, because that callback captures it by reference and
  // it is only filled in afterwards.
  Ref<FlxTween> b;
  auto a = num(10, options(1, {{"onUpdate", Dynamic(runtime::makeFunction([&](runtime::Args) {
                                  order.push_back("A");
                                  b->cancel();
                                  return Dynamic();
                                }))}}));
  b = num(10, options(1, {{"onUpdate", Dynamic(logger("B"))}}));
  auto c = num(10, options(1, {{"onUpdate", Dynamic(runtime::makeFunction([&](runtime::Args) {
                                  order.push_back("C");
                                  return Dynamic();
                                }))}}));
  manager->update(0.1);
  // B leaves slot 1 while the walk is at slot 0. C moves into slot 1 and is reached next, so
  // nothing is skipped.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(events.empty());
}

TEST_F(FlxTweenTest, CollectedFinishedTweenIsFinishedUnlessDestroyed) {
  Ref<FlxTween> second;
  auto first = num(1, options(FlxTween::ONESHOT, {{"onComplete", Dynamic(runtime::makeFunction([&](runtime::Args) {
                                                    // All three tweens end in the same update.
                                                    // Completions run after the walk, so cancelling the
                                                    // second here destroys it before its turn.
                                                    second->cancel();
                                                    return Dynamic();
                                                  }))}}));
  second = num(1, options(FlxTween::PERSIST, {{"onComplete", Dynamic(logger("second"))}}));
  auto third = num(1, options(FlxTween::PERSIST, {{"onComplete", Dynamic(logger("third"))}}));
  manager->update(1);
  // The second is passed over because it was destroyed, and the third still gets its completion.
  EXPECT_EQ(events, (std::vector<std::string>{"third:1.000000"}));
}

TEST_F(FlxTweenTest, ChainRunsInOrderAndZeroDurationLinksDoNotStall) {
  auto a = num(1);
  auto b = num(1, options(FlxTween::ONESHOT, {{"onStart", Dynamic(logger("b"))}}));
  // Chaining takes b off the manager's list and parks it, so only a is counted below.
  a->wait(0)->then(b.get());
  EXPECT_EQ(manager->tweens().size(), 1u);
  manager->update(1);   // a ends; the pause is listed
  manager->update(0);   // the pause ends at once
  manager->update(0.5);
  // b starts with the update after the pause ends and gets the full 0.5 seconds of it.
  EXPECT_EQ(events, (std::vector<std::string>{"b:0.500000"}));
}

TEST_F(FlxTweenTest, StandaloneZeroDurationNeverRuns) {
  // Zero duration only works as a link in a chain. On its own the tween stays inactive and listed,
  // and never completes.
  auto tween = num(0, options(FlxTween::ONESHOT, {{"onComplete", Dynamic(logger("done"))}}));
  manager->update(1);
  EXPECT_FALSE(tween->active);
  EXPECT_EQ(manager->tweens().size(), 1u);
  EXPECT_TRUE(events.empty());
}

TEST_F(FlxTweenTest, CancelChainStopsTheParkedTweens) {
  auto a = num(1);
  auto b = num(1, options(FlxTween::ONESHOT, {{"onStart", Dynamic(logger("b"))}}));
  a->then(b.get());
  // Cancels a and also drops b, which is parked and on no list, so a plain cancel of a's own entry
  // would not be enough to check.
  a->cancelChain();
  manager->update(1);
  EXPECT_TRUE(manager->tweens().empty());
  EXPECT_TRUE(events.empty());
  a->cancel();  // destroyed already: nothing happens
}

TEST_F(FlxTweenTest, InactiveLoopWaitsForReactivation) {
  auto tween = num(1, options(FlxTween::LOOPING, {{"loopDelay", Dynamic(0.5)}}));
  tween->onComplete = runtime::makeFunction([&](runtime::Args) {
    // Switched off from inside its own completion, the tween cannot begin its next round and has
    // to remember that one is due.
    tween->set_active(false);
    return Dynamic();
  });
  manager->update(1);
  EXPECT_TRUE(tween->_waitingForRestart);
  // Switching it back on starts the postponed round, which uses the loop delay and not the start
  // delay.
  tween->set_active(true);
  EXPECT_FALSE(tween->_waitingForRestart);
  EXPECT_EQ(tween->_delayToUse, 0.5);
}

TEST_F(FlxTweenTest, QueriesNeedAnObject) {
  try {
    manager->cancelTweensOf(Dynamic());
    // Without this the test would pass if nothing was raised.
    FAIL();
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Cannot cancel tween variables of an object that is null.");
  }
}

TEST_F(FlxTweenTest, CompleteAllJumpsToTheEndAndLeavesLoopsAlone) {
  auto once = num(5, options(FlxTween::ONESHOT, {{"onComplete", Dynamic(logger("once"))}}));
  auto loop = num(5, options(FlxTween::LOOPING, {{"onComplete", Dynamic(logger("loop"))}}));
  // Moves the one-shot to its end at once but leaves its completion to the next update, so the log
  // is still empty here. A loop has no last end to jump to and stays as it is.
  manager->completeAll();
  EXPECT_EQ(once->scale, 1);
  EXPECT_TRUE(events.empty());
  manager->update(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"once:1.000000"}));
  EXPECT_EQ(manager->tweens().size(), 1u);
  EXPECT_EQ(manager->tweens()[0], loop);
}

TEST_F(FlxTweenTest, ClearDestroysWithoutCompletion) {
  auto tween = num(1, options(FlxTween::ONESHOT, {{"onComplete", Dynamic(logger("done"))}}));
  // Destroys the tweens without finishing them, so no completion is reported.
  manager->clear();
  EXPECT_TRUE(manager->tweens().empty());
  EXPECT_TRUE(tween->isDestroyed());
  EXPECT_TRUE(events.empty());
}

// A sound keeps its fade and the fade's update reaches the sound: the two
// must not outlive the manager the fade ran in.
TEST_F(FlxTweenTest, AManagerThatGoesDestroysTheTweensItStillHolds) {
  auto holder = runtime::makeAnon({});
  // Watches the holder without keeping it alive, which shows at the end whether it was really
  // freed.
  runtime::WeakRef<runtime::Anon> weakHolder(holder);
  Ref<FlxTween> tween = manager->num(0, 1, 1, options(FlxTween::ONESHOT),
                                     runtime::makeFunction([holder](runtime::Args) { return Dynamic(); }));
  // Closes a ring: the holder keeps the tween, the tween its callback, and the callback the
  // holder. Reference counts alone would never free it.
  holder->set("fade", Dynamic(tween));
  manager->update(0.5);
  // Drops the last reference to the manager. Destroying the tween makes it let go of its callback,
  // which opens the ring.
  manager = nullptr;
  EXPECT_TRUE(tween->isDestroyed());
  // The test's own references have to go before the weak one can be expected to be empty.
  tween = nullptr;
  holder = nullptr;
  EXPECT_FALSE(weakHolder);
}

TEST_F(FlxTweenTest, RemoveWithoutDestroyKeepsTheTweenUsable) {
  auto tween = num(1);
  // The second argument keeps the tween from being destroyed, so it can be added again and run as
  // usual.
  manager->remove(tween.get(), false);
  EXPECT_FALSE(tween->isDestroyed());
  manager->add(tween.get(), true);
  manager->update(0.5);
  EXPECT_EQ(tween->scale, 0.5);
}

}  // namespace
