#pragma once
// A key list with one read-only property per key name (`justPressed.ENTER`).
// C++ code asks `check(FlxKey::ENTER)`; the named properties are for scripts
// and reflection, which reach them as `<NAME>` and `get_<NAME>`.

#include "flixel/input/FlxBaseKeyList.h"

namespace flixel::input::keyboard {

class FlxKeyList : public FlxBaseKeyList {
  RUNTIME_OBJECT(FlxKeyList)
};

}  // namespace flixel::input::keyboard
