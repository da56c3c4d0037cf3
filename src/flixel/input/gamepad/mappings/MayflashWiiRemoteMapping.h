#pragma once
// A Wii remote behind a Mayflash adapter: the same three configurations as
// the remote itself, numbered the adapter's way, with a pointer instead of
// motion on the nunchuk and no raw ids for the classic 1 and 2.

#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class MayflashWiiRemoteMapping : public FlxTypedGamepadMapping {
  RUNTIME_OBJECT(MayflashWiiRemoteMapping)
 public:
  void initValues() override;
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
  runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const override;

  int32_t getIDClassicController(int32_t rawID) const;
  int32_t getIDNunchuk(int32_t rawID) const;
  int32_t getIDDefault(int32_t rawID) const;
  int32_t getRawClassicController(int32_t inputID) const;
  int32_t getRawNunchuk(int32_t inputID) const;
  int32_t getRawDefault(int32_t inputID) const;

 private:
  static const Row kDefault[];
  static const Row kNunchuk[];
  static const Row kClassic[];
};

}  // namespace flixel::input::gamepad::mappings
