#pragma once
// Who made a pad's driver; carried by a mapping, read by nothing.

namespace flixel::input::gamepad::mappings {

enum class Manufacturer { GooglePepper, AdobeWindows, Unknown };

}  // namespace flixel::input::gamepad::mappings
