#pragma once
// The gamepad input ids, independent of any pad model; a model's mapping
// turns them into the raw button and axis ids of the device. An id is a
// plain 32-bit integer and may hold any value, named or not.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Map.h"
#include "runtime/Object.h"

namespace flixel::input::gamepad {

class FlxGamepadInputID : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadInputID)
 public:
  static constexpr int32_t ANY = -2;
  static constexpr int32_t NONE = -1;
  static constexpr int32_t A = 0;
  static constexpr int32_t B = 1;
  static constexpr int32_t X = 2;
  static constexpr int32_t Y = 3;
  static constexpr int32_t LEFT_SHOULDER = 4;
  static constexpr int32_t RIGHT_SHOULDER = 5;
  static constexpr int32_t BACK = 6;
  static constexpr int32_t START = 7;
  static constexpr int32_t LEFT_STICK_CLICK = 8;
  static constexpr int32_t RIGHT_STICK_CLICK = 9;
  static constexpr int32_t GUIDE = 10;
  static constexpr int32_t DPAD_UP = 11;
  static constexpr int32_t DPAD_DOWN = 12;
  static constexpr int32_t DPAD_LEFT = 13;
  static constexpr int32_t DPAD_RIGHT = 14;
  static constexpr int32_t LEFT_TRIGGER_BUTTON = 15;
  static constexpr int32_t RIGHT_TRIGGER_BUTTON = 16;
  static constexpr int32_t LEFT_TRIGGER = 17;
  static constexpr int32_t RIGHT_TRIGGER = 18;
  static constexpr int32_t LEFT_ANALOG_STICK = 19;
  static constexpr int32_t RIGHT_ANALOG_STICK = 20;
  static constexpr int32_t DPAD = 21;
  static constexpr int32_t TILT_PITCH = 26;
  static constexpr int32_t TILT_ROLL = 27;
  static constexpr int32_t POINTER_X = 28;
  static constexpr int32_t POINTER_Y = 29;
  static constexpr int32_t EXTRA_0 = 30;
  static constexpr int32_t EXTRA_1 = 31;
  static constexpr int32_t EXTRA_2 = 32;
  static constexpr int32_t EXTRA_3 = 33;
  static constexpr int32_t LEFT_STICK_DIGITAL_UP = 34;
  static constexpr int32_t LEFT_STICK_DIGITAL_RIGHT = 35;
  static constexpr int32_t LEFT_STICK_DIGITAL_DOWN = 36;
  static constexpr int32_t LEFT_STICK_DIGITAL_LEFT = 37;
  static constexpr int32_t RIGHT_STICK_DIGITAL_UP = 38;
  static constexpr int32_t RIGHT_STICK_DIGITAL_RIGHT = 39;
  static constexpr int32_t RIGHT_STICK_DIGITAL_DOWN = 40;
  static constexpr int32_t RIGHT_STICK_DIGITAL_LEFT = 41;
  static constexpr int32_t ACCEPT = 42;
  static constexpr int32_t CANCEL = 43;

  // Every named id but NONE, name to id and id to name; NONE is only the
  // fallback of `fromString`.
  static runtime::StringMap* fromStringMap();
  static runtime::IntMap* toStringMap();

  // Upper-cased first; NONE for a name without an id.
  static int32_t fromString(const std::string& name);
  // Nothing for NONE and for ids without a name.
  static std::optional<std::string> toString(int32_t id);
};

}  // namespace flixel::input::gamepad
