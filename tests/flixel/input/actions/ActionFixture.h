#pragma once
// A running game on a fake clock (so the keyboard, the mouse and the gamepad
// manager exist), with helpers to press keys, plug in controllers on the
// platform's device list and advance the engine's step the way the game loop
// does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/GameProbe.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/mouse/FlxMouseButton.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "platform/app/GameInput.h"
#include "platform/app/Stage.h"

namespace actions_test {

struct ActionFixture : ::testing::Test {
  probe::Game game{probe::initial<probe::ProbeState>()};

  ActionFixture() {
    flixel::FlxG::keys->reset();
    step();
    step();
  }
  ~ActionFixture() override {
    for (int deviceId : devices) platform::app::GameInput::current().disconnect(deviceId);
    auto& pads = *flixel::FlxG::gamepads;
    for (int32_t id = 0; id < static_cast<int32_t>(pads._gamepads.size()); ++id) pads.removeByID(id);
    pads._gamepads.clear();
    pads._activeGamepads.clear();
    pads.globalDeadZone.reset();
    flixel::FlxG::keys->reset();
  }

  // One engine step: the input managers update, then the step count moves
  // on, as the game loop does at the start of every step.
  static void step() {
    ++flixel::FlxG::game->stepCount;
    flixel::FlxG::inputs->update();
  }
  // A new step without touching the input states.
  static void nextStep() { ++flixel::FlxG::game->stepCount; }

  static void key(bool down, int charCode, int keyCode) {
    platform::input::KeyboardEvent e;
    e.charCode = charCode;
    e.keyCode = keyCode;
    auto& stage = platform::app::Stage::current();
    if (down)
      stage.keyDown.dispatch(e);
    else
      stage.keyUp.dispatch(e);
  }
  static void keyA(bool down) { key(down, 97, 65); }

  // A controller appearing on the platform's device list; the gamepad it
  // gets must have the id the test expects.
  flixel::input::gamepad::FlxGamepad* pad(int32_t expectedID, const char* name = "Xbox 360 Controller") {
    static int nextDeviceId = 7000;
    devices.push_back(nextDeviceId);
    platform::app::GameInput::current().connect(nextDeviceId++, name);
    flixel::input::gamepad::FlxGamepad* gamepad = flixel::FlxG::gamepads->lastActive.get();
    EXPECT_TRUE(gamepad && gamepad->id == expectedID) << name;
    return gamepad;
  }
  // Takes the gamepad's controller off the list.
  static void unplug(flixel::input::gamepad::FlxGamepad* gamepad) {
    platform::app::GameInput::current().disconnect(gamepad->_device->deviceId());
  }
  // The controller's control at a raw id, read at the next step.
  static void control(flixel::input::gamepad::FlxGamepad* gamepad, int rawID, double value) {
    gamepad->_device->setControlValue(rawID, value);
  }

  std::vector<int> devices;
};

// Collects the warnings logged while it lives.
struct WarningCapture {
  using LogStyle = flixel::system::debug::log::LogStyle;
  std::vector<std::string> lines;
  runtime::Ref<runtime::Function> listener;
  WarningCapture() {
    listener = LogStyle::WARNING()->onLog.add(
        [this](runtime::Dynamic data, runtime::Dynamic) { lines.push_back(data.toString()); });
  }
  ~WarningCapture() { LogStyle::WARNING()->onLog.remove(listener); }
};

}  // namespace actions_test
