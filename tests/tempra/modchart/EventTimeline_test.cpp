// The timeline of a modchart: when events are due, the order they run in,
// eases and step callbacks over their ranges, and events that cannot run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/GameFixture.h"
#include "tempra/modchart/EventTimeline.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/NoteModifier.h"
#include "tempra/modchart/events/CallbackEvent.h"
#include "tempra/modchart/events/EaseEvent.h"
#include "tempra/modchart/events/ModEvent.h"
#include "tempra/modchart/events/SetEvent.h"
#include "tempra/modchart/events/StepCallbackEvent.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::modchart::NoteModifier;
using namespace tempra::modchart::events;

// The least a value modifier needs, a name. The timeline tests set and read this one value, so
// what they see comes from the events and not from a modifier's own effect.
class Plain : public NoteModifier {
 public:
  const std::string& getName() const override {
    // The name is returned by reference, so it has to outlive the call.
    static const std::string name = "plain";
    return name;
  }
};

class TimelineTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    make();
    mod = runtime::make<Plain>(manager.get());
    manager->quickRegister(mod.get());
  }
  double value(int player = 0) const { return manager->getValue("plain", player); }
  // A callback that notes the steps it is called at.
  Ref<runtime::Function> recorder(std::vector<double>& steps) {
    // The function keeps a reference to the caller's vector, so that vector must live for as long
    // as the timeline may still run the event. The step is the second of the two arguments.
    return runtime::makeFunction(
        [&steps](runtime::Args a) {
          steps.push_back(a[1].asFloat());
          return Dynamic();
        },
        2);
  }
  Ref<Plain> mod;
};

TEST_F(TimelineTest, AnEventIsDueFromItsStepAndRunsOnceQueuedAtAnyStep) {
  manager->queueSet(8, "plain", 1, 0);
  EXPECT_EQ(value(), 0) << "nothing runs at queue time";
  manager->updateTimeline(7.99);
  EXPECT_EQ(value(), 0);
  manager->updateTimeline(8);
  EXPECT_EQ(value(), 1);
  // An event that has run is taken out of its list, while the list itself stays under the
  // modifier's name.
  EXPECT_EQ(manager->timeline->modEvents->findAs<runtime::Array>("plain")->get_length(), 0);

  std::vector<double> steps;
  // Step 5 has already passed. The event runs at the next update and is told the step of that
  // update, 9, not the one it was queued for.
  manager->queueFuncOnce(5, recorder(steps).get());
  EXPECT_TRUE(steps.empty());
  manager->updateTimeline(9);
  manager->updateTimeline(10);
  EXPECT_EQ(steps, (std::vector<double>{9}));
}

TEST_F(TimelineTest, EventsLessThanAStepApartKeepTheOrderTheyWereAddedIn) {
  manager->queueSet(4, "plain", 0.4, 0);
  manager->queueSet(6, "plain", 0.6, 0);
  manager->updateTimeline(6.5);
  EXPECT_DOUBLE_EQ(value(), 0.6) << "step 4 first, then step 6";

  // 10.7 and 10.2 are less than a step apart, so they count as level and stay as added. The walk
  // stops at the first event that is not due, so 10.2 has to wait behind 10.7 and then has the
  // last word.
  manager->queueSet(10.7, "plain", 0.7, 0);
  manager->queueSet(10.2, "plain", 0.2, 0);
  manager->updateTimeline(10.5);
  EXPECT_DOUBLE_EQ(value(), 0.6) << "the 10.7 in front is not due and stops the list";
  manager->updateTimeline(10.7);
  EXPECT_DOUBLE_EQ(value(), 0.2) << "both ran, 10.7 first";

  // A whole step apart the earlier one goes in front.
  manager->queueSet(14, "plain", 0.14, 0);
  // Here the gap is 1.5 steps, so the later addition moves ahead of 14 and can run at 13.
  manager->queueSet(12.5, "plain", 0.125, 0);
  manager->updateTimeline(13);
  EXPECT_DOUBLE_EQ(value(), 0.125);
}

