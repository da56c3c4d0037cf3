#pragma once
// A gamepad manager of its own as `FlxG.gamepads` (so the accept mode can be
// set without a running game), and helpers to read a mapping's three lookups.

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"

namespace gamepad_test {

struct MappingFixture : ::testing::Test {
  runtime::Ref<flixel::input::gamepad::FlxGamepadManager> saved = flixel::FlxG::gamepads;
  runtime::Ref<flixel::input::gamepad::FlxGamepadManager> manager =
      runtime::make<flixel::input::gamepad::FlxGamepadManager>();

  MappingFixture() { flixel::FlxG::gamepads = manager; }
  ~MappingFixture() override {
    manager->destroy();
    flixel::FlxG::gamepads = saved;
  }

  // Null sets no manager at all.
  void acceptMode(std::optional<flixel::input::gamepad::FlxGamepadAcceptMode> mode) {
    if (!mode) {
      flixel::FlxG::gamepads = nullptr;
      return;
    }
    flixel::FlxG::gamepads = manager;
    manager->acceptMode = *mode;
  }
};

}  // namespace gamepad_test
