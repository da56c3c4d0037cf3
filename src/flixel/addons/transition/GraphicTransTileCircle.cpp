#include "flixel/addons/transition/GraphicTransTileCircle.h"

#include <cmath>

#include "flixel/addons/transition/TileSheet.h"
#include "flixel/system/frontEnds/EmbeddedImages.h"
#include "runtime/Bind.h"

namespace flixel::addons::transition {

const std::string GraphicTransTileCircle::resourceName = "__ASSET__:bitmap_flixel_addons_transition_GraphicTransTileCircle";

void GraphicTransTileCircle::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(system::frontEnds::EmbeddedImages::image(resourceName), transparent);
}

namespace {

// A circle whose radius grows by the square root of two each frame, so that
// the last frames reach the corners.
bool covers(int frame, double dx, double dy) { return dx * dx + dy * dy <= 2.0 * frame * frame; }

}  // namespace

RUNTIME_REGISTER() {
  system::frontEnds::EmbeddedImages::embed(GraphicTransTileCircle::resourceName, [] { return makeTileSheet(covers); });
  runtime::ClassBuilder<GraphicTransTileCircle>("flixel.addons.transition.GraphicTransTileCircle")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)})
      .staticField("resourceName", &GraphicTransTileCircle::resourceName);
}

}  // namespace flixel::addons::transition
