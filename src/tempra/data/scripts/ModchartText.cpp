#include "tempra/data/scripts/ModchartText.h"

#include "flixel/FlxCamera.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Bind.h"
#include "tempra/data/scripts/DebugLuaText.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

using flixel::text::FlxTextBorderStyle;

void ModchartText::construct(double x, double y, const std::string& text, double width) {
  wasAdded = false;
  FlxText::construct(x, y, width, text, 16);
  setFormat(DebugLuaText::scriptFont(), 16, 0xFFFFFFFF, std::string("center"),
            FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
  // A list holding no camera would draw nowhere, or fail; the defaults are
  // the better place for a text made outside a song.
  if (states::PlayState* game = states::PlayState::instance.get(); game && game->camHUD) {
    const flixel::CameraList hud{game->camHUD};
    set_cameras(&hud);
  }
  scrollFactor->set(0, 0);
  set_borderSize(2);
}

RUNTIME_REGISTER() {
  using T = ModchartText;
  runtime::ClassBuilder<T>("tempra.data.scripts.ModchartText", "flixel.text.FlxText")
      .constructor<double, double, std::string, double>()
      .field("wasAdded", &T::wasAdded);
}

}  // namespace tempra::data::scripts
