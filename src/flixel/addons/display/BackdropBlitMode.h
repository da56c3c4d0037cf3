#pragma once
// How many tiles a backdrop bakes into its blit graphic: as many as cover
// the view (AUTO), at most a count per axis (MAX_TILES_XY, MAX_TILES), or
// the view split into portions (SPLIT). A registered enumeration, so
// scripts make its values by name.

#include <cstdint>

#include "runtime/Enum.h"

namespace flixel::addons::display {

struct BackdropBlitMode {
  // MAX_TILES_XY(maxX, maxY); MAX_TILES(max); SPLIT(portions).
  enum Tag : int { AUTO, MAX_TILES_XY, MAX_TILES, SPLIT };
  using Value = runtime::Ref<runtime::EnumValue>;

  static const runtime::EnumInfo& info();
  static Value auto_();
  static Value maxTilesXY(int32_t maxX, int32_t maxY);
  static Value maxTiles(int32_t max);
  static Value split(int32_t portions);

  // The tile count along one axis whose view is `view` pixels for tiles of
  // `tile` pixels; `axis` 0 for X, 1 for Y. Null counts as AUTO.
  static double tilesAlong(const runtime::EnumValue* mode, int axis, double view, double tile);
};

}  // namespace flixel::addons::display
