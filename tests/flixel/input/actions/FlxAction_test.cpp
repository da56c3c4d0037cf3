/*
 * Tests how an action polls its bindings and turns their answers into `triggered`, callbacks and
 * analog values. Scripted inputs replace devices and log their calls to the shared `order` list,
 * while the key tests drive the keyboard state through the fixture. An action evaluates its inputs
 * once per engine step and repeats that answer until the next one, so tests move on a step before
 * they expect a new result. The last test runs a whole game to show that steps are what counts,
 * not milliseconds.
 */
#include "flixel/input/actions/FlxAction.h"

#include <gtest/gtest.h>

#include "flixel/input/FlxInput.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/ActionFixture.h"
#include "flixel/input/actions/FlxActionAnalog.h"
#include "flixel/input/actions/FlxActionDigital.h"
#include "flixel/input/actions/FlxActionInputDigitalKeyboard.h"
#include "flixel/input/actions/FlxActionInputDigitalSteam.h"
#include "flixel/input/keyboard/FlxKey.h"

namespace flixel::input::actions {
namespace {

using actions_test::ActionFixture;
using keyboard::FlxKey;
namespace State = FlxInputState;

// Shared by all scripted inputs in this file and not reset between tests, so a test that reads it
// must clear it first.
std::vector<std::string> order;

// A binding that answers a fixed value and logs its updates and questions.
class ScriptedInput : public FlxActionInputDigital {
 public:
  // Receives the arguments given to `runtime::make`. The device, id and trigger passed to the base
  // have no effect on the answer, since `check` is overridden and returns `answer`.
  void construct(std::string label_, bool answer_) {
    FlxActionInputDigital::construct(FlxInputDevice::OTHER, 0, State::PRESSED);
    label = std::move(label_);
    answer = answer_;
  }
  void update() override {
    ++updates;
    order.push_back("update " + label);
  }
  bool check(FlxAction*) override {
    order.push_back("check " + label);
    return answer;
  }
  std::string label;
  bool answer = false;
  int updates = 0;
};

runtime::Ref<ScriptedInput> scripted(std::string label, bool answer = false) {
  return runtime::make<ScriptedInput>(std::move(label), answer);
}

// Reports a fixed pair of values whenever it is asked.
class FixedAnalog : public FlxActionInputAnalog {
 public:
  void construct(double x_, double y_) {
    FlxActionInputAnalog::construct(FlxInputDevice::OTHER, 0, FlxAnalogState::MOVED);
    fx = x_;
    fy = y_;
  }
  // Feeds in the same pair on each update. `check` is not overridden, so the base class decides
  // from the MOVED trigger whether the pair counts.
  void update() override { updateValues(fx, fy); }
  double fx = 0, fy = 0;
};

using FlxActionTest = ActionFixture;

TEST_F(FlxActionTest, WalksFromLastToFirstAndDropsDestroyedInputsUnasked) {
  auto action = runtime::make<FlxActionDigital>("accept");
  auto a = scripted("a"), b = scripted("b"), c = scripted("c");
  action->add(a)->add(b)->add(c);
  // Destroying an input does not tell the action, so the action has to notice it while walking the
  // list.
  b->destroy();
  order.clear();
  nextStep();
  EXPECT_FALSE(action->check());
  // Going from the end lets an entry be erased without shifting those still to be visited: c at 2
  // is asked, b at 1 is dropped, a at 0 is asked.
  EXPECT_EQ(order, (std::vector<std::string>{"update c", "check c", "update a", "check a"}));
  ASSERT_EQ(action->inputs->size(), 2u);
  EXPECT_EQ((*action->inputs)[0].get(), a.get());
  EXPECT_EQ((*action->inputs)[1].get(), c.get());
}

TEST_F(FlxActionTest, EveryLiveInputIsAskedEvenAfterATrigger) {
  auto action = runtime::make<FlxActionDigital>("accept");
  auto a = scripted("a", true), b = scripted("b", true);
  action->add(a)->add(b);
  nextStep();
  EXPECT_TRUE(action->check());
  // The walk meets b first and b already answers true. Stopping there would leave a without its
  // update for this step.
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->updates, 1);
}

TEST_F(FlxActionTest, TheSameInputIsKeptOnceDistinctEqualBindingsBothStay) {
  auto action = runtime::make<FlxActionDigital>("accept");
  auto once = runtime::make<FlxActionInputDigitalKeyboard>(FlxKey::A, State::PRESSED);
  action->add(once)->add(once);
  EXPECT_EQ(action->inputs->size(), 1u);
  action->addKey(FlxKey::A, State::PRESSED)->addKey(FlxKey::A, State::PRESSED);
  // One entry for `once` and one for each `addKey` call, which makes a new binding object every
  // time: 1 + 2 = 3, though all three watch the same key.
  EXPECT_EQ(action->inputs->size(), 3u);
}

TEST_F(FlxActionTest, TwoChecksInOneStepUpdateTheInputsOnceAndRunTheCallbackEachTime) {
  int calls = 0;
  auto action = runtime::make<FlxActionDigital>("accept", runtime::makeFunction([&calls](runtime::Args args) {
                                                  // The action passes itself as the first argument.
                                                  EXPECT_NE(args[0].as<FlxActionDigital>(), nullptr);
                                                  ++calls;
                                                  return runtime::Dynamic();
                                                }));
  auto input = scripted("a", true);
  action->add(input);
  nextStep();
  // The first check evaluates the input and the other four reuse the answer, hence 1 update but 5
  // calls. The callback runs per successful check, not per press, so several readers in one step
  // multiply it.
  for (int reader = 0; reader < 5; ++reader) EXPECT_TRUE(action->check());
  EXPECT_EQ(input->updates, 1);
  EXPECT_EQ(calls, 5);
  nextStep();
  action->check();
  EXPECT_EQ(input->updates, 2);
}

TEST_F(FlxActionTest, NoInputsNeverTriggersAndNeverCallsBack) {
  int calls = 0;
  auto action = runtime::make<FlxActionDigital>(std::nullopt, runtime::makeFunction([&calls](runtime::Args) {
                                                  ++calls;
                                                  return runtime::Dynamic();
                                                }));
  nextStep();
  // With nothing to ask, the answer is false and the callback is skipped. The missing name is
  // stored as an empty string.
  EXPECT_FALSE(action->check());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(action->name, "");
}

TEST_F(FlxActionTest, RemoveAndDestroy) {
  auto action = runtime::make<FlxActionDigital>("accept");
  auto listed = scripted("listed"), stranger = scripted("stranger");
  action->add(listed);
  // The destroy flag is honoured even for an input the action does not list, and a null input is
  // ignored.
  action->remove(stranger.get(), true);
  EXPECT_TRUE(stranger->destroyed);
  action->remove(nullptr, true);
  // Without the flag the input is only unlisted, so it can be added again below.
  action->remove(listed.get());
  EXPECT_TRUE(action->inputs->empty());
  EXPECT_FALSE(listed->destroyed);

  action->add(listed)->add(stranger);
  action->destroy();
  EXPECT_FALSE(action->inputs);
  EXPECT_TRUE(listed->destroyed);
  nextStep();
  EXPECT_FALSE(action->check());
  EXPECT_FALSE(action->checkExists(listed.get()));
  // `destroy` left no list at all, which the queries above answer with false. Adding an input
  // makes a new one.
  action->addGenericInput(listed);
  EXPECT_EQ(action->inputs->size(), 1u);
}

TEST_F(FlxActionTest, TextMatchAndSteamInputs) {
  auto accept = runtime::make<FlxActionDigital>("accept");
  EXPECT_EQ(accept->toString(), "FlxAction(DIGITAL) name:accept");
  auto back1 = runtime::make<FlxActionDigital>("back"), back2 = runtime::make<FlxActionDigital>("back");
  // Matching goes by name and steam handle, not by identity, so two separate "back" actions match
  // until one gets another handle.
  EXPECT_TRUE(back1->match(back2.get()));
  back2->steamHandle = 4;
  EXPECT_FALSE(back1->match(back2.get()));

  actions_test::WarningCapture warnings;
  auto steam = runtime::make<FlxActionDigital>("steam");
  // RELEASED would hold for an untouched key, so the false below shows that the steam input is
  // ignored and not merely idle.
  steam->add(runtime::make<FlxActionInputDigitalSteam>(1, State::RELEASED));
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "steamwrap library not installed; steam inputs will be ignored.");
  nextStep();
  EXPECT_FALSE(steam->check());
}

