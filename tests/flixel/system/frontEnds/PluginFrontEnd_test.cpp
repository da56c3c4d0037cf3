/*
 * Checks the plugin front end: the global managers it installs, the calls it passes to plugins,
 * and lookups by type. Making a front end replaces the global timer, tween, mouse event and text
 * managers, so tests build one first and then reach the managers through their globals. State
 * switches are imitated by dispatching preStateSwitch by hand.
 */
#include "flixel/system/frontEnds/PluginFrontEnd.h"

#include <gtest/gtest.h>

#include "flixel/FlxBasic.h"
#include "flixel/GameProbe.h"
#include "flixel/FlxG.h"
#include "flixel/input/mouse/FlxMouseEvent.h"
#include "flixel/input/mouse/FlxMouseEventManager.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/text/FlxInputText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Function.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Bind.h"

namespace {

using flixel::FlxBasic;
using flixel::system::frontEnds::PluginFrontEnd;
using runtime::make;

// Counts calls without running the base class, so the numbers show exactly what the front end
// passed on.
class Counter : public FlxBasic {
  RUNTIME_OBJECT(Counter)
 public:
  void update(double) override { ++updates; }
  void draw() override { ++draws; }
  int updates = 0, draws = 0;
};

namespace other {
// The same class name as the other counter, in another package.
class Counter : public FlxBasic {
  RUNTIME_OBJECT(Counter)
};
}  // namespace other

// The two classes share a short name but have different full names, which lets the lookup test
// tell a match by class from a match by name.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Counter>("test.plugins.Counter", "flixel.FlxBasic");
  runtime::ClassBuilder<other::Counter>("test.elsewhere.Counter", "flixel.FlxBasic");
}

// Every front end installs global managers of its own.
class PluginFrontEndTest : public ::testing::Test {
  // As a fixture member it is built before the test body and destroyed after it, so it outlives
  // the local front ends.
  probe::GlobalManagers restore;
};

TEST_F(PluginFrontEndTest, HoldsTheGlobalManagersFirst) {
  auto plugins = make<PluginFrontEnd>();
  // Four is the base count for the later tests, which add their own plugins after these managers.
  ASSERT_EQ(plugins->list.size(), 4u);
  EXPECT_EQ(plugins->list[0].get(), flixel::util::FlxTimer::globalManager.get());
  EXPECT_EQ(plugins->list[1].get(), flixel::tweens::FlxTween::globalManager.get());
  EXPECT_EQ(plugins->list[2].get(), flixel::input::mouse::FlxMouseEvent::globalManager.get());
  EXPECT_EQ(plugins->list[3].get(), flixel::text::FlxInputText::globalManager.get());
}

TEST_F(PluginFrontEndTest, StateSwitchClearsTheGlobalTimers) {
  auto plugins = make<PluginFrontEnd>();
  auto timer = flixel::util::FlxTimer::wait(5, nullptr);
  EXPECT_EQ(flixel::util::FlxTimer::globalManager->timers().size(), 1u);
  flixel::FlxG::signals->preStateSwitch.dispatch();
  EXPECT_TRUE(flixel::util::FlxTimer::globalManager->timers().empty());
}

TEST_F(PluginFrontEndTest, StateSwitchClearsTweensWithoutCompletingThem) {
  auto plugins = make<PluginFrontEnd>();
  int completed = 0;
  auto onComplete = runtime::makeFunction([&](runtime::Args) {
    ++completed;
    return runtime::Dynamic();
  });
  auto options = runtime::makeAnon({{"onComplete", runtime::Dynamic(onComplete)}});
  flixel::tweens::FlxTween::num(0, 1, 1, runtime::Dynamic(options));
  EXPECT_EQ(flixel::tweens::FlxTween::globalManager->tweens().size(), 1u);
  flixel::FlxG::signals->preStateSwitch.dispatch();
  // Two seconds is past the tween's duration of one, so a tween that was still running would
  // complete here. The count of 0 shows it was dropped without its callback.
  flixel::tweens::FlxTween::globalManager->update(2);
  EXPECT_TRUE(flixel::tweens::FlxTween::globalManager->tweens().empty());
  EXPECT_EQ(completed, 0);
}

TEST_F(PluginFrontEndTest, UpdatesActiveAndDrawsVisiblePlugins) {
  auto plugins = make<PluginFrontEnd>();
  auto idle = make<Counter>();
  idle->active = false;
  auto hidden = make<Counter>();
  hidden->visible = false;
  plugins->addPlugin(idle.get());
  plugins->addPlugin(hidden.get());
  // The two flags work separately: the inactive plugin is still drawn and the invisible one is
  // still updated.
  plugins->update(0.1);
  plugins->draw();
  EXPECT_EQ(std::vector<int>({idle->updates, idle->draws, hidden->updates, hidden->draws}),
            std::vector<int>({0, 1, 1, 0}));
}

TEST_F(PluginFrontEndTest, TypeLookupsAndRemoval) {
  auto plugins = make<PluginFrontEnd>();
  auto a = make<Counter>();
  auto b = make<Counter>();
  plugins->addPlugin(a.get());
  // The list holds four managers and one Counter, and stays at five. The call still returns a
  // plugin, so a result other than null does not prove that it was added.
  EXPECT_EQ(plugins->addIfUniqueType(make<other::Counter>().get()) != nullptr, true);
  EXPECT_EQ(plugins->list.size(), 5u) << "a class of the same short name is not added";
  // addPlugin checks only the object, not its type, so a second Counter makes six entries.
  plugins->addPlugin(b.get());
  EXPECT_EQ(plugins->get(Counter::staticClassSlot()), a.get());
  // Removes every Counter at once, 6 - 2 = 4, so the second call finds none and returns false.
  EXPECT_TRUE(plugins->removeType(Counter::staticClassSlot()));
  EXPECT_EQ(plugins->list.size(), 4u);
  EXPECT_FALSE(plugins->removeType(Counter::staticClassSlot()));
  // Only the test's own reference is left, so the list gave up its share.
  EXPECT_EQ(a->refCount(), 1) << "removed, not destroyed or kept";
}

TEST_F(PluginFrontEndTest, NullPluginIsRefused) {
  auto plugins = make<PluginFrontEnd>();
  int warnings = 0;
  auto fn = flixel::system::debug::log::LogStyle::WARNING()->onLog.add(
      [&](runtime::Dynamic, runtime::Dynamic) { ++warnings; });
  EXPECT_EQ(plugins->addPlugin(nullptr), nullptr);
  flixel::system::debug::log::LogStyle::WARNING()->onLog.remove(fn);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(plugins->list.size(), 4u);
  plugins->update(0.1);
}

}  // namespace
