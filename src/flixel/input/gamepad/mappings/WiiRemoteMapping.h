#pragma once
// The Wii remote, bare or with a nunchuk or a classic controller. The
// attachment picks the sticks, both translation tables and the labels; the
// three configurations share raw ids, so a held button reads under the
// meaning of the attachment in force at each call.

#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class WiiRemoteMapping : public FlxTypedGamepadMapping {
  RUNTIME_OBJECT(WiiRemoteMapping)
 public:
  void initValues() override;
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
  runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const override;
  // The axis that no stick or motion reading uses.
  bool isAxisFlipped(int32_t rawAxisID) const override;
  bool isAxisForMotion(int32_t value) const override;

  int32_t getIDClassicController(int32_t rawID) const;
  int32_t getIDNunchuk(int32_t rawID) const;
  int32_t getIDDefault(int32_t rawID) const;
  int32_t getRawClassicController(int32_t inputID) const;
  int32_t getRawNunchuk(int32_t inputID) const;
  int32_t getRawDefault(int32_t inputID) const;

  // The labels of both Wii mappings; they do not look at the raw id. Null
  // where the base label rule applies.
  static std::optional<std::string> getWiiInputLabel(int32_t inputID, FlxGamepadAttachment attachment);
  static std::optional<std::string> getLabelClassicController(int32_t inputID);
  static std::optional<std::string> getLabelNunchuk(int32_t inputID);
  static std::optional<std::string> getLabelDefault(int32_t inputID);

 private:
  static const Row kDefault[];
  static const Row kNunchuk[];
  static const Row kClassic[];
};

}  // namespace flixel::input::gamepad::mappings