TEST_F(TimelineTest, AnEaseKeepsTheStartItCapturedAndSetsItsTargetPastTheEnd) {
  manager->setValue("plain", 0.5, 0);
  manager->queueEase(0, 4, "plain", 1, "linear", 0);
  // From the captured 0.5 toward 1, step 2 gives 0.5 + 0.5 * 2 / 4 = 0.75.
  const double expected[][2] = {{0, 0.5}, {2, 0.75}, {4, 1}};
  for (const auto& [step, v] : expected) {
    manager->updateTimeline(step);
    EXPECT_DOUBLE_EQ(value(), v) << step;
    // Overwriting the value between updates shows that the ease does not read its start again:
    // from -3, step 2 would give -1.
    manager->setValue("plain", -3, 0);
  }
  auto* list = manager->timeline->modEvents->findAs<runtime::Array>("plain");
  // The last step belongs to the range, so at 4 the ease is still listed. The first update past
  // the end sets the target once more and removes it.
  ASSERT_EQ(list->get_length(), 1);
  EXPECT_DOUBLE_EQ(*list->get(0).as<EaseEvent>()->startVal, 0.5);
  manager->updateTimeline(4.1);
  EXPECT_EQ(value(), 1);
  EXPECT_EQ(list->get_length(), 0);
}

TEST_F(TimelineTest, EaseStylesStartValuesAndPercents) {
  struct Case {
    const char* what;
    const char* style;
    std::optional<double> start;
    bool percent;
    double expected;  // at step 2 of 0 to 4, toward 1 (100 %)
  };
  // Half way through, quadIn gives 0.5 * 0.5 = 0.25. A start of 0.2 gives 0.2 + 0.8 * 0.5 = 0.6,
  // and 50 percent gives 0.5 + 0.5 * 0.5 = 0.75. A style that is unknown or names something other
  // than a function falls back to linear.
  const Case cases[] = {
      {"a named curve", "quadIn", std::nullopt, false, 0.25},
      {"an unknown style eases linearly", "wobble", std::nullopt, false, 0.5},
      {"a constant of FlxEase is no curve", "PI2", std::nullopt, false, 0.5},
      {"a given start", "linear", 0.2, false, 0.6},
      {"a start in percent", "linear", 50, true, 0.75},
  };
  for (const Case& c : cases) {
    // Cases without a start of their own capture the value as it is, so it must be back at 0.
    manager->setValue("plain", 0, 0);
    if (c.percent) manager->queueEaseP(0, 4, "plain", 100, c.style, 0, c.start);
    else manager->queueEase(0, 4, "plain", 1, c.style, 0, c.start);
    manager->updateTimeline(2);
    EXPECT_DOUBLE_EQ(value(), c.expected) << c.what;
    // Runs the ease past its end so that it is gone before the next case queues one over the same
    // steps.
    manager->updateTimeline(5);
  }
}

TEST_F(TimelineTest, AStepCallbackRunsOverItsRangeAndEndsWithoutACall) {
  std::vector<double> steps;
  manager->queueFunc(2, 3, recorder(steps).get());
  // Both ends of the range are included. The update at 3.25 finds the range over and removes the
  // event without calling it.
  for (double step : {1.0, 2.0, 2.5, 3.0, 3.25, 4.0}) manager->updateTimeline(step);
  EXPECT_EQ(steps, (std::vector<double>{2, 2.5, 3}));
  EXPECT_EQ(manager->timeline->events->get_length(), 0);
}

TEST_F(TimelineTest, IgnoredEventsStayAndDoNotStopTheWalk) {
  manager->queueSet(1, "plain", 0.1, 0);
  manager->queueSet(3, "plain", 0.3, 0);
  auto* list = manager->timeline->modEvents->findAs<runtime::Array>("plain");
  // The ignored event stays in front of the one at step 3. Unlike an event that is not due yet, it
  // must not hold up those behind it.
  list->get(0).as<BaseEvent>()->ignoreExecution = true;
  manager->updateTimeline(3);
  EXPECT_DOUBLE_EQ(value(), 0.3);
  ASSERT_EQ(list->get_length(), 1);
  // The flag to ignore it is still set; finished is enough for the removal.
  list->get(0).as<BaseEvent>()->finished = true;
  manager->updateTimeline(3);
  EXPECT_EQ(list->get_length(), 0) << "finished from outside: removed at the next update";
}

