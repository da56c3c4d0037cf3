/*
 * Forwards to FlxAssets::resolveBitmapData and registers that call for reflection, so a source
 * resolves the same way through either class.
 */
#include "flixel/system/FlxGraphicSource.h"

#include "flixel/system/FlxAssets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::system {

runtime::Ref<platform::display::BitmapData> FlxGraphicSource::resolveBitmapData(const runtime::Dynamic& source) {
  return FlxAssets::resolveBitmapData(source);
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.system.FlxGraphicSource")
      .staticMethod("resolveBitmapData", &FlxGraphicSource::resolveBitmapData);
}

}  // namespace flixel::system
