#pragma once
// A graphic given as a bitmap, a bitmap class or an asset ID.

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}

namespace flixel::system {

class FlxGraphicSource : public runtime::Object {
  RUNTIME_OBJECT(FlxGraphicSource)
 public:
  static runtime::Ref<platform::display::BitmapData> resolveBitmapData(const runtime::Dynamic& source);
};

}  // namespace flixel::system
