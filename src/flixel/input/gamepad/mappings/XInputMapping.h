/*
 * Declares a mapping that overrides the base class's setup, lookups in both directions, label
 * query and enum conversion, all for one fixed button layout that does not depend on the
 * attachment.
 */
#pragma once
// XInput pads, and pads of unknown make.

#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class XInputMapping : public FlxTypedGamepadMapping {
  RUNTIME_OBJECT(XInputMapping)
 public:
  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
  runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const override;

 private:
  // Shared by all instances and defined in the source file.
  static const Row kRows[];
};

}  // namespace flixel::input::gamepad::mappings
