/*
 * Checks how the input front end lists managers, swaps them and passes calls on to them. Small
 * managers that count their calls are added to a front end made for each test, and the counters
 * show which of them were reached by an update, a reset or a replacement.
 */
#include "flixel/system/frontEnds/InputFrontEnd.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/input/IFlxInputManager.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Bind.h"

namespace {

using flixel::system::frontEnds::InputFrontEnd;
using runtime::make;
using runtime::Ref;

class Manager : public runtime::Object, public flixel::input::IFlxInputManager {
  RUNTIME_OBJECT(Manager)
 public:
  void destroy() override { ++destroyed; }
  void reset() override { ++resets; }
  void update() override { ++updates; }
  void onFocus() override {}
  void onFocusLost() override {}
  int destroyed = 0, resets = 0, updates = 0;
};

class OtherManager : public Manager {
  RUNTIME_OBJECT(OtherManager)
};

// Registers both classes with the runtime under separate names, the second as a child of the
// first, so that they can be told apart by type.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Manager>("test.inputs.Manager");
  runtime::ClassBuilder<OtherManager>("test.inputs.OtherManager", "test.inputs.Manager");
}

TEST(InputFrontEnd, AddsEachManagerOnce) {
  auto inputs = make<InputFrontEnd>();
  auto keys = make<Manager>();
  inputs->addInput(keys);
  inputs->addInput(keys);
  EXPECT_EQ(inputs->list().size(), 1u);
  auto second = make<Manager>();
  // The return value does not tell whether the manager was added: a second Manager is handed back
  // although the list still holds one.
  EXPECT_EQ(inputs->addUniqueType(second), second.get()) << "the argument, not the listed one";
  EXPECT_EQ(inputs->list().size(), 1u);
  inputs->addUniqueType(make<OtherManager>());
  EXPECT_EQ(inputs->list().size(), 2u);
}

TEST(InputFrontEnd, ReplaceKeepsTheSlot) {
  auto inputs = make<InputFrontEnd>();
  auto a = make<Manager>();
  auto b = make<OtherManager>();
  auto c = make<Manager>();
  inputs->addInput(a);
  inputs->addInput(b);
  EXPECT_EQ(inputs->replace(a.get(), c.get(), true), c.get());
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(inputs->list()[0].get(), c.get());
  // The first call already took a out of the list, so there is nothing to replace and the list
  // stays as it is.
  EXPECT_EQ(inputs->replace(a.get(), make<Manager>().get()), nullptr);
  EXPECT_EQ(inputs->list().size(), 2u);
  inputs->update();
  EXPECT_EQ(c->updates, 1);
  EXPECT_EQ(a->updates, 0);
}

TEST(InputFrontEnd, StateSwitchResetsUnlessTurnedOff) {
  auto inputs = make<InputFrontEnd>();
  auto a = make<Manager>();
  inputs->addInput(a);
  inputs->onStateSwitch();
  EXPECT_EQ(a->resets, 1);
  inputs->resetOnStateSwitch = false;
  inputs->onStateSwitch();
  EXPECT_EQ(a->resets, 1);
}

TEST(InputFrontEnd, NullAndNonManagersAreRefused) {
  auto inputs = make<InputFrontEnd>();
  int warnings = 0;
  auto fn = flixel::system::debug::log::LogStyle::WARNING()->onLog.add(
      [&](runtime::Dynamic, runtime::Dynamic) { ++warnings; });
  EXPECT_EQ(inputs->addInput(nullptr), nullptr);
  // A plain runtime::Object does not implement the manager interface, so it is refused with a
  // warning like null.
  EXPECT_EQ(inputs->addUniqueType(make<runtime::Object>().get()), nullptr);
  auto a = make<Manager>();
  inputs->addInput(a);
  EXPECT_EQ(inputs->replace(a.get(), nullptr), nullptr);
  // The style is shared and the listener refers to a local counter, so it must be removed before
  // the test ends.
  flixel::system::debug::log::LogStyle::WARNING()->onLog.remove(fn);
  EXPECT_EQ(warnings, 3);
  ASSERT_EQ(inputs->list().size(), 1u);
  inputs->update();  // every listed manager is real
  EXPECT_EQ(a->updates, 1);
}

}  // namespace
