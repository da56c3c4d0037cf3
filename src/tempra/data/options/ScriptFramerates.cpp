// A script sets the engine's frame rates within the range the Framerate
// option offers the player, never to one that makes the game crawl.
#include "flixel/FlxGScriptRates.h"
#include "runtime/Registry.h"
#include "tempra/data/options/OptionRanges.h"

namespace tempra::data::options {

RUNTIME_REGISTER() {
  flixel::FlxGScriptRates::min = int32_t(kFramerateRange.min);
  flixel::FlxGScriptRates::max = int32_t(kFramerateRange.max);
}

}  // namespace tempra::data::options
