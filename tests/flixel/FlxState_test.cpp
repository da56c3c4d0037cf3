/*
 * Checks when requested state switches and sub-state changes take effect, mostly by comparing the
 * shared trace that the probe states write. Tests that build a Game send whole frame events
 * through it, so game signals appear among the state entries; the rest call tryUpdate and draw on
 * a state directly. A request is carried out when a frame or tryUpdate next processes it. The
 * trace outlives a test: building a Game clears it, and tests without one clear it before
 * comparing.
 */
#include "flixel/FlxState.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/FlxSubState.h"
#include "flixel/GameProbe.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Error.h"

namespace {

using flixel::FlxG;
using flixel::FlxGame;
using flixel::FlxState;
using flixel::FlxSubState;
using flixel::system::debug::log::LogStyle;
using probe::Game;
using probe::joined;
using probe::OutroState;
using probe::ProbeState;
using probe::ProbeSubState;
using probe::trace;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Destroys what a test made, as a state switch does: a sub-state's
// background graphic and its frames refer to each other until then.
void destroyAll(std::initializer_list<Ref<FlxState>> states) {
  for (const auto& state : states) state->destroy();
}

FlxGame::NextState named(const std::string& name) {
  return FlxGame::InitialState::toNextState(probe::initial<ProbeState>(name));
}

// Collects the text of warnings logged while it is in scope. The listener captures this, so the
// destructor must take it off the shared style before texts goes away.
struct Warnings {
  Warnings() {
    fn = LogStyle::WARNING()->onLog.add([this](Dynamic data, Dynamic) {
      texts.push_back(data.asArray() ? data.asArray()->get(0).toString() : data.toString());
    });
  }
  ~Warnings() { LogStyle::WARNING()->onLog.remove(fn); }
  Ref<runtime::Function> fn;
  std::vector<std::string> texts;
};

TEST(FlxState, PlainStateCarriesOutTheLastRequest) {
  Game g(probe::initial<ProbeState>("first"));
  FlxG::switchState(named("a"));
  FlxG::switchState(named("b"));
  size_t mark = trace.size();
  // 17 ms is just over one step at the default 60 updates a second (1000 / 60 is about 16.7), so
  // this frame runs one update.
  g.frame(17);
  EXPECT_EQ(joined(mark).find("a.create"), std::string::npos);
  EXPECT_NE(joined(mark).find(
                "preStateSwitch first.destroy preStateCreate b.create postStateSwitch preUpdate b.update"),
            std::string::npos)
      << joined(mark);
}

TEST(FlxState, StatePlayingItsOutroKeepsTheFirstRequest) {
  Game g(probe::initial<OutroState>("first"));
  auto* outro = static_cast<OutroState*>(g.state());
  FlxG::switchState(named("a"));
  // The first request has set playing, so OutroState::startOutro returns early here and pending
  // still leads to a.
  FlxG::switchState(named("b"));
  g.frame(17);
  EXPECT_EQ(joined().find("a.create"), std::string::npos) << "switched before the outro ended";
  outro->finishOutro();
  g.frame(17);
  EXPECT_NE(joined().find("a.create"), std::string::npos);
  EXPECT_EQ(joined().find("b.create"), std::string::npos);
}

TEST(FlxState, LateOutroCompletionIsIgnoredWithAWarning) {
  Game g(probe::initial<OutroState>("first"));
  // An owning reference: the next frame makes the game drop this state, yet finishOutro is still
  // called on it afterwards.
  Ref<OutroState> outro(static_cast<OutroState*>(g.state()));
  // This starts the outro and leaves its callback in pending. The direct write to _nextState below
  // goes round startOutro, so the frame switches to b with the outro unfinished.
  FlxG::switchState(named("a"));
  // Another path replaces the state meanwhile.
  g.game->_nextState = named("b");
  g.frame(17);
  Warnings warnings;
  outro->finishOutro();
  EXPECT_EQ(warnings.texts,
            std::vector<std::string>{
                "`onOutroComplete` was called after the state was switched. This will be ignored"});
  EXPECT_TRUE(g.game->_nextState.isEmpty());
}

TEST(FlxState, ResetStateBuildsAFreshInstance) {
  Game g(probe::initial<ProbeState>("first"));
  FlxState* before = g.state();
  FlxG::resetState();
  g.frame(17);
  EXPECT_NE(g.state(), before);
  // The new state is called first too, because the reset runs the maker again with its captured
  // name.
  EXPECT_NE(joined().find("first.destroy preStateCreate first.create"), std::string::npos) << joined();
}

TEST(FlxState, SwitchToAnInstanceUsesItAndResetsToItsClass) {
  Game g(probe::initial<ProbeState>("first"));
  auto instance = make<ProbeState>();
  instance->name = "given";
  FlxG::switchState(FlxGame::NextState::fromState(instance));
  g.frame(17);
  EXPECT_EQ(g.state(), instance.get());
  FlxG::resetState();
  g.frame(17);
  // The test still owns instance, so its address cannot be reused and a different pointer proves a
  // new object.
  EXPECT_NE(g.state(), instance.get());
  EXPECT_EQ(typeid(*g.state()), typeid(ProbeState));
}

// A sub-state asked for and never opened goes with its state, even when it
// holds the state in turn, as a transition's finishing callback does.
TEST(FlxState, DestroyLetsGoOfASubStateAskedForButNeverOpened) {
  Game g;
  runtime::WeakRef<FlxState> gone;
  {
    auto state = make<ProbeState>();
    auto sub = make<ProbeSubState>();
    sub->onUpdate = [keep = Ref<FlxState>(state)](ProbeSubState&) {};
    state->openSubState(sub.get());
    // A weak reference does not keep the state alive. Once the block ends, only the cycle of state
    // and pending sub-state could, so gone tells whether destroy broke it.
    gone = runtime::WeakRef<FlxState>(state.get());
    state->destroy();
  }
  EXPECT_FALSE(gone) << "the state and its pending sub-state still hold each other";
}

TEST(FlxState, ConstructorOfADestroyedStateThrows) {
  auto state = make<ProbeState>();
  state->_constructor = FlxGame::NextState::of<ProbeState>();
  state->destroy();
  try {
    FlxGame::NextState::createInstance(state->_constructor);
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Attempting to resetState while the current state is destroyed");
  }
}

TEST(FlxState, SubStateOpenedDuringTheParentsUpdateRunsInTheSameStep) {
  Game g(probe::initial<ProbeState>("parent"));
  auto* parent = static_cast<ProbeState*>(g.state());
  auto sub = make<ProbeSubState>();
  int opened = 0;
  parent->get_subStateOpened().add([&](Ref<FlxSubState> s) { opened += s.get() == sub.get(); });
  parent->onUpdate = [&](ProbeState& p) {
    p.openSubState(sub.get());
    // Makes the request one-shot. The assignment destroys the running lambda, so it must stay the
    // last statement.
    p.onUpdate = nullptr;
  };
  size_t mark = trace.size();
  g.frame(17);
  // The parent updates first and its request is handled within the same step, so the sub-state's
  // create and first update come before postUpdate.
  EXPECT_EQ(joined(mark),
            "preUpdate parent.update sub.create sub.update postUpdate preDraw parent.draw postDraw");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(sub->_parentState.get(), parent);
}

TEST(FlxState, SubStateCloseTakesEffectInTheNextStep) {
  Game g(probe::initial<ProbeState>("parent"));
  auto* parent = static_cast<ProbeState*>(g.state());
  auto sub = make<ProbeSubState>();
  parent->openSubState(sub.get());
  g.frame(17);  // parent updates, then the sub-state opens and updates
  sub->onUpdate = [](ProbeSubState& s) { s.close(); };
  size_t mark = trace.size();
  g.frame(17);
  EXPECT_EQ(joined(mark), "preUpdate sub.update postUpdate preDraw parent.draw postDraw");
  mark = trace.size();
  g.frame(17);
  // The step that closes the sub-state updates neither side; the parent resumes in the frame
  // after.
  EXPECT_EQ(joined(mark), "preUpdate sub.destroy postUpdate preDraw parent.draw postDraw");
  mark = trace.size();
  g.frame(17);
  EXPECT_EQ(joined(mark), "preUpdate parent.update postUpdate preDraw parent.draw postDraw");
}

TEST(FlxState, SubStateRequests) {
  struct Case {
    const char* name;
    std::function<void(FlxState&, FlxSubState*, FlxSubState*)> request;
    int expectOpen;  // 0 none, 1 a, 2 b
  } cases[] = {
      {"open then close in one step opens",
       [](FlxState& s, FlxSubState* a, FlxSubState*) {
         s.openSubState(a);
         // The close does not cancel the open still waiting: the step still puts a in the slot.
         s.closeSubState();
       },
       1},
      {"close alone empties the slot", [](FlxState& s, FlxSubState*, FlxSubState*) { s.closeSubState(); }, 0},
      {"a second open replaces the first",
       [](FlxState& s, FlxSubState* a, FlxSubState* b) {
         s.openSubState(a);
         s.openSubState(b);
       },
       2},
  };
  for (const Case& c : cases) {
    auto state = make<FlxState>();
    auto a = make<ProbeSubState>();
    auto b = make<ProbeSubState>();
    c.request(*state, a.get(), b.get());
    state->tryUpdate(0.016);
    FlxSubState* expected = c.expectOpen == 1 ? a.get() : c.expectOpen == 2 ? b.get() : nullptr;
    EXPECT_EQ(state->subState.get(), expected) << c.name;
    destroyAll({state, a, b});
  }
}

TEST(FlxState, ReplacingAnOpenSubStateClosesAndDestroysTheOld) {
  auto state = make<FlxState>();
  auto a = make<ProbeSubState>();
  a->name = "a";
  auto b = make<ProbeSubState>();
  b->name = "b";
  int closed = 0;
  a->closeCallback = runtime::makeFunction([&](runtime::Args) {
    ++closed;
    return Dynamic();
  });
  state->openSubState(a.get());
  state->tryUpdate(0);
  trace.clear();
  state->openSubState(b.get());
  state->tryUpdate(0);
  EXPECT_EQ(joined(), "a.destroy b.create b.update");
  EXPECT_EQ(closed, 1);
  destroyAll({state, a, b});
}

TEST(FlxState, ReopenedSubStateKeptAliveIsNotCreatedAgain) {
  auto state = make<FlxState>();
  // With this off, closing leaves the sub-state intact, so the second pass of the loop opens the
  // same object: openCallback runs twice, create once.
  state->destroySubStates = false;
  auto sub = make<ProbeSubState>();
  int opens = 0;
  sub->openCallback = runtime::makeFunction([&](runtime::Args) {
    ++opens;
    return Dynamic();
  });
  trace.clear();
  for (int i = 0; i < 2; ++i) {
    state->openSubState(sub.get());
    state->tryUpdate(0);
    state->closeSubState();
    state->tryUpdate(0);
  }
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "sub.create"), 1);
  EXPECT_EQ(opens, 2);
  destroyAll({state, sub});
}

