/*
 * Embeds the square sheet under its resource name at registration and builds each bitmap from that
 * image.
 */
#include "flixel/addons/transition/GraphicTransTileSquare.h"

#include <cmath>

#include "flixel/addons/transition/TileSheet.h"
#include "flixel/system/frontEnds/EmbeddedImages.h"
#include "runtime/Bind.h"

namespace flixel::addons::transition {

const std::string GraphicTransTileSquare::resourceName = "__ASSET__:bitmap_flixel_addons_transition_GraphicTransTileSquare";

// The image is found by name, so it relies on the registration below. Of the arguments only the
// transparency flag is used.
void GraphicTransTileSquare::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(system::frontEnds::EmbeddedImages::image(resourceName), transparent);
}

namespace {

// A square growing by one pixel on each side per frame.
bool covers(int frame, double dx, double dy) { return std::abs(dx) < frame && std::abs(dy) < frame; }

}  // namespace

RUNTIME_REGISTER() {
  // Pixel centres lie at half pixels, so frame 3 accepts offsets -2.5 … 2.5 on each axis, a 6 x 6
  // square.
  system::frontEnds::EmbeddedImages::embed(GraphicTransTileSquare::resourceName, [] { return makeTileSheet(covers); });
  runtime::ClassBuilder<GraphicTransTileSquare>("flixel.addons.transition.GraphicTransTileSquare")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)})
      .staticField("resourceName", &GraphicTransTileSquare::resourceName);
}

}  // namespace flixel::addons::transition
