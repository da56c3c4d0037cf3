/*
 * Exercises the action manager on top of the engine fixture: how sets are added, looked up,
 * activated per device, dropped on a state switch and driven by the input front end. The tests
 * read two views of one fact, the set indices kept per device in `register_` and the `active` flag
 * on each set, and activation has to keep the two in step. Sets are named by their position in the
 * list, with -1 standing for no set. The closing test covers the register's checksum and needs no
 * fixture.
 */
#include "flixel/input/actions/FlxActionManager.h"

#include <gtest/gtest.h>

#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/ActionFixture.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"

namespace flixel::input::actions {
namespace {

using actions_test::ActionFixture;
using runtime::make;
namespace State = FlxInputState;

// GoogleTest builds a new fixture for each test, so no set carries over. The destructor body runs
// before the base fixture is torn down, so `destroy` is called while whatever ActionFixture set up
// is still there.
struct FlxActionManagerTest : ActionFixture {
  runtime::Ref<FlxActionManager> manager = make<FlxActionManager>();
  ~FlxActionManagerTest() override { manager->destroy(); }
  // Position i of the result is the flag of the set with index i, so a test can compare all sets
  // at once.
  std::vector<bool> active() const {
    std::vector<bool> out;
    for (const auto& set : *manager->sets) out.push_back(set->active);
    return out;
  }
};

TEST_F(FlxActionManagerTest, TheFirstActionMakesTheDefaultSetForMouseKeyboardAndPads) {
  EXPECT_TRUE(manager->addAction(make<FlxActionDigital>("accept").get()));
  ASSERT_EQ(manager->get_numSets(), 1);
  FlxActionSet* set = manager->getSet(0);
  EXPECT_EQ(set->name, "default");
  EXPECT_EQ(manager->defaultSet.get(), set);
  EXPECT_TRUE(set->active);
  // ALL also answers the set here, where mouse, keyboard and pads share the same one.
  for (auto device :
       {FlxInputDevice::MOUSE, FlxInputDevice::KEYBOARD, FlxInputDevice::GAMEPAD, FlxInputDevice::ALL})
    EXPECT_EQ(manager->getSetActivatedForDevice(device), set) << static_cast<int>(device);
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER), nullptr);
  // Only set 0 exists, so index 3 is refused; a default set is not made to fit it.
  EXPECT_FALSE(manager->addAction(make<FlxActionDigital>("x").get(), 3));
}

TEST_F(FlxActionManagerTest, ActivatingOnePadFillsTheGapWithNoSet) {
  manager->addSet(make<FlxActionSet>("a"));
  manager->addSet(make<FlxActionSet>("b"));
  // A set built alone is active, but once listed its flag follows the register, and no device
  // points to either set yet.
  EXPECT_EQ(active(), (std::vector<bool>{false, false}));
  manager->activateSet(1, FlxInputDevice::GAMEPAD, 3);
  // The pad id is the position and the set index is the value. Activating set 1 for pad 3 grows
  // the list to four entries, and pads 0 to 2 get -1; filling with 0 would hand them set "a".
  EXPECT_EQ(manager->register_->gamepadSets, (std::vector<int32_t>{-1, -1, -1, 1}));
  EXPECT_EQ(active(), (std::vector<bool>{false, true}));
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 3), manager->getSet(1));
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 0), nullptr);
}

TEST_F(FlxActionManagerTest, DeactivateClearsEveryRecordOfTheDevices) {
  manager->addSet(make<FlxActionSet>("a"));
  manager->addSet(make<FlxActionSet>("b"));
  manager->activateSet(0, FlxInputDevice::ALL, -1);
  manager->activateSet(1, FlxInputDevice::GAMEPAD, 2);
  // The call names set 1, yet the mouse and keyboard records, which pointed at set 0, are cleared
  // as well, so set "a" goes inactive too.
  manager->deactivateSet(1);
  const auto& r = *manager->register_;
  EXPECT_EQ(r.mouseSet, -1);
  EXPECT_EQ(r.keyboardSet, -1);
  EXPECT_EQ(r.gamepadAllSet, -1);
  // Entries are overwritten with -1 and not erased, so the list keeps its three places and pad ids
  // still match positions.
  EXPECT_EQ(r.gamepadSets, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(active(), (std::vector<bool>{false, false}));
}

TEST_F(FlxActionManagerTest, FirstActivePad) {
  manager->addSet(make<FlxActionSet>("a"));
  // Pad id -2 asks for the first active pad, worked out at the time of the call.
  manager->activateSet(0, FlxInputDevice::GAMEPAD, -2);
  EXPECT_TRUE(manager->register_->gamepadSets.empty());  // no pad active: nothing changes
  pad(0);
  // Both pads are connected, but only pad 1 has a button down, so -2 picks pad 1 and not the
  // lowest id. Set 0 then lands at position 1, which gives {-1, 0}.
  pad(1)->getButton(2)->press();
  manager->activateSet(0, FlxInputDevice::GAMEPAD, -2);
  EXPECT_EQ(manager->register_->gamepadSets, (std::vector<int32_t>{-1, 0}));
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, -2), manager->getSet(0));
}

