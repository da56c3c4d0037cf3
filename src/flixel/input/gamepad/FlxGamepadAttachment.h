#pragma once
// What is plugged into a pad; only the Wii remote's mappings read it.

#include "runtime/Dynamic.h"

namespace flixel::input::gamepad {

enum class FlxGamepadAttachment { WII_NUNCHUCK, WII_CLASSIC_CONTROLLER, NONE };

// A script's value: null, or anything that is not one of the three, reads as
// NONE, so a mapping never meets an attachment it has no tables for.
FlxGamepadAttachment attachmentFrom(const runtime::Dynamic& value);

}  // namespace flixel::input::gamepad