TEST_F(FlxActionTest, AnalogTakesTheLaterAddedOfTheTriggeringInputs) {
  auto action = runtime::make<FlxActionAnalog>("aim");
  action->add(runtime::make<FixedAnalog>(1, 2))->add(runtime::make<FixedAnalog>(3, 4));
  nextStep();
  EXPECT_TRUE(action->check());
  // Both inputs trigger. The walk starts at the last one, so (3, 4) is taken first and (1, 2) does
  // not overwrite it.
  EXPECT_EQ(action->get_x(), 3);
  EXPECT_EQ(action->get_y(), 4);
  EXPECT_EQ(action->toString(), "FlxAction(ANALOG) name:aim x/y:3,4");

  auto idle = runtime::make<FlxActionAnalog>("idle");
  nextStep();
  EXPECT_FALSE(idle->check());
  // An action that has never triggered holds null values, which the getters read as 0 and
  // `toString` prints as null.
  EXPECT_EQ(idle->get_x(), 0);
  EXPECT_EQ(idle->toString(), "FlxAction(ANALOG) name:idle x/y:null,null");
}

// A second update in the same step answers from the kept evaluation, with
// the values that came with it.
TEST_F(FlxActionTest, AKeptAnswerKeepsTheAnalogValues) {
  auto action = runtime::make<FlxActionAnalog>("aim");
  action->add(runtime::make<FixedAnalog>(5, -6));
  nextStep();
  action->update();
  // This call does not ask the input again, so it must not reset x and y on the way; they would
  // then read 0 while `triggered` stays true.
  action->update();
  EXPECT_TRUE(action->triggered);
  EXPECT_EQ(action->get_x(), 5);
  EXPECT_EQ(action->get_y(), -6);
}

