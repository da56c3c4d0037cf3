/*
 * Registers the Manufacturer enum with the runtime, its names listed in the same order as the
 * enumerators.
 */
#include "flixel/input/gamepad/mappings/Manufacturer.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

RUNTIME_REGISTER() {
  runtime::defineEnum<Manufacturer>("flixel.input.gamepad.mappings.Manufacturer",
                                    {"GooglePepper", "AdobeWindows", "Unknown"});
}

}  // namespace flixel::input::gamepad::mappings
