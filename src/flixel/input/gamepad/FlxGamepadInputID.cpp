/*
 * Translates between gamepad input names and their numeric ids, for C++ callers and for scripts.
 * One constant table feeds everything: two lookup maps are filled from it on first use, one by
 * name and one by id, and registration walks it again to publish a static field per name. A new id
 * therefore needs just one new row to be known in both directions and to scripts.
 */
#include "flixel/input/gamepad/FlxGamepadInputID.h"

#include <algorithm>
#include <cctype>

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

namespace {

using ID = FlxGamepadInputID;

// One table row; the name is in upper case because fromString searches with an upper-cased key.
struct Named {
  const char* name;
  int32_t id;
};

// NONE has no row: it is fromString's answer for an unknown name, and registration adds its static
// field separately.
constexpr Named kNamed[] = {{"ANY", ID::ANY},
                            {"A", ID::A},
                            {"B", ID::B},
                            {"X", ID::X},
                            {"Y", ID::Y},
                            {"LEFT_SHOULDER", ID::LEFT_SHOULDER},
                            {"RIGHT_SHOULDER", ID::RIGHT_SHOULDER},
                            {"BACK", ID::BACK},
                            {"START", ID::START},
                            {"LEFT_STICK_CLICK", ID::LEFT_STICK_CLICK},
                            {"RIGHT_STICK_CLICK", ID::RIGHT_STICK_CLICK},
                            {"GUIDE", ID::GUIDE},
                            {"DPAD_UP", ID::DPAD_UP},
                            {"DPAD_DOWN", ID::DPAD_DOWN},
                            {"DPAD_LEFT", ID::DPAD_LEFT},
                            {"DPAD_RIGHT", ID::DPAD_RIGHT},
                            {"LEFT_TRIGGER_BUTTON", ID::LEFT_TRIGGER_BUTTON},
                            {"RIGHT_TRIGGER_BUTTON", ID::RIGHT_TRIGGER_BUTTON},
                            {"LEFT_TRIGGER", ID::LEFT_TRIGGER},
                            {"RIGHT_TRIGGER", ID::RIGHT_TRIGGER},
                            {"LEFT_ANALOG_STICK", ID::LEFT_ANALOG_STICK},
                            {"RIGHT_ANALOG_STICK", ID::RIGHT_ANALOG_STICK},
                            {"DPAD", ID::DPAD},
                            {"TILT_PITCH", ID::TILT_PITCH},
                            {"TILT_ROLL", ID::TILT_ROLL},
                            {"POINTER_X", ID::POINTER_X},
                            {"POINTER_Y", ID::POINTER_Y},
                            {"EXTRA_0", ID::EXTRA_0},
                            {"EXTRA_1", ID::EXTRA_1},
                            {"EXTRA_2", ID::EXTRA_2},
                            {"EXTRA_3", ID::EXTRA_3},
                            {"LEFT_STICK_DIGITAL_UP", ID::LEFT_STICK_DIGITAL_UP},
                            {"LEFT_STICK_DIGITAL_RIGHT", ID::LEFT_STICK_DIGITAL_RIGHT},
                            {"LEFT_STICK_DIGITAL_DOWN", ID::LEFT_STICK_DIGITAL_DOWN},
                            {"LEFT_STICK_DIGITAL_LEFT", ID::LEFT_STICK_DIGITAL_LEFT},
                            {"RIGHT_STICK_DIGITAL_UP", ID::RIGHT_STICK_DIGITAL_UP},
                            {"RIGHT_STICK_DIGITAL_RIGHT", ID::RIGHT_STICK_DIGITAL_RIGHT},
                            {"RIGHT_STICK_DIGITAL_DOWN", ID::RIGHT_STICK_DIGITAL_DOWN},
                            {"RIGHT_STICK_DIGITAL_LEFT", ID::RIGHT_STICK_DIGITAL_LEFT},
                            {"ACCEPT", ID::ACCEPT},
                            {"CANCEL", ID::CANCEL}};

// Since emplace keeps an existing entry, the earlier row would win if two rows shared an id.
struct Maps {
  runtime::Ref<runtime::StringMap> from = runtime::make<runtime::StringMap>();
  runtime::Ref<runtime::IntMap> to = runtime::make<runtime::IntMap>();
  Maps() {
    for (const auto& n : kNamed) {
      from->entries.emplace(n.name, runtime::Dynamic(n.id));
      to->entries.emplace(n.id, runtime::Dynamic(std::string(n.name)));
    }
  }
};

// Built on the first call and kept for the rest of the program, so callers do not depend on the
// order of static initialisation.
const Maps& maps() {
  static const Maps m;
  return m;
}

}  // namespace

// Gives out the shared map itself, not a copy, so a change made through this pointer alters what
// fromString finds.
runtime::StringMap* FlxGamepadInputID::fromStringMap() { return maps().from.get(); }
runtime::IntMap* FlxGamepadInputID::toStringMap() { return maps().to.get(); }

int32_t FlxGamepadInputID::fromString(const std::string& name) {
  std::string upper = name;
  // Makes the lookup ignore case: "dpad_up" becomes "DPAD_UP" and finds its row. The parameter is
  // unsigned char because toupper is undefined for negative values other than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  const auto& entries = maps().from->entries;
  auto it = entries.find(upper);
  return it == entries.end() ? NONE : it->second.asInt();
}

std::optional<std::string> FlxGamepadInputID::toString(int32_t id) {
  const auto& entries = maps().to->entries;
  auto it = entries.find(id);
  // An id without a row gives an empty result, not a placeholder name.
  if (it == entries.end()) return std::nullopt;
  return it->second.toString();
}

RUNTIME_REGISTER() {
  // Registration takes the address of this value, so it has static storage and outlives the
  // function, as the table's rows do.
  static constexpr int32_t none = FlxGamepadInputID::NONE;
  runtime::ClassBuilder<FlxGamepadInputID> builder("flixel.input.gamepad.FlxGamepadInputID");
  builder.staticMethod("fromString", &FlxGamepadInputID::fromString)
      .staticMethod("toString", &FlxGamepadInputID::toString)
      .staticProperty("fromStringMap", &FlxGamepadInputID::fromStringMap)
      .staticProperty("toStringMap", &FlxGamepadInputID::toStringMap)
      .staticField("NONE", &none);
  for (const auto& n : kNamed) builder.staticField(n.name, &n.id);
}

}  // namespace flixel::input::gamepad
