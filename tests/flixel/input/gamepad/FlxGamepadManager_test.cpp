/*
 * Plugs devices into and out of the process-wide GameInput list and checks what the manager makes
 * of it: which id and slot a gamepad gets, who is first and last active, and which signals fire.
 * Control values are written to a device and turn into button states at the next update, so the
 * order is write, update, read. The last test drives FlxG's manager through game frames instead,
 * to see when the game releases held buttons.
 */
#include "flixel/input/gamepad/FlxGamepadManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/id/XInputID.h"
#include "platform/app/GameInput.h"
#include "platform/app/Stage.h"

namespace flixel::input::gamepad {
namespace {

using ID = FlxGamepadInputID;
using M = FlxGamepadModel;
using namespace FlxInputState;
using platform::app::GameInput;

// The rules overlap, so their order matters: a name with "Wireless Controller" reads as PS4 even
// when it also says Xbox 360 or DualSense, while "DualSense" alone reads as PS5. Moving a rule can
// change the model of names that another rule matches today.
TEST(FlxGamepadManagerNames, FirstMatchingRuleWins) {
  const struct {
    std::optional<std::string> name;
    M model;
  } cases[] = {{"Xbox 360 Controller", M::XINPUT},
               {"xinput pad", M::XINPUT},
               {"Xbox 360 Wireless Controller", M::PS4},
               {"DualSense Wireless Controller", M::PS4},
               {"PS4 Controller", M::PS4},
               {"PS5 Controller", M::PS5},
               {"DualSense", M::PS5},
               {"OUYA Game Controller", M::OUYA},
               {"Logitech Dual Action", M::LOGITECH},
               {"Nintendo RVL-CNT-01-TR", M::WII_REMOTE},
               {"Mayflash Wiimote PC Adapter", M::MAYFLASH_WII_REMOTE},
               {"Nintendo Switch Joy-Con (L)", M::SWITCH_JOYCON_LEFT},
               {"Nintendo Switch Joy_Con (R)", M::SWITCH_JOYCON_RIGHT},
               {"Joy-Con L+R", M::SWITCH_PRO},
               {"Nintendo Switch Pro Controller", M::SWITCH_PRO},
               {"MFi Controller", M::MFI},
               {"Xbox One", M::UNKNOWN},
               {"", M::UNKNOWN},
               {std::nullopt, M::UNKNOWN}};
  for (const auto& c : cases)
    EXPECT_EQ(FlxGamepadManager::getModelFromDeviceName(c.name), c.model) << c.name.value_or("null");
}

// A manager of its own over the process's device list; the devices it plugs
// in are taken out again at the end.
struct FlxGamepadManagerTest : ::testing::Test {
  runtime::Ref<FlxGamepadManager> manager = runtime::make<FlxGamepadManager>();
  std::vector<std::string> events;
  // Counts up, so no two devices of a test share an id. These are device ids; gamepads get their
  // own, from 0.
  int nextDevice = 9000;
  std::vector<int> plugged;

  FlxGamepadManagerTest() {
    manager->deviceConnected.add([this](FlxGamepad* g) { events.push_back("+" + std::to_string(g->id)); });
    manager->deviceDisconnected.add([this](FlxGamepad* g) { events.push_back("-" + std::to_string(g->id)); });
  }
  ~FlxGamepadManagerTest() override {
    // The manager goes first, so that the disconnects below no longer reach it. A test may have
    // destroyed it already, so destroy has to bear a second call.
    manager->destroy();
    // Also runs for devices a test has unplugged, so disconnect must accept an id that is no
    // longer listed.
    for (int id : plugged) GameInput::current().disconnect(id);
  }
  int plug(const std::string& name = "Xbox 360 Controller") {
    plugged.push_back(nextDevice);
    // The manager reacts inside this call: tests look at the new gamepad right after it, with no
    // update between.
    GameInput::current().connect(nextDevice, name);
    return nextDevice++;
  }
  static void unplug(int device) { GameInput::current().disconnect(device); }
  static void set(int device, int raw, double value) {
    GameInput::current().find(device)->setControlValue(raw, value);
  }
};

TEST_F(FlxGamepadManagerTest, DevicesMakeAndRemoveGamepads) {
  const int p = plug();
  const int q = plug("PS4 Controller");
  ASSERT_EQ(manager->get_numActiveGamepads(), 2);
  FlxGamepad* qPad = manager->getByID(1);
  ASSERT_NE(qPad, nullptr);
  EXPECT_EQ(qPad->model, M::PS4);
  EXPECT_EQ(qPad->get_name(), "PS4 Controller");
  EXPECT_TRUE(qPad->_device->enabled);
  EXPECT_EQ(manager->firstActive.get(), manager->getByID(0));
  EXPECT_EQ(manager->lastActive.get(), qPad);

  // Keeps the gamepad alive once the manager lets go of it, so that its connected flag can still
  // be read.
  auto held = runtime::Ref<FlxGamepad>(qPad);
  unplug(q);
  EXPECT_FALSE(held->connected);
  // Cleared, not handed to pad 0, although that one is still connected.
  EXPECT_EQ(manager->lastActive, nullptr);
  const int r = plug();
  EXPECT_EQ(manager->getByID(1)->_device.get(), GameInput::current().find(r)) << "R takes id 1 and slot 1";
  EXPECT_EQ(manager->_activeGamepads[1]->id, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"+0", "+1", "-1", "+1"}));
  EXPECT_EQ(manager->getByID(-1), nullptr);
  EXPECT_EQ(manager->getByID(2), nullptr);
  (void)p;
}

