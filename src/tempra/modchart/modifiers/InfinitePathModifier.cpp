/*
 * Supplies the points of a figure of eight to the path modifier it derives from, which asks for
 * them once while it is constructed and does all the placing itself.
 */
#include "tempra/modchart/modifiers/InfinitePathModifier.h"

#include <numbers>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/ModManager.h"

namespace tempra::modchart::modifiers {

using flixel::math::FlxMath;

const std::string& InfinitePathModifier::getName() const {
  static const std::string name = "infinite";
  return name;
}

// Each lane gets its own array and vectors, so changing one lane's points leaves the others alone.
runtime::Ref<runtime::Array> InfinitePathModifier::getPath() const {
  const double cx = flixel::FlxG::width * 0.5, cy = flixel::FlxG::height * 0.5;
  auto path = runtime::makeArray();
  for (int lane = 0; lane < 4; ++lane) {
    auto points = runtime::makeArray();
    for (int degrees = 0; degrees < 360; degrees += 15) {
      // At 45 degrees the point lies about 424 right of the centre and 300 below it; at 90 it is
      // 600 right and level with the centre.
      const double r = std::numbers::pi * degrees / 180;
      const double sine = FlxMath::fastSin(r);
      points->push(runtime::Dynamic(
          runtime::make<::math::Vector3>(cx + 600 * sine, cy + 600 * sine * FlxMath::fastCos(r), 0)));
    }
    path->push(runtime::Dynamic(points));
  }
  return path;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<InfinitePathModifier>("tempra.modchart.modifiers.InfinitePathModifier",
                                              "tempra.modchart.modifiers.PathModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

}  // namespace tempra::modchart::modifiers
