// Any byte string as bitmap-font data for a 64 x 64 page: whichever form
// it is taken for, building the font either throws runtime::Error and
// leaves no font on the graphic, or gives a font whose every glyph lies
// inside the page.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bytes.h"
#include "runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using flixel::graphics::FlxGraphic;
  using flixel::graphics::frames::FlxBitmapFont;
  auto bitmap = runtime::make<platform::display::BitmapData>(64, 64, true, 0u);
  runtime::Ref<FlxGraphic> graphic = FlxGraphic::fromBitmapData(bitmap, false, std::nullopt, false);
  struct DestroyAtEnd {
    FlxGraphic* graphic;
    ~DestroyAtEnd() { graphic->destroy(); }
  } destroyAtEnd{graphic.get()};
  // Text is always the description itself, never an asset key.
  static const bool isolated = [] {
    flixel::FlxG::assets->exists =
        [](const std::string&, std::optional<flixel::system::frontEnds::FlxAssetType>) { return false; };
    return true;
  }();
  (void)isolated;
  auto bytes = runtime::makeBytes(std::vector<uint8_t>(data, data + size));
  // The picture's image frame lives only while held.
  const auto image = graphic->get_imageFrame();
  const auto* page = image->get_frame().get();
  runtime::Ref<FlxBitmapFont> font;
  try {
    font = FlxBitmapFont::fromAngelCode(runtime::Dynamic(graphic), runtime::Dynamic(bytes));
  } catch (const runtime::Error&) {
    if (FlxBitmapFont::findFont(page)) std::abort();
    return 0;
  }
  if (!font || FlxBitmapFont::findFont(page) != font) std::abort();
  for (const auto& frame : font->frames) {
    const auto& r = *frame->frame;
    if (r.x < 0 || r.y < 0 || r.x + r.width > 64 || r.y + r.height > 64) std::abort();
  }
  return 0;
}