// The device list moves later devices down when an earlier one leaves; a new
// device still never takes over the gamepad of another listed device.
TEST_F(FlxGamepadManagerTest, ANewDeviceTakesTheLowestFreeID) {
  const int p = plug();
  const int q = plug();
  FlxGamepad* qPad = manager->getByID(1);
  // Q now stands at index 0 of the device list but its gamepad keeps id 1. R then joins the list
  // behind Q and still gets id 0, so a list index must not be taken for a gamepad id.
  unplug(p);
  EXPECT_EQ(manager->getByID(0), nullptr);
  EXPECT_EQ(manager->firstActive, nullptr);
  const int r = plug();
  FlxGamepad* rPad = manager->getByID(0);
  ASSERT_NE(rPad, nullptr);
  EXPECT_EQ(rPad->id, 0);
  EXPECT_EQ(rPad->_device.get(), GameInput::current().find(r));
  EXPECT_EQ(manager->getByID(1), qPad);
  EXPECT_EQ(qPad->_device.get(), GameInput::current().find(q)) << "Q is still polled";
  EXPECT_EQ(manager->firstActive.get(), rPad) << "filled again by the next new pad";
  for (size_t i = 0; i < manager->_gamepads.size(); ++i)
    EXPECT_EQ(manager->_gamepads[i], manager->_activeGamepads[i]) << i;
}

TEST_F(FlxGamepadManagerTest, DevicesAlreadyListedGetOneGamepadEach) {
  plug();
  // Picks the listed device up while being made, before anyone can add a listener; the counter
  // below therefore stays at 0.
  auto second = runtime::make<FlxGamepadManager>();
  int connected = 0;
  second->deviceConnected.add([&connected](FlxGamepad*) { ++connected; });
  EXPECT_EQ(second->get_numActiveGamepads(), 1);
  second->addGamepad(GameInput::current().getDeviceAt(0));
  EXPECT_EQ(second->get_numActiveGamepads(), 1);
  EXPECT_EQ(connected, 0);
  second->destroy();
}

// The Logitech table puts face and shoulder buttons on raw ids 0-5, where
// the device list has sticks and triggers: such a pad reads as XInput, so
// its left stick does not press X and A.
TEST_F(FlxGamepadManagerTest, ALogitechDeviceGetsTheXInputMapping) {
  const int device = plug("Logitech Dual Action");
  EXPECT_EQ(FlxGamepadManager::getModelFromDeviceName("Logitech Dual Action"), M::LOGITECH);
  FlxGamepad* pad = manager->getByID(0);
  EXPECT_EQ(pad->model, M::XINPUT);
  set(device, 0, 1);
  manager->update();
  EXPECT_FALSE(pad->pressed->check(ID::X));
  EXPECT_TRUE(pad->pressed->check(ID::LEFT_STICK_DIGITAL_RIGHT));
  pad->set_model(M::LOGITECH);
  EXPECT_EQ(pad->getInputLabel(ID::START), "10") << "scripts may still choose the model";
}

TEST_F(FlxGamepadManagerTest, CreateByIDFindsOrMakes) {
  // Makes id 3 in an empty manager: the array grows to four entries, 0 to 2 left empty. The model
  // counts only when a pad is made, so asking again with OUYA returns the PS4 pad unchanged.
  FlxGamepad* a = manager->createByID(3, M::PS4);
  EXPECT_EQ(manager->createByID(3, M::OUYA), a);
  EXPECT_EQ(a->model, M::PS4);
  EXPECT_EQ(manager->createByID(-1), nullptr);
  EXPECT_EQ(manager->_gamepads.size(), 4u);
  FlxGamepad* b = manager->createByID(1);
  manager->createByID(3);
  EXPECT_EQ(manager->lastActive.get(), a) << "also when found";
  EXPECT_EQ(manager->firstActive.get(), a);
  // Ordered by when the pads were made, not by id: 3 stands before 1.
  EXPECT_EQ(manager->_activeGamepads,
            (std::vector<runtime::Ref<FlxGamepad>>{runtime::Ref(a), runtime::Ref(b)}));
  EXPECT_TRUE(events.empty()) << "only devices are announced";
}

