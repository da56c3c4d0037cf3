#pragma once
// A gamepad's buttons in one state, with one property per input id name
// (`A`, `DPAD_UP`, `ACCEPT`...) for scripts: `justPressed.A`.

#include "flixel/input/gamepad/lists/FlxBaseGamepadList.h"

namespace flixel::input::gamepad::lists {

class FlxGamepadButtonList : public FlxBaseGamepadList {
  RUNTIME_OBJECT(FlxGamepadButtonList)
};

}  // namespace flixel::input::gamepad::lists
