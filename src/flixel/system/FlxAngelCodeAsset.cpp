/*
 * Hands the stored value to the font parser on each call and caches nothing here, so replacing
 * `value` changes what the next parse() reads.
 */
#include "flixel/system/FlxAngelCodeAsset.h"

#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "runtime/Bind.h"

namespace flixel::system {

runtime::Ref<graphics::frames::bmfont::BMFont> FlxAngelCodeAsset::parse() const {
  return graphics::frames::bmfont::BMFont::parse(value);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxAngelCodeAsset>("flixel.system.FlxAngelCodeAsset")
      .constructor<runtime::Dynamic>()
      .field("value", &FlxAngelCodeAsset::value)
      .method("parse", &FlxAngelCodeAsset::parse);
}

}  // namespace flixel::system