TEST_F(FlxGamepadManagerTest, Queries) {
  // NONE asks for a pad with nothing pressed, so it needs at least one pad to be true.
  EXPECT_FALSE(manager->anyPressed(ID::NONE)) << "no pads";
  const int p = plug();
  const int q = plug("PS4 Controller");
  manager->update();
  EXPECT_EQ(manager->get_numActiveGamepads(), 2) << "idle pads count";
  EXPECT_TRUE(manager->anyPressed(ID::NONE));
  EXPECT_FALSE(manager->anyInput());
  set(q, 6, 1);  // bottom button
  set(q, 0, -0.4);
  set(p, 0, 0.3);
  manager->update();
  EXPECT_TRUE(manager->anyJustPressed(ID::ANY));
  EXPECT_TRUE(manager->anyJustPressed(ID::A));
  EXPECT_FALSE(manager->anyPressed(ID::GUIDE)) << "the XInput pad lacks it, the PS4 pad's is up";
  EXPECT_TRUE(manager->anyButton());
  // The first pad in id order with a value wins, not the largest push: P's 0.3 comes before Q's
  // -0.4.
  EXPECT_DOUBLE_EQ(manager->anyMovedXAxis(id::XInputID::LEFT_ANALOG_STICK.get()), 0.3) << "id order";
  EXPECT_EQ(manager->anyMovedYAxis(id::XInputID::LEFT_ANALOG_STICK.get()), 0);
  EXPECT_EQ(manager->getFirstActiveGamepadID(), 0);
  // The array starts with a 7 to show that ids are appended and nothing is cleared: the result is
  // 7, 0, 1.
  auto ids = runtime::makeArray({runtime::Dynamic(7)});
  manager->getActiveGamepadIDs(ids);
  ASSERT_EQ(ids->items.size(), 3u);
  EXPECT_EQ(ids->items[0].asInt(), 7);
  EXPECT_EQ(ids->items[2].asInt(), 1);
  EXPECT_EQ(manager->getActiveGamepads()->items.size(), 2u);
  manager->update();
  EXPECT_FALSE(manager->anyJustPressed(ID::ANY));
  EXPECT_TRUE(manager->anyPressed(ID::ACCEPT));
}

TEST_F(FlxGamepadManagerTest, DestroyEndsListeningWithoutAnnouncing) {
  plug();
  auto pad = runtime::Ref<FlxGamepad>(manager->getByID(0));
  manager->destroy();
  EXPECT_FALSE(pad->connected);
  EXPECT_TRUE(manager->_gamepads.empty());
  EXPECT_EQ(manager->firstActive, nullptr);
  plug();
  EXPECT_TRUE(manager->_gamepads.empty()) << "no longer listening";
  EXPECT_EQ(events, (std::vector<std::string>{"+0"}));
}

// Through the game: the input front end updates and resets the manager.
struct GamepadsInTheGame : ::testing::Test {
  probe::Game game{probe::initial<probe::ProbeState>()};
  int device = 0;
  GamepadsInTheGame() {
    device = 9500;
    GameInput::current().connect(device, "Xbox 360 Controller");
    // Raw 6 stays at 1 for the whole test. A release seen later thus comes from a reset, and the
    // next gamepad update presses the button again.
    GameInput::current().find(device)->setControlValue(6, 1);
    game.frame(17);
  }
  ~GamepadsInTheGame() override {
    GameInput::current().disconnect(device);
    FlxG::autoPause = true;
  }
  static bool held() { return FlxG::gamepads->anyPressed(ID::A); }
  static void focus(bool gained) {
    platform::input::Event e;
    (gained ? platform::app::Stage::current().activate : platform::app::Stage::current().deactivate)
        .dispatch(e);
  }
};

TEST_F(GamepadsInTheGame, EveryPadIsReleasedOnSwitchesAndFocusLoss) {
  ASSERT_TRUE(held());
  focus(true);
  EXPECT_TRUE(held()) << "gaining focus does nothing";
  focus(false);
  EXPECT_FALSE(held()) << "focus lost under autoPause";
  focus(true);
  game.frame(17);
  ASSERT_TRUE(held());
  FlxG::switchState(FlxG::NextState::of<probe::ProbeState>());
  game.frame(17);
  // With no reset, the button would read PRESSED after this frame.
  EXPECT_TRUE(FlxG::gamepads->getByID(0)->justPressed->check(ID::A))
      << "released by the switch, pressed again";
  game.frame(17);
  auto statesAfterASubState = [this](bool persistentUpdate) {
    game.state()->persistentUpdate = persistentUpdate;
    game.state()->openSubState(runtime::make<probe::ProbeSubState>().get());
    std::vector<int32_t> states;
    for (int i = 0; i < 3; ++i) {
      game.frame(17);
      states.push_back(FlxG::gamepads->getByID(0)->buttons[6]->current);
    }
    game.state()->closeSubState();
    game.frame(17);
    return states;
  };
  EXPECT_EQ(statesAfterASubState(true), (std::vector<int32_t>{PRESSED, PRESSED, PRESSED}));
  // A parent state that stops updating causes a release, and it falls after the first frame's
  // gamepad update: RELEASED, then pressed again from the device. On a state switch the release
  // came before that update, hence JUST_PRESSED in the very same frame.
  EXPECT_EQ(statesAfterASubState(false), (std::vector<int32_t>{RELEASED, JUST_PRESSED, PRESSED}));
}

}  // namespace
}  // namespace flixel::input::gamepad
