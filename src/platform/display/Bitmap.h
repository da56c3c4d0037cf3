#pragma once
// A leaf node that shows a bitmap at its own origin.

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

class Bitmap : public DisplayObject {
  RUNTIME_OBJECT(Bitmap)

 public:
  void construct(runtime::Ref<BitmapData> bitmapData = nullptr, bool smoothing = false);

  runtime::Ref<BitmapData> bitmapData;
  bool smoothing = false;

  geom::Rectangle localBounds() const override;
  void paint(BitmapData& target, const RenderState& state) const override;
};

}  // namespace platform::display
