/*
 * Registers the blit mode enumeration and turns a mode value into a tile count. The maker
 * functions build values through `info`, and `tilesAlong` reads their parameters back when a
 * backdrop sizes its blit graphic.
 */
#include "flixel/addons/display/BackdropBlitMode.h"

#include <algorithm>
#include <cmath>

#include "runtime/Registry.h"

namespace flixel::addons::display {

const runtime::EnumInfo& BackdropBlitMode::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e =
        runtime::Registry::defineEnum("flixel.addons.display.BackdropBlitMode", "BackdropBlitMode.");
    // Filled only while empty, so an enumeration already registered under this name gets no
    // duplicates. The order must follow `Tag`, whose numbers serve as constructor indices.
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("AUTO"), 0);
      e->addConstructor(runtime::Symbol("MAX_TILES_XY"), 2);
      e->addConstructor(runtime::Symbol("MAX_TILES"), 1);
      e->addConstructor(runtime::Symbol("SPLIT"), 1);
    }
    return *e;
  }();
  return info;
}

BackdropBlitMode::Value BackdropBlitMode::auto_() { return info().createByIndex(AUTO); }

BackdropBlitMode::Value BackdropBlitMode::maxTilesXY(int32_t maxX, int32_t maxY) {
  const runtime::Dynamic args[] = {runtime::Dynamic(maxX), runtime::Dynamic(maxY)};
  return info().createByIndex(MAX_TILES_XY, runtime::Args(args, 2));
}

BackdropBlitMode::Value BackdropBlitMode::maxTiles(int32_t max) {
  const runtime::Dynamic arg(max);
  return info().createByIndex(MAX_TILES, runtime::Args(&arg, 1));
}

BackdropBlitMode::Value BackdropBlitMode::split(int32_t portions) {
  const runtime::Dynamic arg(portions);
  return info().createByIndex(SPLIT, runtime::Args(&arg, 1));
}

double BackdropBlitMode::tilesAlong(const runtime::EnumValue* mode, int axis, double view, double tile) {
  // One tile more than fills the view, since the first may start before its edge: 800 over 64 is
  // 12.5, rounded up to 13, plus 1 is 14.
  const double cover = std::ceil(view / tile) + 1;
  if (!mode || mode->enumInfo() != &info()) return cover;
  const auto& params = mode->params();
  switch (mode->index()) {
    case MAX_TILES_XY:
      return std::min(double(params[size_t(axis)].asInt()), cover);
    case MAX_TILES:
      return std::min(double(params[0].asInt()), cover);
    case SPLIT:
      // A view of 800, tiles of 64 and 2 portions give ceil(6.25 + 1) = 8. Zero portions divide to
      // infinity, which `regenGraphic` rejects as unusable.
      return std::ceil(view / tile / params[0].asInt() + 1);
    default:
      return cover;
  }
}

RUNTIME_REGISTER() { BackdropBlitMode::info(); }

}  // namespace flixel::addons::display
