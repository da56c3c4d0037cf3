// A watch row on a sprite's x in a running game, edited as a user would:
// a real click on the value cell, "42" typed on the real keyboard (XTest)
// and Enter. Needs an X display of at least 1280 x 1024 (xvfb-run -s
// "-screen 0 1920x1080x24"); skipped without one.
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
#include "flixel/FlxSprite.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/debug/watch/Watch.h"
#include "flixel/system/debug/watch/WatchEntry.h"
#include "flixel/system/debug/watch/WatchEntryData.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "support/GlTestContext.h"

#ifdef ZINDLE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace flixel::system::debug::watch {
namespace {

#ifdef ZINDLE_HAVE_XTEST

using platform::app::Stage;

class WatchEndToEnd : public ::testing::Test {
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
    config.title = "watch row end-to-end " + std::to_string(::getpid());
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

  // A key pressed and released on the real keyboard; waits until the stage
  // has heard the release.
  bool tap(KeySym sym) {
    int seen = 0;
    auto id = Stage::current().keyUp.add([&](platform::input::KeyboardEvent&) { ++seen; });
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, sym), True, 0);
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, sym), False, 0);
    XSync(dpy_, False);
    const bool arrived = pumpUntil([&] { return seen > 0; });
    Stage::current().keyUp.remove(id);
    return arrived;
  }

  Display* dpy_ = nullptr;
  ::Window window_ = 0;
  int originX_ = 0, originY_ = 0;
  int lock_ = -1;
  bool pressed_ = false;
  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
};

TEST_F(WatchEndToEnd, TypingIntoAFieldRowMovesTheSpriteAndTheGameKeysAreOffMeanwhile) {
  ASSERT_EQ(FlxG::scaleMode->scale->x, 1) << "the window should match the game size";
  FlxAssets::registerDefaultFonts();
  auto sprite = runtime::make<FlxSprite>(0, 0);
  sprite->makeGraphic(10, 10, 0xFFFFFFFF);
  FlxG::get_state()->add(sprite.get());
  auto window = runtime::make<Watch>("Watch", nullptr, 300, 60, true, std::nullopt, true);
  window->reposition(100, 100);
  auto row = runtime::make<WatchEntry>(runtime::Dynamic(), WatchEntryData::field(runtime::Dynamic(sprite), "x"));
  row->y = Window::HEADER_HEIGHT + 2;
  row->updateSize(row->nameText->get_width(), 300);
  row->updateValue();
  window->addChild(row.get());
  FlxG::game->addChild(window.get());
  game_->frame(17);
  ASSERT_EQ(row->valueText->get_text(), "0");

  // Right of the shown value, so the caret lands after it.
  const int cellX = 100 + int(row->valueText->x) + 40, cellY = 100 + int(row->y) + 10;
  ASSERT_TRUE(moveTo(cellX, cellY));
  ASSERT_TRUE(button(true));
  ASSERT_TRUE(button(false));
  ASSERT_TRUE(row->valueText->isEditing) << "the release on the cell starts editing";
  EXPECT_FALSE(FlxG::keys->enabled);

  ASSERT_TRUE(tap(XK_4));
  ASSERT_TRUE(tap(XK_2));
  pumpUntil([&] { return row->valueText->get_text() == "042"; });
  game_->frame(17);
  EXPECT_EQ(row->valueText->get_text(), "042");
  EXPECT_FALSE(FlxG::keys->anyJustReleased({input::keyboard::FlxKey::FOUR, input::keyboard::FlxKey::TWO}))
      << "the game does not hear the typed keys";
  row->updateValue();
  EXPECT_EQ(row->valueText->get_text(), "042") << "a refresh leaves the typing alone";

  ASSERT_TRUE(tap(XK_Return));
  EXPECT_FALSE(row->valueText->isEditing);
  EXPECT_DOUBLE_EQ(sprite->x, 42);
  EXPECT_TRUE(FlxG::keys->enabled);
  row->updateValue();
  EXPECT_EQ(row->valueText->get_text(), "42");

  // The game hears its keys again.
  XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, XK_4), True, 0);
  XSync(dpy_, False);
  pumpUntil([&] {
    game_->frame(17);
    return FlxG::keys->anyPressed({input::keyboard::FlxKey::FOUR});
  });
  EXPECT_TRUE(FlxG::keys->anyPressed({input::keyboard::FlxKey::FOUR}));
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, XK_4), False, 0);
  XSync(dpy_, False);
  pumpUntil([&] { return false; }, 100);
}

#endif  // ZINDLE_HAVE_XTEST

}  // namespace
}  // namespace flixel::system::debug::watch
