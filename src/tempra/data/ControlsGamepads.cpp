// The gamepad side of the controls: buttons per gamepad and control, the
// default button map, and detaching gamepads.

#include <algorithm>

#include "flixel/input/actions/FlxInputDevice.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "tempra/data/Controls.h"

namespace tempra::data {

using flixel::input::actions::FlxInputDevice;
using ID = flixel::input::gamepad::FlxGamepadInputID;

// Attaches one input per button, tied to gamepad id and using the given trigger state. A null
// action is skipped.
void Controls::addButtons(Action* action, const Buttons& buttons, int32_t state, int32_t id) {
  if (!action) return;
  for (int32_t button : buttons) action->addGamepad(button, state, id);
}

// A padID of -1 matches an input of any gamepad; another value has to equal the input's deviceID.
// Null and keyboard inputs never match.
bool Controls::isGamepad(const Input* input, int32_t padID) {
  return input && input->device == FlxInputDevice::GAMEPAD && (padID == -1 || padID == input->deviceID);
}

void Controls::removeButtons(Action* action, int32_t padID, const Buttons& buttons) {
  if (!action || !action->inputs) return;
  // Runs backwards because a removal shifts only entries already visited. The test comes before
  // the decrement, so the unsigned index stops after 0: three inputs are visited as 2, 1, 0.
  for (size_t i = action->inputs->size(); i-- > 0;) {
    Input* input = (*action->inputs)[i].get();
    if (isGamepad(input, padID) && std::find(buttons.begin(), buttons.end(), input->inputID) != buttons.end())
      action->remove(input, false);
  }
}

// A direction control with two buttons gets six inputs, two on each of its three actions. The id
// is not entered in gamepadsAdded here; addGamepad does that.
void Controls::bindButtons(Control control, int32_t id, const Buttons& buttons) {
  for (const Bound& b : bound(control)) addButtons(b.action, buttons, b.trigger, id);
}

// Touches only this control's actions: taking DPAD_UP off UI_UP leaves it on NOTE_UP.
void Controls::unbindButtons(Control control, int32_t padID, const Buttons& buttons) {
  for (const Bound& b : bound(control)) removeButtons(b.action, padID, buttons);
}

void Controls::addGamepad(int32_t id, const GamepadBindings& bindings) {
  gamepadsAdded.push_back(id);
  for (const auto& [control, buttons] : bindings) bindButtons(control, id, buttons);
}

// Menu and note directions share the pad and left stick, and START feeds both ACCEPT and PAUSE, so
// one press can set several properties in the same step.
void Controls::addDefaultGamepad(int32_t id) {
  addGamepad(
      id, {
              {Control::UI_UP, {ID::DPAD_UP, ID::LEFT_STICK_DIGITAL_UP}},
              {Control::UI_LEFT, {ID::DPAD_LEFT, ID::LEFT_STICK_DIGITAL_LEFT}},
              {Control::UI_RIGHT, {ID::DPAD_RIGHT, ID::LEFT_STICK_DIGITAL_RIGHT}},
              {Control::UI_DOWN, {ID::DPAD_DOWN, ID::LEFT_STICK_DIGITAL_DOWN}},
              {Control::NOTE_UP, {ID::DPAD_UP, ID::LEFT_STICK_DIGITAL_UP, ID::RIGHT_STICK_DIGITAL_UP, ID::Y}},
              {Control::NOTE_LEFT,
               {ID::DPAD_LEFT, ID::LEFT_STICK_DIGITAL_LEFT, ID::RIGHT_STICK_DIGITAL_LEFT, ID::X}},
              {Control::NOTE_RIGHT,
               {ID::DPAD_RIGHT, ID::LEFT_STICK_DIGITAL_RIGHT, ID::RIGHT_STICK_DIGITAL_RIGHT, ID::B}},
              {Control::NOTE_DOWN,
               {ID::DPAD_DOWN, ID::LEFT_STICK_DIGITAL_DOWN, ID::RIGHT_STICK_DIGITAL_DOWN, ID::A}},
              {Control::RESET, {ID::LEFT_STICK_CLICK}},
              {Control::ACCEPT, {ID::A, ID::START}},
              {Control::BACK, {ID::B}},
              {Control::PAUSE, {ID::START}},
          });
}

// Goes through the set's actions and tests only device and gamepad, so buttons go whichever
// control bound them, and keys stay.
void Controls::removeGamepad(int32_t padID) {
  for (const auto& action : *digitalActions) {
    if (!action->inputs) continue;
    for (size_t i = action->inputs->size(); i-- > 0;) {
      Input* input = (*action->inputs)[i].get();
      if (isGamepad(input, padID)) action->remove(input, false);
    }
  }
  auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), padID);
  if (it != gamepadsAdded.end()) gamepadsAdded.erase(it);
}

}  // namespace tempra::data
