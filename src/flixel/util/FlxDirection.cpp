/*
 * Gives directions their letter names and exposes them to scripts as plain Ints. Script calls wrap
 * the Int in a FlxDirection only where its text is needed.
 */
#include "flixel/util/FlxDirection.h"

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

// Matches whole values, so a combination such as 0x0011 has no letter and gives null.
const char* FlxDirection::toString() const {
  switch (value_) {
    case 0x0001:
      return "L";
    case 0x0010:
      return "R";
    case 0x0100:
      return "U";
    case 0x1000:
      return "D";
    default:
      return nullptr;
  }
}

namespace {

// Scripts see directions as plain Ints: the constants and the operations,
const int32_t kLeft = FlxDirection::LEFT.toInt();
const int32_t kRight = FlxDirection::RIGHT.toInt();
const int32_t kUp = FlxDirection::UP.toInt();
const int32_t kDown = FlxDirection::DOWN.toInt();

// A null text becomes a null script value instead of being read as a string.
runtime::Dynamic textOf(int32_t value) {
  const char* text = FlxDirection(value).toString();
  return text ? runtime::Dynamic(text) : runtime::Dynamic();
}

// Serves every Int conversion, since a script's direction already is its Int.
int32_t same(int32_t value) { return value; }

}  // namespace

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.util.FlxDirection")
      .staticField("LEFT", &kLeft)
      .staticField("RIGHT", &kRight)
      .staticField("UP", &kUp)
      .staticField("DOWN", &kDown)
      .staticMethod("toString", &textOf)
      .staticMethod("toInt", &same)
      .staticMethod("toIntImplicit", &same)
      .staticMethod("fromInt", &same)
      .staticMethod("fromIntImplicit", &same)
      .staticMethod("get_self", &same);
}

}  // namespace flixel::util