TEST_F(FlxActionTest, KeyBindingFollowsTheKeyStateTriggers) {
  // The four flags are the answers expected in four steps in a row. PRESSED also covers the
  // just-pressed step and RELEASED the just-released one, while the JUST_ triggers hold for a
  // single step. The value 7 matches no key state and so never triggers.
  struct Case {
    int32_t trigger;
    bool justPressed, held, justReleased, released;
  } cases[] = {
      {State::PRESSED, true, true, false, false},
      {State::JUST_PRESSED, true, false, false, false},
      {State::RELEASED, false, false, true, true},
      {State::JUST_RELEASED, false, false, true, false},
      {7, false, false, false, false},
  };
  for (const auto& c : cases) {
    // A new action for each case, so no answer is kept from the case before. The key ends each
    // round released, which is where the next one starts.
    auto action = runtime::make<FlxActionDigital>("a");
    action->addKey(FlxKey::A, c.trigger);
    std::vector<bool> seen;
    keyA(true);
    step();  // just pressed
    seen.push_back(action->check());
    step();  // pressed
    seen.push_back(action->check());
    keyA(false);
    step();  // just released
    seen.push_back(action->check());
    step();  // released
    seen.push_back(action->check());
    EXPECT_EQ(seen, (std::vector<bool>{c.justPressed, c.held, c.justReleased, c.released})) << c.trigger;
  }
}

// Several fixed steps in one frame share the millisecond clock; the action
// keys its answer on the step, so a just-pressed trigger holds exactly in the
// step where the key itself is just pressed.
TEST(FlxActionSteps, JustPressedHoldsForOneStepWhenAFrameRunsSeveral) {
  probe::Game game(probe::initial<probe::ProbeState>(), 120, 60);
  game.frame(8);
  auto action = runtime::make<FlxActionDigital>("accept");
  action->addKey(FlxKey::A, State::JUST_PRESSED);
  std::vector<std::pair<bool, bool>> perStep;
  // Runs once per fixed step and reads the action and the key side by side, so each pair describes
  // the same step.
  static_cast<probe::ProbeState*>(game.state())->onUpdate = [&](probe::ProbeState&) {
    perStep.emplace_back(action->check(), FlxG::keys->checkStatus(FlxKey::A, State::JUST_PRESSED));
  };
  ActionFixture::keyA(true);
  const int before = game.steps();
  // One frame long enough to run three steps, as the size check below confirms.
  game.frame(5000);
  ASSERT_EQ(perStep.size(), 3u) << game.steps() - before;
  int actionSteps = 0;
  for (const auto& [fromAction, fromKeys] : perStep) {
    EXPECT_EQ(fromAction, fromKeys);
    // Adds 1 for each step that triggered. If the answer were kept by the clock, a true in the
    // first step would be repeated in the other two and the sum would be 3.
    actionSteps += fromAction;
  }
  EXPECT_EQ(actionSteps, 1);
  ActionFixture::keyA(false);
  // The callback refers to `action` and `perStep`, which are destroyed before `game` because they
  // were declared after it, so it is removed first. The keys are global and this test has no
  // fixture to reset them.
  static_cast<probe::ProbeState*>(game.state())->onUpdate = nullptr;
  FlxG::keys->reset();
}

}  // namespace
}  // namespace flixel::input::actions
