/*
 * Registers the attachment enum and converts script values to it by index.
 */
#include "flixel/input/gamepad/FlxGamepadAttachment.h"

#include "runtime/Bind.h"
#include "runtime/Registry.h"

namespace flixel::input::gamepad {

namespace {
const runtime::EnumInfo* info() { return runtime::EnumBinding<FlxGamepadAttachment>::info; }
}  // namespace

FlxGamepadAttachment attachmentFrom(const runtime::Dynamic& value) {
  runtime::EnumValue* e = value.asEnum();
  // The enum type is checked before the index is used, because another enum's index would turn
  // into an unrelated attachment.
  if (!e || e->enumInfo() != info()) return FlxGamepadAttachment::NONE;
  return static_cast<FlxGamepadAttachment>(e->index());
}

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxGamepadAttachment>("flixel.input.gamepad.FlxGamepadAttachment",
                                            {"WII_NUNCHUCK", "WII_CLASSIC_CONTROLLER", "NONE"});
}

}  // namespace flixel::input::gamepad