TEST_F(TimelineTest, TheSameEventIsFiledOnce) {
  auto set = runtime::make<SetEvent>(2, "plain", 1, 0, manager.get());
  manager->timeline->addEvent(set.get());
  // It is the same object that is refused, in the lists of the modifiers and in the plain list of
  // callbacks alike. Two separate events with equal contents are both kept, as the tests that
  // queue for the same step rely on.
  manager->timeline->addEvent(set.get());
  EXPECT_EQ(manager->timeline->modEvents->findAs<runtime::Array>("plain")->get_length(), 1);
  auto once = runtime::make<CallbackEvent>(2, nullptr, manager.get());
  manager->timeline->addEvent(once.get());
  manager->timeline->addEvent(once.get());
  EXPECT_EQ(manager->timeline->events->get_length(), 1);
}

TEST_F(TimelineTest, EventsThatCannotRunFinishDoingNothing) {
  // Counted first because the fixture may already have traced something; the ease for an unknown
  // modifier must add exactly one line as it is made, not when it runs.
  const size_t before = traces.size();
  auto ghost = runtime::make<EaseEvent>(0, 4, "ghost", 1, nullptr, 0, manager.get());
  ASSERT_EQ(traces.size(), before + 1) << (before ? traces[0] : "");
  EXPECT_NE(traces.back().find("ghost is null!"), std::string::npos) << traces.back();
  manager->timeline->addEvent(ghost.get());
  manager->timeline->addEvent(runtime::make<SetEvent>(0, "ghost", 1, 0, manager.get()).get());
  // This modifier exists but the ease has no curve, so it ends without touching the value.
  manager->timeline->addEvent(runtime::make<EaseEvent>(0, 4, "plain", 1, nullptr, 0, manager.get()).get());
  manager->queueFuncOnce(0, nullptr);
  manager->queueFunc(0, 4, nullptr);
  manager->updateTimeline(1);
  EXPECT_EQ(value(), 0);
  // Events for an unknown name are still filed under it, so they must be cleared away like the
  // others.
  EXPECT_EQ(manager->timeline->modEvents->findAs<runtime::Array>("ghost")->get_length(), 0);
  EXPECT_EQ(manager->timeline->modEvents->findAs<runtime::Array>("plain")->get_length(), 0);
  EXPECT_EQ(manager->timeline->events->get_length(), 0);
  // An ease of no length sets its target.
  manager->queueEase(6, 6, "plain", 0.8, "linear", 0);
  manager->updateTimeline(6);
  EXPECT_DOUBLE_EQ(value(), 0.8);
}

TEST_F(TimelineTest, ACallbackErrorIsLoggedAndTheEventCountsAsFinished) {
  // Has to exist before the update, as it gathers the error lines logged while it lives.
  tempra_test::LogLines errors(flixel::system::debug::log::LogStyle::ERROR());
  std::vector<double> later;
  manager->queueFuncOnce(1, runtime::makeFunction([](runtime::Args) -> Dynamic { throw runtime::Error("boom"); }).get());
  // Queued at the same step behind the one that throws, to show that the walk goes on after the
  // error.
  manager->queueFuncOnce(1, recorder(later).get());
  manager->queueSet(1, "plain", 1, 0);
  EXPECT_NO_THROW(manager->updateTimeline(1));
  EXPECT_EQ(later, (std::vector<double>{1}));
  EXPECT_EQ(value(), 1);
  EXPECT_EQ(manager->timeline->events->get_length(), 0);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("boom"), std::string::npos) << errors.lines[0];
}

