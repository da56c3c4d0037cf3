/*
 * Adds one script property per named input id to the base list by generating the getters in a loop
 * at registration. Each getter calls the inherited check with its id.
 */
#include "flixel/input/gamepad/lists/FlxGamepadButtonList.h"

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::lists {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGamepadButtonList> builder("flixel.input.gamepad.lists.FlxGamepadButtonList",
                                                      "flixel.input.gamepad.lists.FlxBaseGamepadList");
  builder.constructor<int32_t, FlxGamepad*>();
  // Every named id but ANY, whose property the base list already has.
  for (const auto& [name, value] : FlxGamepadInputID::fromStringMap()->entries) {
    if (name == "ANY") continue;
    const int32_t inputID = value.asInt();
    // The id is captured by value because the getter outlives the loop. The cast is unchecked and
    // relies on the getter being called on objects of this class. Names that enter the map after
    // registration get no property.
    builder.info()->ownField(runtime::Symbol(name)).getter = [inputID](runtime::Object* o) {
      return runtime::Dynamic(static_cast<FlxGamepadButtonList*>(o)->check(inputID));
    };
  }
}

}  // namespace flixel::input::gamepad::lists
