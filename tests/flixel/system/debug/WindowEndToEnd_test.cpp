// A debugger window built into a running game, dragged by its header and
// resized by its handle with real pointer events pressed through XTest, and
// then seen on the screen where it went. Needs an X display of at least
// 1280 x 1024 (xvfb-run -s "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "support/GlTestContext.h"

#ifdef ZINDLE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace flixel::system::debug {
namespace {

#ifdef ZINDLE_HAVE_XTEST

using platform::app::Stage;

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

class WindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) GTEST_SKIP() << "cannot connect to the X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) GTEST_SKIP() << "the X server lacks XTest";
    // One pointer per display, shared with the other end-to-end tests that
    // CTest may run at the same time.
    std::string displayName = display;
    for (char& c : displayName) c = c == '/' ? '_' : c;
    lock_ = ::open(("/tmp/zindle-xtest-" + displayName + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    testsupport::GlTestContext::release();
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.x = 400;
    config.y = 250;
    config.title = "debugger window end-to-end " + std::to_string(::getpid());
    try {
      app_.open(config, platform::app::RunMode::Window);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    if (app_.offscreen()) GTEST_SKIP() << "no window could be opened";
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    FlxG::autoPause = false;
    pumpUntil([&] { return (window_ = findWindow(DefaultRootWindow(dpy_), config.title)) != 0; });
    if (!window_) GTEST_SKIP() << "the window does not show on the display";
    XRaiseWindow(dpy_, window_);
    ::Window child = 0;
    XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), 0, 0, &originX_, &originY_, &child);
  }

  void TearDown() override {
    if (pressed_) button(false);
    game_.reset();
    graphics::FlxGraphic::setDevice(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    app_.close();
    if (dpy_) XCloseDisplay(dpy_);
    if (lock_ >= 0) ::close(lock_);
    FlxG::autoPause = true;
    Stage::current().setMousePosition(0, 0);
  }

  ::Window findWindow(::Window parent, const std::string& title) {
    ::Window root = 0, up = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, parent, &root, &up, &children, &count)) return 0;
    ::Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(dpy_, children[i], &name) && name) {
        if (title == name) found = children[i];
        XFree(name);
      }
      if (!found) found = findWindow(children[i], title);
    }
    if (children) XFree(children);
    return found;
  }

  // Generous waits: parallel test programs can slow the display down.
  bool pumpUntil(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      app_.pumpEvents();
      app_.deliverEvents();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // Moves the real pointer to window pixel (x, y) and waits until the stage
  // has seen it there.
  bool moveTo(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, originX_ + x, originY_ + y, 0);
    XSync(dpy_, False);
    return pumpUntil([&] { return Stage::current().mouseX() == x && Stage::current().mouseY() == y; });
  }
  // Presses or releases the left button and waits for the stage to hear it.
  bool button(bool down) {
    int seen = 0;
    auto& dispatcher = down ? Stage::current().mouseDown : Stage::current().mouseUp;
    auto id = dispatcher.add([&](platform::input::MouseEvent&) { ++seen; });
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, 0);
    XSync(dpy_, False);
    pressed_ = down;
    const bool arrived = pumpUntil([&] { return seen > 0; });
    dispatcher.remove(id);
    return arrived;
  }
  // A press at `from`, the pointer carried to `to` in a few moves, a release.
  void drag(int fromX, int fromY, int toX, int toY) {
    ASSERT_TRUE(moveTo(fromX, fromY)) << "the pointer did not reach " << fromX << "," << fromY;
    ASSERT_TRUE(button(true)) << "no press reached the window";
    for (int i = 1; i <= 4; ++i)
      ASSERT_TRUE(moveTo(fromX + (toX - fromX) * i / 4, fromY + (toY - fromY) * i / 4));
    ASSERT_TRUE(button(false)) << "no release reached the window";
  }

  uint32_t pixelAt(int x, int y) { return app_.device().readPixels(x, y, 1, 1).pixels[0]; }

  Display* dpy_ = nullptr;
  ::Window window_ = 0;
  int originX_ = 0, originY_ = 0;
  int lock_ = -1;
  bool pressed_ = false;
  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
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
