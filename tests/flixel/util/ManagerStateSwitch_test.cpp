// Timer and tween managers of any owner let go of their work on a state
// switch, without being kept alive by the signal they listen to.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/input/mouse/FlxMouseEvent.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Anon.h"

namespace {

using flixel::FlxG;
using flixel::FlxGame;
using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenManager;
using flixel::util::FlxTimer;
using flixel::util::FlxTimerManager;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Compared with a count taken beforehand, since others may listen to the same signal.
size_t switchListeners() { return FlxG::signals->preStateSwitch.get()->numHandlers(); }

// Holds the counter by reference, so the counter must outlive any timer or tween that can still
// call it.
Ref<runtime::Function> counting(int& count) {
  return runtime::makeFunction([&count](runtime::Args) {
    ++count;
    return Dynamic();
  });
}

TEST(ManagerStateSwitch, ManagersOfGameCodeStopAtARealSwitchAndServeTheNextState) {
  probe::Game g(probe::initial<probe::ProbeState>("first"));
  auto timers = make<FlxTimerManager>();
  auto tweens = make<FlxTweenManager>();
  // As plugins the managers are updated by the game's own frames, so no test code calls their
  // update.
  FlxG::plugins->addPlugin(timers.get());
  FlxG::plugins->addPlugin(tweens.get());
  int timerCalls = 0, tweenUpdates = 0;
  auto timer = make<FlxTimer>(timers.get());
  timer->start(0.5, counting(timerCalls));
  tweens->num(0, 1, 0.5, Dynamic(runtime::makeAnon({{"onUpdate", Dynamic(counting(tweenUpdates))}})));
  // Two frames of 17 ms are far short of half a second: the tween has reported progress, but the
  // timer has not fired.
  g.frames(2, 17);
  ASSERT_GT(tweenUpdates, 0) << "both run before the switch";
  const int updatesBefore = tweenUpdates;

  FlxG::switchState(FlxGame::InitialState::toNextState(probe::initial<probe::ProbeState>("second")));
  // Sixty frames cover about 1.02 seconds, past the half second both were set to, so work that
  // survived the switch would show up in the counts.
  g.frames(60, 17);
  ASSERT_EQ(static_cast<probe::ProbeState*>(g.state())->name, "second");
  EXPECT_EQ(timerCalls, 0);
  EXPECT_EQ(tweenUpdates, updatesBefore);
  EXPECT_TRUE(timers->timers().empty());
  EXPECT_TRUE(tweens->tweens().empty());

  std::string firedIn;
  // The same timer and manager are used again, which shows that the switch dropped the work but
  // left both fit for use. Ten frames make 170 ms, enough for 0.1 seconds.
  timer->start(0.1, runtime::makeFunction([&](runtime::Args) {
    firedIn = static_cast<probe::ProbeState*>(g.state())->name;
    return Dynamic();
  }));
  g.frames(10, 17);
  EXPECT_EQ(firedIn, "second");
  // The plugin list is global, and the managers would otherwise stay in it after this test.
  FlxG::plugins->remove(timers.get());
  FlxG::plugins->remove(tweens.get());
}

TEST(ManagerStateSwitch, ListeningKeepsNoManagerAlive) {
  const size_t before = switchListeners();
  runtime::WeakRef<FlxTimerManager> timers;
  runtime::WeakRef<FlxTweenManager> tweens;
  {
    // The only strong references live in this block, so the managers must be gone when it closes.
    auto t = make<FlxTimerManager>();
    auto w = make<FlxTweenManager>();
    timers = t;
    tweens = w;
    // One listener for each manager, added as it is created.
    EXPECT_EQ(switchListeners(), before + 2);
  }
  EXPECT_FALSE(timers.get());
  EXPECT_FALSE(tweens.get());
  EXPECT_EQ(switchListeners(), before) << "a released manager leaves no listener behind";
}

TEST(ManagerStateSwitch, DestroyStopsListeningAlsoInsideTheSwitch) {
  const size_t before = switchListeners();
  struct Case {
    const char* name;
    bool duringDispatch;
  };
  // The second case destroys the managers from a listener of the very signal that is about to
  // reach them.
  for (Case c : {Case{"outside", false}, Case{"inside the dispatch", true}}) {
    SCOPED_TRACE(c.name);
    auto tweens = make<FlxTweenManager>();
    auto timers = make<FlxTimerManager>();
    Ref<FlxTween> tween = tweens->num(0, 1, 1);
    Ref<runtime::Function> destroyer;
    if (c.duringDispatch) {
      // Captures this round's locals by reference, so it has to be off the signal before the round
      // ends.
      destroyer = runtime::makeFunction([&](runtime::Args) {
        tweens->destroy();
        timers->destroy();
        return Dynamic();
      });
      auto* signal = FlxG::signals->preStateSwitch.get();
      // Moved to the front: the destroyed managers' listeners are still due
      // in this pass.
      signal->add(destroyer);
      // Brings the last handler to the front and shifts the others back by one: a, b, destroyer
      // becomes destroyer, a, b. Added at the end, it would run only after the managers had
      // already cleared their work.
      std::rotate(signal->handlers.begin(), signal->handlers.end() - 1, signal->handlers.end());
      FlxG::signals->preStateSwitch.dispatch();
      // Taken off again, or the count below would be one too high.
      signal->remove(destroyer);
    } else {
      tweens->destroy();
      timers->destroy();
      // If a listener were left behind, this pass would empty the tween list, which must still
      // hold its one entry below.
      FlxG::signals->preStateSwitch.dispatch();
    }
    EXPECT_EQ(switchListeners(), before);
    EXPECT_FALSE(tween->isDestroyed()) << "a destroyed manager leaves its tweens as they are";
    ASSERT_EQ(tweens->tweens().size(), 1u);
  }
}

TEST(ManagerStateSwitch, GlobalManagersListenOnceEach) {
  probe::GlobalManagers restore;
  const size_t before = switchListeners();
  // A new mouse-event manager takes the place of an earlier one.
  const size_t mouseManagers = flixel::input::mouse::FlxMouseEvent::globalManager ? 0 : 1;
  auto plugins = make<flixel::system::frontEnds::PluginFrontEnd>();
  // One listener each for the new timer and tween managers; the front end
  // adds none of its own.
  EXPECT_EQ(switchListeners(), before + 2 + mouseManagers);
  // Both helpers hand their work to the global managers, so there is something for the switch to
  // clear. Neither needs a callback for that.
  FlxTimer::wait(5, nullptr);
  FlxTween::num(0, 1, 1);
  FlxG::signals->preStateSwitch.dispatch();
  EXPECT_TRUE(FlxTimer::globalManager->timers().empty());
  EXPECT_TRUE(FlxTween::globalManager->tweens().empty());
}

}  // namespace
