// Any byte string as a Sparrow description of a 64 x 64 image: the reader
// either throws runtime::Error and leaves no atlas on the graphic, or gives
// an atlas whose every frame lies inside the image.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using flixel::graphics::FlxGraphic;
  using flixel::graphics::frames::FlxAtlasFrames;
  auto bitmap = runtime::make<platform::display::BitmapData>(64, 64, true, 0u);
  runtime::Ref<FlxGraphic> graphic = FlxGraphic::fromBitmapData(bitmap, false, std::nullopt, false);
  // A graphic and the atlas registered on it refer to each other until the
  // graphic is destroyed, as the cache's sweeps do in the game.
  struct DestroyAtEnd {
    FlxGraphic* graphic;
    ~DestroyAtEnd() { graphic->destroy(); }
  } destroyAtEnd{graphic.get()};
  // The text is always the description itself, never an asset ID.
  static const bool isolated = [] {
    flixel::FlxG::assets->exists =
        [](const std::string&, std::optional<flixel::system::frontEnds::FlxAssetType>) { return false; };
    return true;
  }();
  (void)isolated;
  std::string text(reinterpret_cast<const char*>(data), size);
  runtime::Ref<FlxAtlasFrames> atlas;
  try {
    atlas = FlxAtlasFrames::fromSparrow(runtime::Dynamic(graphic), runtime::Dynamic(text));
  } catch (const runtime::Error&) {
    if (FlxAtlasFrames::findFrame(graphic)) std::abort();
    return 0;
  }
  if (!atlas || FlxAtlasFrames::findFrame(graphic) != atlas) std::abort();
  for (const auto& frame : atlas->frames) {
    const auto& r = *frame->frame;
    if (r.x < 0 || r.y < 0 || r.x + r.width > 64 || r.y + r.height > 64) std::abort();
  }
  return 0;
}