TEST_F(FlxActionManagerTest, LookupsOutOfRange) {
  manager->addSet(make<FlxActionSet>("a"));
  EXPECT_EQ(manager->getSetName(-1), "");
  EXPECT_EQ(manager->getSetName(1), "");
  EXPECT_EQ(manager->getSet(1), nullptr);
  EXPECT_EQ(manager->getSetIndex("b"), -1);
  // A set that is already listed answers -1, just as null does, so a caller must check the result
  // before using it as an index.
  EXPECT_EQ(manager->addSet(manager->sets->front()), -1);
  EXPECT_EQ(manager->addSet(nullptr), -1);
  EXPECT_FALSE(manager->removeAction(make<FlxActionDigital>("x").get(), 5));
}

TEST_F(FlxActionManagerTest, StateSwitchPolicies) {
  struct Case {
    ResetPolicy policy;
    std::vector<std::string> left;
  } cases[] = {
      {ResetPolicy::DEFAULT_SET_ONLY, {"mine"}},
      {ResetPolicy::ALL_SETS, {}},
      {ResetPolicy::NONE, {"default", "mine"}},
  };
  // Each policy gets its own manager, since a reset changes the list. The fixture's manager hears
  // the dispatch as well, but it holds no sets.
  for (const auto& c : cases) {
    auto m = make<FlxActionManager>();
    m->resetOnStateSwitch = c.policy;
    // This comes before `addSet` so that "default" takes index 0 and "mine" index 1, the order
    // expected under NONE.
    m->addAction(make<FlxActionDigital>("accept").get());
    m->addSet(make<FlxActionSet>("mine"));
    FlxG::signals->preStateSwitch.dispatch();
    std::vector<std::string> left;
    for (const auto& set : *m->sets) left.push_back(set->name);
    EXPECT_EQ(left, c.left) << static_cast<int>(c.policy);
    // Both policies that remove the default set must also clear `defaultSet`, or it would point to
    // a set no longer listed.
    EXPECT_EQ(m->defaultSet != nullptr, c.policy == ResetPolicy::NONE);
    m->destroy();
  }
}

TEST_F(FlxActionManagerTest, DrivenByTheInputFrontEnd) {
  auto accept = make<FlxActionDigital>("accept");
  accept->addKey(65, State::JUST_PRESSED);
  manager->addAction(accept.get());
  FlxG::inputs->addInput(manager);
  keyA(true);
  step();
  EXPECT_TRUE(accept->triggered);
  // The key is still down in this step, so it is held and no longer just pressed, and the trigger
  // ends without a release.
  step();
  EXPECT_FALSE(accept->triggered);
  keyA(false);
  auto replacement = make<FlxActionManager>();
  FlxG::inputs->replace(manager.get(), replacement.get(), true);
  // The front end keeps the replacement; destroyed, it stops listening to
  // the engine's signals.
  replacement->destroy();
}

// A manager the front end refuses (one of its class is listed) is dropped
// without `destroy`: its listeners on the engine's signals must not keep it.
TEST_F(FlxActionManagerTest, AManagerLetGoOfWithoutDestroyGoesAndStopsListening) {
  // Counted after the fixture's own manager has joined, so that only `dropped` moves the number.
  const size_t switchListeners = FlxG::signals->preStateSwitch.signal()->numHandlers();
  auto dropped = make<FlxActionManager>();
  dropped->addAction(make<FlxActionDigital>("accept").get());
  runtime::WeakRef<FlxActionManager> weak(dropped);
  EXPECT_EQ(FlxG::signals->preStateSwitch.signal()->numHandlers(), switchListeners + 1);
  dropped = nullptr;
  EXPECT_FALSE(weak);
  EXPECT_EQ(FlxG::signals->preStateSwitch.signal()->numHandlers(), switchListeners);
  // A state switch and a new pad would both reach a live manager; here they must run without
  // calling into the one that is gone.
  FlxG::signals->preStateSwitch.dispatch();
  pad(0);
}

TEST_F(FlxActionManagerTest, PadSignals) {
  std::vector<std::string> seen;
  // Both recorders write to the one list, so the order across the two signals is checked too. An
  // entry reads: event, device number, pad id, model.
  auto record = [&seen](const char* what) {
    return [&seen, what](FlxInputDevice device, int32_t id, std::string model) {
      seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(device)) + " " +
                     std::to_string(id) + " " + model);
    };
  };
  manager->deviceConnected.add(record("connected"));
  manager->deviceDisconnected.add(record("disconnected"));
  pad(0);
  pad(1, "DualSense Wireless Controller");
  FlxG::gamepads->removeByID(0);  // no set active for it: nothing
  manager->addSet(make<FlxActionSet>("a"));
  manager->activateSet(0, FlxInputDevice::GAMEPAD, 1);
  FlxG::gamepads->removeByID(1);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"connected 4 0 xinput", "connected 4 1 ps4", "disconnected 4 1 ps4"}));
}

TEST(ActionSetRegisterTest, CheapChecksum) {
  std::vector<int32_t> values{1, 2, 3};
  EXPECT_EQ(ActionSetRegister::cheapChecksum(nullptr), 0);
  // The low part is the plain sum, 1 + 2 + 3 = 6. The running totals 1, 3 and 6 add up to 10 and
  // count 256 times, giving 6 + 2560 = 2566. The totals make order matter: {3, 2, 1} has the same
  // sum but totals of 3 + 5 + 6 = 14.
  EXPECT_EQ(ActionSetRegister::cheapChecksum(&values), 6 + (1 + 3 + 6) * 256);
}

}  // namespace
}  // namespace flixel::input::actions
