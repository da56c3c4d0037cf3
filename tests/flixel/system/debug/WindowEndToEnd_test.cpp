// A debugger window built into a running game, dragged by its header and
// resized by its handle with real pointer events pressed through XTest, and
// then seen on the screen where it went. Needs an X display of at least
// 1280 x 1024 (xvfb-run -s "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/image/PngCodec.h"
// Last: it brings the X headers and their macros.
#include "support/DesktopGame.h"

namespace flixel::system::debug {
namespace {

#ifdef ZINDLE_HAVE_XTEST

constexpr uint32_t kBackground = 0xFF2060C0;

// The colour of `over` (0xAARRGGBB) laid on the opaque background.
uint32_t blended(uint32_t over) {
  const double a = (over >> 24) / 255.0;
  uint32_t out = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const double top = (over >> shift) & 0xFF, ground = (kBackground >> shift) & 0xFF;
    out |= uint32_t(top * a + ground * (1 - a) + 0.5) << shift;
  }
  return out;
}

::testing::AssertionResult near(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 3)
      return ::testing::AssertionFailure() << std::hex << actual << " instead of " << expected;
  return ::testing::AssertionSuccess();
}

class WindowEndToEnd : public testsupport::DesktopGame {
 protected:
  WindowEndToEnd() : DesktopGame("debugger window end-to-end") {}
};

TEST_F(WindowEndToEnd, AWindowIsDraggedByItsHeaderAndGrownByItsHandle) {
  ASSERT_EQ(FlxG::scaleMode->scale->x, 1) << "the window should match the game size";
  FlxAssets::registerDefaultFonts();
  FlxG::cameras->set_bgColor(kBackground);
  auto window = runtime::make<Window>("Watch", nullptr, 200, 120, true, std::nullopt, true);
  window->reposition(100, 100);
  FlxG::game->addChild(window.get());
  game_->frame(17);

  drag(150, 107, 250, 207);  // on the header, beside the title
  EXPECT_DOUBLE_EQ(window->x, 200);
  EXPECT_DOUBLE_EQ(window->y, 200);
  EXPECT_EQ(window->_width, 200);

  drag(395, 315, 455, 355);  // on the handle in the bottom-right corner
  EXPECT_EQ(window->_width, 260);
  EXPECT_EQ(window->_height, 160);
  EXPECT_DOUBLE_EQ(window->x, 200);

  app_.device().setTarget(nullptr);
  game_->frame(17);
  const std::string shot = std::string(ZINDLE_BUILD_DIR) + "/debugger-window-end-to-end.png";
  platform::image::PngCodec::save(app_.device().readPixels(), shot);
  SCOPED_TRACE("screenshot in " + shot);
  EXPECT_TRUE(near(pixelAt(150, 107), kBackground)) << "the old place is empty";
  EXPECT_TRUE(near(pixelAt(350, 210), blended(Window::HEADER_COLOR))) << "the header at its new place";
  EXPECT_TRUE(near(pixelAt(300, 250), blended(Window::BG_COLOR))) << "the body";
  EXPECT_TRUE(near(pixelAt(440, 340), blended(Window::BG_COLOR))) << "the grown part of the body";
  EXPECT_TRUE(near(pixelAt(300, 361), 0xFF000000)) << "the shadow under the grown window";
  EXPECT_TRUE(near(pixelAt(470, 250), kBackground)) << "nothing right of it";
}

#endif  // ZINDLE_HAVE_XTEST

}  // namespace
}  // namespace flixel::system::debug
