#include "flixel/addons/transition/GraphicTransTileDiamond.h"

#include <cmath>

#include "flixel/addons/transition/TileSheet.h"
#include "flixel/system/frontEnds/EmbeddedImages.h"
#include "runtime/Bind.h"

namespace flixel::addons::transition {

const std::string GraphicTransTileDiamond::resourceName = "__ASSET__:bitmap_flixel_addons_transition_GraphicTransTileDiamond";

void GraphicTransTileDiamond::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(system::frontEnds::EmbeddedImages::image(resourceName), transparent);
}

namespace {

// A diamond growing by two pixels on each axis per frame, so that the
// last frames reach the corners. The default tile sheet.
bool covers(int frame, double dx, double dy) { return std::abs(dx) + std::abs(dy) <= 2.0 * frame - 1; }

}  // namespace

RUNTIME_REGISTER() {
  system::frontEnds::EmbeddedImages::embed(GraphicTransTileDiamond::resourceName, [] { return makeTileSheet(covers); });
  runtime::ClassBuilder<GraphicTransTileDiamond>("flixel.addons.transition.GraphicTransTileDiamond")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)})
      .staticField("resourceName", &GraphicTransTileDiamond::resourceName);
}

}  // namespace flixel::addons::transition
