/*
 * Publishes both directions and their conversion to an index step to scripts; staticField takes
 * addresses, hence the two named constants.
 */
#include "flixel/path/FlxPathDirection.h"

#include "runtime/Bind.h"

namespace flixel::path {

namespace {
const bool kForward = FlxPathDirection::FORWARD;
const bool kBackward = FlxPathDirection::BACKWARD;
}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxPathDirection>("flixel.path.FlxPathDirection")
      .staticField("FORWARD", &kForward)
      .staticField("BACKWARD", &kBackward)
      .staticMethod("toInt", &FlxPathDirection::toInt);
}

}  // namespace flixel::path
