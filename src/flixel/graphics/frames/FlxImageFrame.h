#pragma once
// The collection of exactly one frame: the whole graphic, a region of it, or
// an empty frame of a size. Builders reuse an equal collection registered on
// the graphic, so many sprites showing one image share it.

#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Dynamic.h"

namespace flixel::graphics::frames {

class FlxImageFrame : public FlxFramesCollection {
  RUNTIME_OBJECT(FlxImageFrame)
 public:
  void construct(runtime::Ref<FlxGraphic> parent, math::FlxPoint border = {});

  runtime::Ref<FlxFrame> get_frame() const;
  bool equals(const math::FlxRect& rect, const math::FlxPoint& border) const;
  runtime::Ref<FlxFramesCollection> addBorder(const math::FlxPoint& border) override;

  static runtime::Ref<FlxImageFrame> fromImage(const runtime::Dynamic& source);
  static runtime::Ref<FlxImageFrame> fromRectangle(const runtime::Dynamic& source,
                                                   runtime::Ref<math::FlxRect> region);
  static runtime::Ref<FlxImageFrame> fromGraphic(runtime::Ref<FlxGraphic> graphic,
                                                 runtime::Ref<math::FlxRect> region = nullptr);
  static runtime::Ref<FlxImageFrame> fromFrame(FlxFrame* source);
  static runtime::Ref<FlxImageFrame> fromEmptyFrame(runtime::Ref<FlxGraphic> graphic,
                                                    const math::FlxRect* size);
  static runtime::Ref<FlxImageFrame> fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source,
                                                                   const math::FlxPoint& border,
                                                                   math::FlxRect* region = nullptr);
  static runtime::Ref<FlxImageFrame> fromFrameAddSpacesAndBorders(FlxFrame* frame,
                                                                  const math::FlxPoint& border);

  static runtime::Ref<FlxImageFrame> findFrame(FlxGraphic* graphic, const math::FlxRect& rect,
                                               const math::FlxPoint& border = {});
  static runtime::Ref<FlxImageFrame> findEmptyFrame(FlxGraphic* graphic, const math::FlxRect& size);
};

}  // namespace flixel::graphics::frames