TEST_F(TimelineTest, CallbacksMayQueueAndRegisterWhileTheTimelineRuns) {
  std::vector<double> steps;
  Ref<runtime::Function> record = recorder(steps);
  manager->queueFuncOnce(1, runtime::makeFunction([this, record](runtime::Args) {
                              // Step 1.5 is already due at 2 and is filed behind the running
                              // event, so the walk that is under way still comes to it.
                              manager->queueFuncOnce(1.5, record.get());
                              // The order of this line and the next decides the outcome: the set
                              // is filed first, then registering "plain" again puts a new list
                              // under that name, and the set is lost with the old one.
                              manager->queueSet(0, "plain", 0.5, 0);
                              manager->quickRegister(runtime::make<Plain>(manager.get()).get());
                              return Dynamic();
                            }).get());
  manager->updateTimeline(2);
  EXPECT_EQ(steps, (std::vector<double>{2})) << "placed behind the running one: visited in the same walk";
  EXPECT_EQ(value(), 0) << "the set went to the list the registration replaced";
}

// A value event that runs a piece of the test's own when due.
class Cue : public ModEvent {
 public:
  std::function<void()> then;
  // Marks itself finished before running the test's piece, so the event already counts as done
  // while that piece changes the lists.
  void run(double) override {
    finished = true;
    if (then) then();
  }
};

// Makes an event for step 0, due at any update used here, that notes its name in ran before its
// own piece runs. It refers to ran, so the vector has to outlive the event.
Ref<Cue> cue(const std::string& name, std::vector<std::string>& ran, std::function<void()> then = {}) {
  auto c = runtime::make<Cue>(0.0, name);
  c->then = [&ran, name, then] {
    ran.push_back(name);
    if (then) then();
  };
  return c;
}

// The walk over the modifiers' lists finds each list under its name as the
// map holds it at that moment, whether it changed between frames or while
// an earlier list's event ran.
TEST_F(TimelineTest, EachListIsTheOneUnderItsNameWhenItsTurnComes) {
  tempra::modchart::EventTimeline& timeline = *manager->timeline;
  std::vector<std::string> ran;
  // The lists are walked in the order their names were added, and the cases below depend on "a"
  // coming before the others.
  for (const char* name : {"a", "b", "c"}) timeline.addMod(name);
  timeline.addEvent(cue("a", ran).get());
  timeline.addEvent(cue("b", ran).get());
  timeline.update(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

  // Between frames: "b" gets a new list, and the old one keeps an event.
  Ref<runtime::Array> old = timeline.modEvents->findAs<runtime::Array>("b");
  timeline.addMod("b");
  Ref<Cue> stranded = cue("b", ran);
  old->push(Dynamic(stranded.get()));
  timeline.addEvent(cue("c", ran).get());
  ran.clear();
  timeline.update(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"c"})) << "the list taken out of the map is not walked";

  // During a frame: "a"'s event drops the events queued under "b" and
  // registers "d", which this walk does not reach.
  timeline.addEvent(cue("a", ran, [&] {
                      timeline.addMod("b");
                      timeline.addMod("d");
                      timeline.addEvent(cue("d", ran).get());
                    }).get());
  timeline.addEvent(cue("b", ran).get());
  timeline.addEvent(cue("c", ran).get());
  ran.clear();
  timeline.update(3);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
  ran.clear();
  timeline.update(4);
  EXPECT_EQ(ran, (std::vector<std::string>{"d"})) << "the next frame walks the name registered";

  // Gone from the map altogether.
  timeline.addEvent(cue("c", ran).get());
  // Once the name has left the map its list has no turn, even with a due event in it.
  timeline.modEvents->remove(Dynamic("c"));
  ran.clear();
  timeline.update(5);
  EXPECT_TRUE(ran.empty());
}

TEST_F(TimelineTest, QueuesForEveryPlayerMakeOneEventPerPlayer) {
  // With no player given, one event is filed for each of the three players, so the list holds
  // three and one update at step 16 sets all the values.
  manager->lanes = 3;
  manager->queueSet(16, "plain", 1);
  EXPECT_EQ(manager->timeline->modEvents->findAs<runtime::Array>("plain")->get_length(), 3);
  manager->updateTimeline(16);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(value(p), 1) << p;
}

}  // namespace
