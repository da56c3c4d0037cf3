// Screens with in and out transitions: the skip flags, the outro guard and
// the real frame loop.
#include "flixel/addons/transition/FlxTransitionableState.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/addons/transition/TransitionFade.h"
#include "flixel/addons/transition/TransitionTiles.h"
#include "flixel/group/WarningRecorder.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::addons::transition {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using P = TransitionPhase;
using S = FlxTransitionableState;

// Counts the sub-state requests it passes on.
class CountingState : public FlxTransitionableState {
  RUNTIME_OBJECT(CountingState)
 public:
  void openSubState(FlxSubState* sub) override {
    ++opened;
    FlxTransitionableState::openSubState(sub);
  }
  void closeSubState() override {
    // Counts the request even when no sub-state is open, which is how a skipped in-transition
    // shows up in the tests.
    ++closed;
    FlxTransitionableState::closeSubState();
  }
  int opened = 0;
  int closed = 0;
};

// The statics are the whole program's: each test starts and ends clean.
struct CleanStatics {
  // Clearing at both ends means that a test which stops early at a failed ASSERT still leaves the
  // statics empty for the next one.
  CleanStatics() { reset(); }
  ~CleanStatics() { reset(); }
  static void reset() {
    S::defaultTransIn = nullptr;
    S::defaultTransOut = nullptr;
    S::skipNextTransIn = false;
    S::skipNextTransOut = false;
  }
};

Ref<TransitionData> fade(double duration = 1) {
  return make<TransitionData>(std::string("fade"), std::nullopt, duration);
}

// The type is assigned after construction because the constructor turns a missing type into
// "fade", and the tests need one that is really null.
Ref<TransitionData> ofType(std::optional<std::string> type) {
  auto d = make<TransitionData>();
  d->type = std::move(type);
  return d;
}

struct Counter {
  int calls = 0;
  // The function holds a pointer to this object, so a Counter must stay where it is, uncopied, and
  // outlive the calls.
  Ref<runtime::Function> fn = runtime::makeFunction([this](runtime::Args) {
    ++calls;
    return Dynamic();
  });
};

// Moves timers and tweens on without running a game frame. Timers go first, so a timer started by
// a tween as it ends is not served until the next call. The tests therefore follow the 1.01 that
// ends a one second fade with another 0.01.
void advance(double seconds) {
  util::FlxTimer::globalManager->update(seconds);
  tweens::FlxTween::globalManager->update(seconds);
}

// Looks at the requested sub-state because no frame runs here to make it the open one. Gives null
// when nothing was requested, or when the overlay or its effect is of another class.
TransitionFade* overlayFade(const FlxState& state) {
  auto* t = dynamic_cast<Transition*>(state._requestedSubState.get());
  return t ? dynamic_cast<TransitionFade*>(t->_effect.get()) : nullptr;
}

TEST(FlxTransitionableState, WithoutDescriptionsSwitchesAtOnce) {
  probe::Game g;
  CleanStatics statics;
  // Both flags are set to show that a state without transitions does not use them up.
  S::skipNextTransIn = S::skipNextTransOut = true;
  auto state = make<CountingState>();
  state->create();
  Counter done;
  state->startOutro(done.fn);
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(S::skipNextTransIn) << "flags untouched";
  EXPECT_TRUE(S::skipNextTransOut);
  EXPECT_EQ(state->opened + state->closed, 0);
  EXPECT_FALSE(state->get_hasTransIn());
  state->destroy();
}

