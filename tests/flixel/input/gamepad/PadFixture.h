#pragma once
// A gamepad on a test device that is on no device list: the test sets the
// device's control values and calls `update` the way the manager does each
// step.

#include <gtest/gtest.h>

#include <memory>

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"

namespace gamepad_test {

struct PadFixture : ::testing::Test {
  using Model = flixel::input::gamepad::FlxGamepadModel;

  runtime::Ref<flixel::input::gamepad::FlxGamepadManager> manager =
      runtime::make<flixel::input::gamepad::FlxGamepadManager>();
  std::shared_ptr<platform::app::GameInputDevice> device =
      std::make_shared<platform::app::GameInputDevice>(1, "test pad");

  ~PadFixture() override { manager->destroy(); }

  runtime::Ref<flixel::input::gamepad::FlxGamepad> pad(Model model = Model::XINPUT) {
    auto gamepad = runtime::make<flixel::input::gamepad::FlxGamepad>(0, manager.get(), model);
    device->enabled = true;
    gamepad->_device = device;
    return gamepad;
  }
  void set(int rawID, double value) { device->setControlValue(rawID, value); }
};

}  // namespace gamepad_test
