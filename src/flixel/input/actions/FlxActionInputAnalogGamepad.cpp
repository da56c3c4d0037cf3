/*
 * Turns one gamepad control into an x/y pair and hands it to updateValues on each update. The
 * device id selects the pad: -2 takes the first active one and zero or above a fixed one.
 * Triggers, pointer axes and sticks are read as axis values, while the d-pad is built from four
 * separate button states.
 */
#include "flixel/input/actions/FlxActionInputAnalogGamepad.h"

#include "flixel/FlxG.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

using gamepad::FlxGamepadInputID;

namespace {

bool dpadPressed(const gamepad::FlxGamepad& pad, int32_t inputID) {
  // The raw id is an index into the pad's button list, so a missing mapping, an id past the end
  // and an empty slot each count as not pressed.
  int32_t raw = pad.mapping ? pad.mapping->getRawID(inputID) : -1;
  if (raw < 0 || static_cast<size_t>(raw) >= pad.buttons.size() || !pad.buttons[raw]) return false;
  return pad.buttons[raw]->hasState(FlxInputState::PRESSED);
}

}  // namespace

void FlxActionInputAnalogGamepad::update() {
  // Following every pad at once has no single value to report.
  if (deviceID == -1) return;
  auto* pads = FlxG::gamepads.get();
  gamepad::FlxGamepad* pad = nullptr;
  if (pads && deviceID == -2)
    pad = pads->getFirstActiveGamepad();
  else if (pads && deviceID >= 0)
    pad = pads->getByID(deviceID);
  if (!pad) {
    // Without a pad both axes go to zero, so a stick held over when the pad vanished does not stay
    // deflected.
    updateValues(0, 0);
    return;
  }
  switch (inputID) {
    case FlxGamepadInputID::LEFT_TRIGGER:
    case FlxGamepadInputID::RIGHT_TRIGGER:
    case FlxGamepadInputID::POINTER_X:
    case FlxGamepadInputID::POINTER_Y:
      updateValues(pad->getAxis(inputID), 0);
      return;
    case FlxGamepadInputID::LEFT_ANALOG_STICK:
    case FlxGamepadInputID::RIGHT_ANALOG_STICK: {
      auto* stick = pad->mapping ? pad->mapping->getAnalogStick(inputID) : nullptr;
      updateValues(pad->getAnalogXAxisValue(stick), pad->getAnalogYAxisValue(stick));
      return;
    }
    case FlxGamepadInputID::DPAD: {
      // Left is tested before right and up before down, so opposite directions held together give
      // -1, not 0. Up and right alone give (1, -1).
      double dx = dpadPressed(*pad, FlxGamepadInputID::DPAD_LEFT)    ? -1
                  : dpadPressed(*pad, FlxGamepadInputID::DPAD_RIGHT) ? 1
                                                                     : 0;
      double dy = dpadPressed(*pad, FlxGamepadInputID::DPAD_UP)     ? -1
                  : dpadPressed(*pad, FlxGamepadInputID::DPAD_DOWN) ? 1
                                                                    : 0;
      updateValues(dx, dy);
      return;
    }
    // Other ids leave the last values in place.
    default:
      return;
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputAnalogGamepad>("flixel.input.actions.FlxActionInputAnalogGamepad",
                                                     "flixel.input.actions.FlxActionInputAnalog")
      .constructor<int32_t, int32_t, int32_t, int32_t>({3, -2});
}

}  // namespace flixel::input::actions
