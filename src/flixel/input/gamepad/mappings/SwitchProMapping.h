#pragma once
// The Switch Pro controller: face buttons by position, so the bottom one is
// named "b"; it accepts with the right face button unless the manager
// says otherwise.

#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class SwitchProMapping : public FlxTypedGamepadMapping {
  RUNTIME_OBJECT(SwitchProMapping)
 public:
  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
  runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const override;

 private:
  static const Row kRows[];
};

}  // namespace flixel::input::gamepad::mappings