TEST(FlxState, PersistentDrawAndUpdateUnderASubState) {
  auto state = make<ProbeState>();
  auto sub = make<ProbeSubState>();
  state->openSubState(sub.get());
  state->tryUpdate(0);
  trace.clear();
  state->tryUpdate(0);
  state->draw();
  // By default an open sub-state stops its parent's update but not its draw.
  EXPECT_EQ(joined(), "sub.update state.draw");
  state->persistentUpdate = true;
  state->persistentDraw = false;
  trace.clear();
  state->tryUpdate(0);
  state->draw();
  // ProbeState::draw writes its entry before it calls FlxState::draw, so state.draw appears
  // whatever persistentDraw is set to; the difference seen here comes from persistentUpdate.
  EXPECT_EQ(joined(), "state.update sub.update state.draw");
  destroyAll({state, sub});
}

TEST(FlxState, CloseOfAForeignSubStateDoesNothing) {
  auto state = make<FlxState>();
  auto open = make<ProbeSubState>();
  auto stranger = make<ProbeSubState>();
  state->openSubState(open.get());
  state->tryUpdate(0);
  // The stranger names state as its parent, but the slot holds open. Its close must therefore
  // raise no reset request, or the next step would close the wrong sub-state.
  stranger->_parentState = state.get();
  stranger->close();
  EXPECT_FALSE(state->_requestSubStateReset);
  destroyAll({state, open, stranger});
}

TEST(FlxState, BackgroundColourOfASubStateIsItsOwn) {
  auto sub = make<FlxSubState>(0x80000000u);
  EXPECT_EQ(sub->get_bgColor(), 0x80000000u);
  EXPECT_EQ(sub->set_bgColor(0x11223344u), 0x11223344u);
  EXPECT_EQ(sub->get_bgColor(), 0x11223344u);
  destroyAll({sub});
}

}  // namespace
