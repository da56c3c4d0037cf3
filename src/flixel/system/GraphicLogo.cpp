/*
 * Renders the vector logo once into a bitmap through a temporary sprite.
 */
#include "flixel/system/GraphicLogo.h"

#include "flixel/system/FlxAssets.h"
#include "platform/display/Sprite.h"
#include "runtime/Bind.h"

namespace flixel::system {

// Only `transparent` has an effect; size and fill colour are accepted and dropped. The bitmap must
// be constructed before `draw` can paint into it.
void GraphicLogo::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(100, 100, transparent, 0);
  auto shape = runtime::make<platform::display::Sprite>();
  FlxAssets::drawLogo(shape->graphics());
  draw(*shape);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<GraphicLogo>("flixel.system.GraphicLogo")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)});
}

}  // namespace flixel::system
