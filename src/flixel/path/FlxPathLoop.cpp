/*
 * Publishes the three loop codes to scripts; each gets a named constant because staticField takes
 * the address of a variable.
 */
#include "flixel/path/FlxPathLoop.h"

#include "runtime/Bind.h"

namespace flixel::path {

namespace {
const int32_t kStop = FlxPathLoop::STOP;
const int32_t kWrap = FlxPathLoop::WRAP;
const int32_t kBounce = FlxPathLoop::BOUNCE;
}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxPathLoop>("flixel.path.FlxPathLoop")
      .staticField("STOP", &kStop)
      .staticField("WRAP", &kWrap)
      .staticField("BOUNCE", &kBounce);
}

}  // namespace flixel::path
