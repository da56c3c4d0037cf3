#pragma once
// Bitmap-font data as an asset: one value that is an XML node or document,
// a byte buffer, or a text (an asset key or the description itself).

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::graphics::frames::bmfont {
class BMFont;
}

namespace flixel::system {

class FlxAngelCodeAsset : public runtime::Object {
  RUNTIME_OBJECT(FlxAngelCodeAsset)
 public:
  void construct(runtime::Dynamic value) { this->value = std::move(value); }

  // The description the value holds, in whichever form it is.
  runtime::Ref<graphics::frames::bmfont::BMFont> parse() const;

  runtime::Dynamic value;
};

}  // namespace flixel::system
