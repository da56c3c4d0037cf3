// How the "Tools" palette looks with the pointer tool active, painted by the
// display list over a dark ground; compared with a reviewed picture.
#include <gtest/gtest.h>

#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/interaction/LayerFixture.h"
#include "flixel/system/debug/interaction/tools/Pointer.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "support/Golden.h"

namespace interactiontest {
namespace {

using InteractionGolden = LayerTest;

TEST_F(InteractionGolden, ThePaletteWithThePointerToolActive) {
  flixel::system::FlxAssets::registerDefaultFonts();
  layer->destroy();
  layer = runtime::make<Interaction>(debugger);  // its title in the registered font
  layer->visible = true;
  layer->setActiveTool(layer->getTool<flixel::system::debug::interaction::tools::Pointer>());
  auto picture = runtime::make<platform::display::BitmapData>(68, 95, false, 0xFF204060);
  platform::geom::Matrix at(1, 0, 0, 1, 4, 4);  // a node is drawn in its own space
  picture->draw(*layer, &at);
  EXPECT_EQ(picture->getPixel32(4 + 10 + 5, 4 + 20 + 5), 0xFFFFFFFFu) << "the active tool's icon at full strength";
  EXPECT_NE(picture->getPixel32(4 + 35 + 5, 4 + 20 + 5), 0xFFFFFFFFu) << "the others faint";
  EXPECT_TRUE(testsupport::matchesGolden(picture->toImage(), "flixel-debug/interaction-palette"));
}

}  // namespace
}  // namespace interactiontest
