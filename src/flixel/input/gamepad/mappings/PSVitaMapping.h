#pragma once
// The PS Vita: both vertical stick axes read reversed, and the triggers are
// named although the model has no raw id for them.

#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class PSVitaMapping : public FlxTypedGamepadMapping {
  RUNTIME_OBJECT(PSVitaMapping)
 public:
  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
  runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const override;
  // The y axes of both sticks.
  bool isAxisFlipped(int32_t rawAxisID) const override;

 private:
  static const Row kRows[];
};

}  // namespace flixel::input::gamepad::mappings
