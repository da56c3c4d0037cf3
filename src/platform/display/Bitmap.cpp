/*
 * Draws a bitmap through the render state's matrix, colour, blend and clip, smoothing when either
 * side asks for it.
 */
#include "platform/display/Bitmap.h"

namespace platform::display {

void Bitmap::construct(runtime::Ref<BitmapData> data, bool smooth) {
  bitmapData = std::move(data);
  smoothing = smooth;
}

geom::Rectangle Bitmap::localBounds() const {
  return bitmapData ? bitmapData->rect() : geom::Rectangle();
}

void Bitmap::paint(BitmapData& target, const RenderState& s) const {
  // A bitmap is not painted onto itself.
  if (!bitmapData || bitmapData.get() == &target) return;
  target.draw(*bitmapData, &s.matrix, &s.color, s.blend, s.clip, s.smoothing || smoothing);
}

}  // namespace platform::display
