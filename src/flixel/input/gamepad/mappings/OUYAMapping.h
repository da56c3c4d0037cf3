/*
 * Declares a mapping that overrides the base lookups to search a single row table, and sets both
 * sticks in initValues.
 */
#pragma once
// OUYA pads: no back or start button.

#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class OUYAMapping : public FlxTypedGamepadMapping {
  RUNTIME_OBJECT(OUYAMapping)
 public:
  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
  runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const override;

 private:
  // The array has no size here, so it converts to a Table only where its definition is visible.
  static const Row kRows[];
};

}  // namespace flixel::input::gamepad::mappings
