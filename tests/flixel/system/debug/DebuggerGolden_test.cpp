// How a debugger window and a tooltip box look, painted by the display list
// over a dark ground; compared with reviewed pictures.
#include <gtest/gtest.h>

#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Tooltip.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "support/Golden.h"

namespace {

using flixel::system::debug::TooltipOverlay;
using flixel::system::debug::Window;
using platform::display::BitmapData;

constexpr uint32_t kGround = 0xFF204060;

// `node` painted at (4, 4) on a ground of `w` × `h`.
runtime::Ref<BitmapData> painted(const platform::display::DisplayObject& node, int w, int h) {
  auto picture = runtime::make<BitmapData>(w, h, false, kGround);
  platform::geom::Matrix at(1, 0, 0, 1, 4, 4);
  picture->draw(node, &at);
  return picture;
}

TEST(DebuggerGolden, AResizableClosableWatchWindow) {
  flixel::system::FlxAssets::registerDefaultFonts();
  auto window = runtime::make<Window>("Watch", nullptr, 200, 120, true, std::nullopt, true);
  auto picture = painted(*window, 208, 130);
  EXPECT_EQ(picture->getPixel32(100, 4 + 120 + 1), 0xFF000000u) << "the shadow under the body";
  EXPECT_TRUE(testsupport::matchesGolden(picture->toImage(), "flixel-debug/window-watch"));
}

TEST(DebuggerGolden, ATooltipBox) {
  flixel::system::FlxAssets::registerDefaultFonts();
  auto box = runtime::make<TooltipOverlay>(nullptr, "Mover (Ctrl)");
  box->visible = true;
  auto picture = painted(*box, box->_width + 8, box->_height + 10);
  EXPECT_EQ(picture->getPixel32(4 + 1, 4 + box->_height), 0xFF000000u) << "the shadow under the box";
  EXPECT_TRUE(testsupport::matchesGolden(picture->toImage(), "flixel-debug/tooltip-box"));
}

}  // namespace
