/*
 * Drives the process-wide input list by dispatching gamepad events on the current stage, then
 * checks the devices, their order and their control values. The fixture's listeners record each
 * added or removed device with the index it has at that moment, so the strings in its log prove
 * whether the list changed before the event.
 */
#include "platform/app/GameInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Stage.h"

namespace platform::app {
namespace {

// The stage's gamepad events, as the application queues them, keep the
// device list and its values current before anyone else hears them.
struct GameInputTest : ::testing::Test {
  GameInput& input = GameInput::current();
  std::vector<std::string> heard;
  input::EventDispatcher<GameInputEvent>::Id added = 0, removed = 0;

  GameInputTest() {
    added = input.deviceAdded.add([this](GameInputEvent& e) {
      heard.push_back("+" + e.device->name() + " at " + std::to_string(input.indexOf(e.device.get())));
    });
    removed = input.deviceRemoved.add([this](GameInputEvent& e) {
      heard.push_back("-" + e.device->name() + " listed " + std::to_string(input.indexOf(e.device.get())));
    });
  }
  ~GameInputTest() override {
    // The input object outlives each test, so a pad left listed would shift the next test's
    // indexes. The listeners capture this fixture and must go before it does.
    for (int id : {41, 42, 43}) input.disconnect(id);
    input.deviceAdded.remove(added);
    input.deviceRemoved.remove(removed);
  }
  static void pad(int id, const char* name) {
    input::GamepadEvent e;
    e.deviceId = id;
    e.name = name;
    Stage::current().gamepadConnect.dispatch(e);
  }
  static void unpad(int id) {
    input::GamepadEvent e;
    e.deviceId = id;
    Stage::current().gamepadDisconnect.dispatch(e);
  }
};

TEST_F(GameInputTest, TheListChangesBeforeItsEvents) {
  pad(41, "P");
  pad(42, "Q");
  pad(41, "P again");  // an instance already listed
  ASSERT_EQ(input.numDevices(), 2);
  unpad(41);
  EXPECT_EQ(input.getDeviceAt(0)->name(), "Q") << "later devices move down";
  EXPECT_EQ(input.getDeviceAt(1), nullptr);
  unpad(99);
  // The repeated connect of 41 and the disconnect of unknown 99 leave no entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"+P at 0", "+Q at 1", "-P listed -1"}));
  EXPECT_EQ(input.indexOf(nullptr), -1);
}

TEST_F(GameInputTest, ButtonsAndAxesSetTheirControls) {
  pad(43, "R");
  GameInputDevice* device = input.find(43);
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->enabled);
  EXPECT_EQ(device->numControls(), 21);
  input::GamepadEvent e;
  e.deviceId = 43;
  e.button = 0;  // the bottom face button: control 6
  e.value = 1;
  Stage::current().gamepadButtonDown.dispatch(e);
  e.button = 15;  // beyond the fifteen listed buttons
  Stage::current().gamepadButtonDown.dispatch(e);
  e.button = -1;
  e.axis = 5;
  e.value = 0.75;
  Stage::current().gamepadAxisMove.dispatch(e);
  e.axis = 6;
  Stage::current().gamepadAxisMove.dispatch(e);
  // Axes fill controls 0 to 5 and buttons start at 6, so axis 5 gives 0.75 at index 5 and button 0
  // gives 1 at index 6. Button 15 would be control 21, past the end, and axis 6 must not overwrite
  // button 0's 1 with 0.75.
  const double expected[21] = {0, 0, 0, 0, 0, 0.75, 1};
  for (int i = 0; i < 21; ++i) EXPECT_DOUBLE_EQ(device->controlValue(i), expected[i]) << i;
  EXPECT_EQ(device->controlValue(21), 0);
  EXPECT_EQ(device->controlValue(-1), 0);
}

}  // namespace
}  // namespace platform::app
