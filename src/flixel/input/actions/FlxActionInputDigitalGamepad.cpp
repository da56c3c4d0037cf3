/*
 * Mirrors a gamepad button into an FlxInput of its own, which check then compares with the
 * trigger. Each update finds the pad by device id and presses or releases that input, so update
 * has to run before check for the answer to be current. A device id of -1 asks the manager about
 * its pads as a group instead of choosing one.
 */
#include "flixel/input/actions/FlxActionInputDigitalGamepad.h"

#include "flixel/FlxG.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

namespace State = FlxInputState;
using gamepad::FlxGamepadInputID;

void FlxActionInputDigitalGamepad::construct(int32_t inputID_, int32_t trigger_, int32_t gamepadID) {
  FlxActionInputDigital::construct(FlxInputDevice::GAMEPAD, inputID_, trigger_, gamepadID);
  // Both update and check dereference this input, so construct has to run before either.
  input = runtime::make<FlxInput>(inputID_);
}

std::string FlxActionInputDigitalGamepad::toString() const {
  return "FlxActionInputDigitalGamepad{inputID:" + std::to_string(inputID) +
         ",trigger:" + std::to_string(trigger) + ",deviceID:" + std::to_string(deviceID) +
         ",device:" + runtime::toDynamic(device).toString() + ",type:" + runtime::toDynamic(type).toString() +
         "}";
}

void FlxActionInputDigitalGamepad::update() {
  auto* pads = FlxG::gamepads.get();
  if (deviceID == -1) {
    // Both states count as down, and without a gamepad manager the button counts as up.
    bool down = pads && (pads->anyHasState(inputID, State::PRESSED) ||
                         pads->anyHasState(inputID, State::JUST_PRESSED));
    if (down)
      input->press();
    else
      input->release();
    return;
  }
  gamepad::FlxGamepad* pad = nullptr;
  if (pads && deviceID == -2)
    pad = pads->getFirstActiveGamepad();
  else if (pads && deviceID >= 0)
    pad = pads->getByID(deviceID);
  if (!pad) {
    // Here no particular pad is awaited, so the button simply goes up.
    if (deviceID == -2) {
      input->release();
      return;
    }
    // A fixed pad that went away keeps its last state, held or up; a
    // just-state still settles, or a just-pressed trigger would fire on
    // every evaluation until the pad came back.
    if (input->get_pressed())
      input->press();
    else
      input->release();
    return;
  }
  // A trigger on ANY being released is answered from the released side: one button that is up is
  // enough to release the input, and it is pressed only when no button reports released.
  if (inputID == FlxGamepadInputID::ANY && trigger == State::RELEASED) {
    if (pad->anyButton(State::RELEASED))
      input->release();
    else
      input->press();
    return;
  }
  if (pad->checkStatus(inputID, State::PRESSED) || pad->checkStatus(inputID, State::JUST_PRESSED))
    input->press();
  else
    input->release();
}

// Reads the state left by the last update and does not ask the pad itself.
bool FlxActionInputDigitalGamepad::check(FlxAction*) { return compareState(trigger, input->current); }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputDigitalGamepad>("flixel.input.actions.FlxActionInputDigitalGamepad",
                                                      "flixel.input.actions.FlxActionInputDigital")
      .constructor<int32_t, int32_t, int32_t>({-2})
      .field("input", &FlxActionInputDigitalGamepad::input)
      .method("toString", &FlxActionInputDigitalGamepad::toString);
}

}  // namespace flixel::input::actions
