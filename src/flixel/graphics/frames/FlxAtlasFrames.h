#pragma once
// The frame collection of a texture atlas: one image with many packed,
// possibly trimmed and turned sub-images. Any atlas already registered on a
// graphic with the same border is reused, whatever description built it.

#include <string>
#include <vector>

#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Dynamic.h"

namespace flixel::graphics::frames {

class FlxAtlasFrames : public FlxFramesCollection {
  RUNTIME_OBJECT(FlxAtlasFrames)
 public:
  void construct(runtime::Ref<FlxGraphic> parent, math::FlxPoint border = {});

  std::vector<runtime::Ref<FlxGraphic>> usedGraphics;

  static runtime::Ref<FlxAtlasFrames> findFrame(runtime::Ref<FlxGraphic> graphic,
                                                const math::FlxPoint& border = {});
  // `source` is anything the bitmap cache accepts; `description` an XML
  // asset. A malformed description throws and leaves no atlas registered.
  static runtime::Ref<FlxAtlasFrames> fromSparrow(const runtime::Dynamic& source,
                                                  const runtime::Dynamic& description);
  // Lines of "name = x y width height"; `description` is an asset ID or the
  // text itself.
  static runtime::Ref<FlxAtlasFrames> fromSpriteSheetPacker(const runtime::Dynamic& source,
                                                            const runtime::Dynamic& description);

  void destroy() override;

 private:
  // Builds an atlas on `graphic` with `fill`; on an error the half-built
  // atlas is unregistered and destroyed before the error goes on.
  template <class Fill>
  static runtime::Ref<FlxAtlasFrames> build(const runtime::Ref<FlxGraphic>& graphic, Fill&& fill);
  void unregister();
};

}  // namespace flixel::graphics::frames