TEST(FlxTransitionableState, InTransitionAndItsSkipFlag) {
  probe::Game g;
  struct Case {
    const char* what;
    Ref<TransitionData> in;
    bool skip;
    int opened, closed;
    bool flagAfter;
  };
  CleanStatics statics;
  // A "none" description counts as no transition and leaves the flag set. A skipped fade clears
  // the flag and goes straight to closing, with nothing opened. A plain fade opens its overlay and
  // closes it later.
  const Case cases[] = {
      {"none, skip set", ofType(std::string("none")), true, 0, 0, true},
      {"fade, skip set", fade(), true, 0, 1, false},
      {"fade", fade(), false, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written for each case, because the first one leaves the flag set.
    S::skipNextTransIn = c.skip;
    auto state = make<CountingState>(c.in);
    state->create();
    EXPECT_EQ(state->opened, c.opened);
    EXPECT_EQ(state->closed, c.closed);
    EXPECT_EQ(S::skipNextTransIn, c.flagAfter);
    if (c.opened) {
      TransitionFade* effect = overlayFade(*state);
      ASSERT_NE(effect, nullptr);
      EXPECT_EQ(effect->back->alpha, 1) << "starts covered";
      EXPECT_TRUE(effect->_started);
      // An in-transition uncovers the screen, so it starts fully covered and its end state is
      // EMPTY.
      EXPECT_EQ(effect->_endStatus, P::EMPTY) << "start(OUT)";
      advance(1.01);
      advance(0.01);
      EXPECT_EQ(state->closed, 1) << "finishTransIn closes it";
    }
    state->destroy();
  }
}

TEST(FlxTransitionableState, OutroPlaysOnceAndKeepsTheFirstCallback) {
  probe::Game g;
  CleanStatics statics;
  auto state = make<CountingState>(nullptr, fade());
  Counter first, second;
  state->startOutro(first.fn);
  // The first call has already marked the state as exiting, so this one opens no second overlay
  // and its callback is dropped for good.
  state->startOutro(second.fn);
  EXPECT_EQ(state->opened, 1);
  EXPECT_TRUE(state->_exiting);
  advance(1.01);
  advance(0.01);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  EXPECT_TRUE(state->transOutFinished);
  EXPECT_EQ(state->closed, 0) << "the cover stays while the game switches";
  // Destroying also lets go of the description and the exit callback, so the state no longer keeps
  // them alive.
  state->destroy();
  EXPECT_FALSE(state->transOut);
  EXPECT_FALSE(state->_onExit);
}

TEST(FlxTransitionableState, SkippedOutroCompletesInsideTheCall) {
  probe::Game g;
  CleanStatics statics;
  S::skipNextTransOut = true;
  auto state = make<CountingState>(nullptr, fade());
  Counter done;
  // The callback has run by the time this returns, with no time advanced.
  state->startOutro(done.fn);
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(state->transOutFinished);
  EXPECT_EQ(state->opened, 1) << "opened and started before the flag is read";
  EXPECT_EQ(state->closed, 0) << "the overlay stays";
  EXPECT_FALSE(S::skipNextTransOut);
  // Lets the fade that was already started run to its end, which must not call the callback again.
  advance(1.01);
  advance(0.01);
  EXPECT_EQ(done.calls, 1) << "the effect still ends, and the exit is not reported twice";
  state->destroy();
}

TEST(FlxTransitionableState, DefaultsAreSharedNotCopied) {
  probe::Game g;
  CleanStatics statics;
  S::defaultTransIn = fade();
  S::defaultTransOut = fade(0.5);
  auto state = make<CountingState>();
  EXPECT_EQ(state->transIn, S::defaultTransIn);
  EXPECT_EQ(state->transOut, S::defaultTransOut);
  Ref<TransitionData> own = fade();
  // A description given to the constructor wins over the default.
  EXPECT_EQ(make<CountingState>(own)->transIn, own);
  Ref<TransitionData> before = S::defaultTransIn;
  // The state holds its own reference to the old description, so a new default reaches only states
  // built later.
  S::defaultTransIn = fade();
  EXPECT_EQ(state->transIn, before);
  state->destroy();
  EXPECT_FALSE(state->transIn);
  EXPECT_TRUE(S::defaultTransIn) << "destroy leaves the defaults";
}

TEST(FlxTransitionableState, TypesWithoutAnEffectPlayAsNone) {
  probe::Game g;
  CleanStatics statics;
  for (std::optional<std::string> type : {std::optional<std::string>(), std::optional<std::string>("wipe")}) {
    SCOPED_TRACE(type.value_or("null"));
    {
      // A new recorder in each block makes its count of warnings start at zero.
      WarningRecorder warnings;
      auto state = make<CountingState>(ofType(type));
      // A null or unknown type still counts as a transition; that it has no effect comes out only
      // when the transition is to be opened.
      EXPECT_TRUE(state->get_hasTransIn());
      state->create();
      EXPECT_EQ(state->opened, 0);
      ASSERT_EQ(warnings.lines.size(), 1u);
      EXPECT_NE(warnings.lines[0].find(type ? "\"wipe\"" : "null"), std::string::npos) << warnings.lines[0];
      // The second create must clear the flag and stop there, without trying the type again and
      // adding a second warning.
      S::skipNextTransIn = true;
      state->create();
      EXPECT_FALSE(S::skipNextTransIn) << "the skip check runs first";
      EXPECT_EQ(warnings.lines.size(), 1u);
      state->destroy();
    }
    // Both ways out, skipped or without an effect, must report the exit once, or the game would
    // never switch or would do so twice.
    for (bool skip : {false, true}) {
      SCOPED_TRACE(skip ? "skip set" : "no skip");
      S::skipNextTransOut = skip;
      WarningRecorder warnings;
      auto state = make<CountingState>(nullptr, ofType(type));
      Counter done;
      state->startOutro(done.fn);
      EXPECT_EQ(done.calls, 1) << "exactly once, at once";
      EXPECT_EQ(state->opened, 0);
      EXPECT_EQ(warnings.lines.size(), 1u);
      // Leaves time for a late second report, which must not come.
      advance(2);
      EXPECT_EQ(done.calls, 1);
      state->destroy();
    }
  }
}

TEST(FlxTransitionableState, ReachableByName) {
  probe::Game g;
  CleanStatics statics;
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("flixel.addons.transition.FlxTransitionableState");
  ASSERT_NE(cls, nullptr);
  // The class itself is the target, so this writes the static that the C++ code reads.
  runtime::Reflect::setField(Dynamic(cls), runtime::Symbol("skipNextTransIn"), Dynamic(true));
  EXPECT_TRUE(S::skipNextTransIn);
  // A string is no description, so the first argument counts as null; the second is a real fade
  // and is kept.
  Dynamic state = runtime::Type::createInstance(cls, std::vector<Dynamic>{Dynamic(std::string("not data")), Dynamic(fade())});
  EXPECT_TRUE(runtime::Reflect::field(state, runtime::Symbol("transIn")).isNull());
  EXPECT_TRUE(runtime::Reflect::getProperty(state, runtime::Symbol("hasTransOut")).asBool());
  EXPECT_FALSE(runtime::Reflect::call(state, runtime::Symbol("get_hasTransIn"), runtime::Args()).asBool());
  runtime::Reflect::call(state, runtime::Symbol("destroy"), runtime::Args());
}

// A screen of the real loop that records its life in the probe trace.
class Screen : public FlxTransitionableState {
  RUNTIME_OBJECT(Screen)
 public:
  void create() override {
    // Recorded before the base class runs, so the entry is there even while the transition is
    // still being set up.
    probe::trace.push_back(name + ".create");
    FlxTransitionableState::create();
  }
  void destroy() override {
    probe::trace.push_back(name + ".destroy");
    FlxTransitionableState::destroy();
  }
  std::string name;
};

FlxGame::InitialState screen(const std::string& name, Ref<TransitionData> in, Ref<TransitionData> out) {
  // The maker runs later, when the game builds the state, so it captures name and both
  // descriptions by value.
  return FlxGame::InitialState::fromMaker([=] {
    auto s = make<Screen>(in, out);
    s->name = name;
    return Ref<FlxState>(s);
  });
}

bool saw(const std::string& entry) {
  return std::find(probe::trace.begin(), probe::trace.end(), entry) != probe::trace.end();
}

TEST(FlxTransitionableState, RealLoopWaitsForTheOutroBeforeSwitching) {
  // Declared before the game, so the defaults are empty when the first state is built and are
  // cleared again after the game has gone.
  CleanStatics statics;
  probe::Game g(screen("old", nullptr, fade(0.5)));
  g.frame(17);
  auto tiles = make<TransitionData>(std::string("tiles"));
  FlxG::switchState(FlxGame::InitialState::toNextState(screen("new", tiles, nullptr)));
  // Six frames of 17 ms are 102 ms, well inside the 0.5 s fade, so the next request arrives during
  // the outro.
  g.frames(6, 17);
  FlxG::switchState(FlxGame::InitialState::toNextState(screen("ignored", nullptr, nullptr)));
  // Brings the total to 18 frames or 306 ms, still short of the 500 ms fade, so neither state may
  // have changed.
  g.frames(12, 17);
  EXPECT_FALSE(saw("new.create")) << "switched before the fade ended";
  EXPECT_FALSE(saw("old.destroy"));
  // 38 frames are 646 ms, past the end of the fade, which leaves room for the switch itself.
  g.frames(20, 17);
  EXPECT_TRUE(saw("old.destroy"));
  EXPECT_TRUE(saw("new.create"));
  // The request made during the outro is dropped, not queued, and does not replace the first
  // target.
  EXPECT_FALSE(saw("ignored.create"));
  auto* current = dynamic_cast<Screen*>(g.state());
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->name, "new");
  g.frame(17);
  auto* overlay = dynamic_cast<Transition*>(current->subState.get());
  ASSERT_NE(overlay, nullptr) << "the tile in-transition is open";
  EXPECT_NE(dynamic_cast<TransitionTiles*>(overlay->_effect.get()), nullptr);
  // 120 frames are 2040 ms, about twice the default duration of one second that the tiles use.
  g.frames(120, 17);
  EXPECT_FALSE(current->subState) << "and closes when the tiles are gone";
}

}  // namespace
}  // namespace flixel::addons::transition
