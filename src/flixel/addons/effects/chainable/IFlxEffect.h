#pragma once
// One link of an effect sprite's chain. The host updates and applies an
// effect only while its `active` field reads true, and adds its `offset`
// field (a point, may be null) to where it draws; it reads both by name, so
// every effect registers them under exactly these names.

#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}

namespace flixel::addons::effects::chainable {

class IFlxEffect : public util::IFlxDestroyable {
 public:
  virtual void update(double elapsed) = 0;
  // Returns `bitmapData` itself (changed or not) or a new bitmap that the
  // caller owns; in that case `bitmapData` has been disposed. An effect
  // never hands out its own work bitmap.
  virtual runtime::Ref<platform::display::BitmapData> apply(
      runtime::Ref<platform::display::BitmapData> bitmapData) = 0;
};

// Readies an effect's work bitmap for a `width` x `height` picture: one at
// least that large is cleared to transparent and kept, so a steady chain
// allocates nothing; a smaller one is disposed and replaced.
void prepareWorkBitmap(runtime::Ref<platform::display::BitmapData>& pixels, int width, int height);

}  // namespace flixel::addons::effects::chainable
