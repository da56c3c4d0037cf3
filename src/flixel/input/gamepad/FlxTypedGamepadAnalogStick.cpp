/*
 * Fills a stick descriptor from two axis ids and an optional settings object, prints it for
 * debugging and registers it with the runtime. The members are plain data that the runtime can
 * also reach by name.
 */
#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::input::gamepad {

void FlxTypedGamepadAnalogStick::construct(int32_t x_, int32_t y_, runtime::Dynamic settings) {
  x = x_;
  y = y_;
  // Without settings the defaults stand: direction ids of -1, a threshold of 0.5 and mode BOTH.
  if (settings.isNull()) return;
  auto read = [&settings](const char* name) {
    return runtime::Reflect::field(settings, runtime::Symbol(name));
  };
  // Each setting is read on its own, so an object with only "threshold" set to 0.3 changes
  // digitalThreshold and leaves the four ids and the mode alone. Null and missing are treated
  // alike, so a setting cannot be cleared by passing null.
  if (auto v = read("up"); !v.isNull()) rawUp = v.asInt();
  if (auto v = read("down"); !v.isNull()) rawDown = v.asInt();
  if (auto v = read("left"); !v.isNull()) rawLeft = v.asInt();
  if (auto v = read("right"); !v.isNull()) rawRight = v.asInt();
  if (auto v = read("threshold"); !v.isNull()) digitalThreshold = v.asFloat();
  if (auto v = read("mode"); !v.isNull()) mode = runtime::fromDynamic<FlxAnalogToDigitalMode>(v);
}

// Lists the members by hand; a new member shows up here only when added.
std::string FlxTypedGamepadAnalogStick::toString() const {
  using util::LabelValuePair;
  return util::FlxStringUtil::getDebugString(
      {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("rawUp", rawUp),
       LabelValuePair::weak("rawDown", rawDown), LabelValuePair::weak("rawLeft", rawLeft),
       LabelValuePair::weak("rawRight", rawRight), LabelValuePair::weak("digitalThreshold", digitalThreshold),
       LabelValuePair::weak("mode", runtime::toDynamic(mode))});
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTypedGamepadAnalogStick>("flixel.input.gamepad.FlxTypedGamepadAnalogStick")
      .constructor<int32_t, int32_t, runtime::Dynamic>({runtime::Dynamic()})
      .field("x", &FlxTypedGamepadAnalogStick::x)
      .field("y", &FlxTypedGamepadAnalogStick::y)
      .field("rawUp", &FlxTypedGamepadAnalogStick::rawUp)
      .field("rawDown", &FlxTypedGamepadAnalogStick::rawDown)
      .field("rawLeft", &FlxTypedGamepadAnalogStick::rawLeft)
      .field("rawRight", &FlxTypedGamepadAnalogStick::rawRight)
      .field("digitalThreshold", &FlxTypedGamepadAnalogStick::digitalThreshold)
      .field("mode", &FlxTypedGamepadAnalogStick::mode)
      .method("toString", &FlxTypedGamepadAnalogStick::toString);
}

}  // namespace flixel::input::gamepad
