// A real Enter key, pressed through XTest on another X connection, reaches
// player 1's controls through the window system and the stage. Needs an X
// display (xvfb-run -s "-screen 0 1280x1024x24"); skipped without one.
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
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "support/GlTestContext.h"
#include "tempra/data/Controls.h"

#ifdef ZINDLE_HAVE_XTEST
#include "support/WindowSearch.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace {

#ifdef ZINDLE_HAVE_XTEST

using platform::app::Stage;
using tempra::data::Controls;
using tempra::data::KeyboardScheme;

// Opens a real window with a game in it and finds that window again over a separate X connection,
// from which the keys are sent. SetUp skips the test at the first thing the machine cannot offer,
// and TearDown then still runs, so it has to cope with members that were never set.
class ControlsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) GTEST_SKIP() << "cannot connect to the X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor))
      GTEST_SKIP() << "the X server lacks XTest";
    // One keyboard focus per display, shared with other test programs.
    std::string displayName = display;
    // The display name becomes part of a file name, where a slash would be read as a folder:
    // "host/unix:0" turns into "host_unix:0".
    for (char& c : displayName) c = c == '/' ? '_' : c;
    lock_ =
        ::open(("/tmp/zindle-xtest-" + displayName + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    // Waits here until no other process holds the lock. Closing the descriptor in TearDown gives
    // it up.
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    testsupport::GlTestContext::release();
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.x = 400;
    config.y = 250;
    config.title = "controls end-to-end " + std::to_string(::getpid());
    try {
      app_.open(config, platform::app::RunMode::Window);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    if (app_.offscreen()) GTEST_SKIP() << "no window could be opened";
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    flixel::FlxG::autoPause = false;
    // The condition stores what it finds, so the search repeats while events are pumped until the
    // id is nonzero or 2000 ms have gone by.
    pumpUntil([&] { return (window_ = findWindow(DefaultRootWindow(dpy_), config.title)) != 0; });
    if (!window_) GTEST_SKIP() << "the window does not show on the display";
    XRaiseWindow(dpy_, window_);
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    // The condition is never met, so this handles events for the full 300 ms, giving the raise and
    // focus requests time to take effect.
    pumpUntil([] { return false; }, 300);
  }

  void TearDown() override {
    // The game goes first, then the graphics devices are detached, and then the application
    // closes, so neither the game nor the graphics classes hold on to a device of a closed window.
    game_.reset();
    flixel::graphics::FlxGraphic::setDevice(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    app_.close();
    if (dpy_) XCloseDisplay(dpy_);
    if (lock_ >= 0) ::close(lock_);
    flixel::FlxG::autoPause = true;
  }

  Window findWindow(Window parent, const std::string& title) {
    return testsupport::findWindowTitled(dpy_, parent, title);
  }
  bool pumpUntil(const std::function<bool()>& done, int ms = 2000) {
    return testsupport::pumpEventsUntil(app_, done, ms);
  }
  void key(KeySym sym, bool down) {
    // A faked key goes to whichever window has the focus, so the focus is claimed again before
    // each one.
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, sym), down ? True : False, 0);
    // Xlib buffers its requests; this sends them and waits until the server has handled them.
    // Without it the key might not leave this process while the caller waits for it.
    XSync(dpy_, False);
  }
  // Waits for the key event to reach the stage, then runs one step.
  bool arriveAndStep(Stage::Dispatcher<platform::input::KeyboardEvent>& dispatcher, KeySym sym, bool down) {
    int seen = 0;
    auto id = dispatcher.add([&](platform::input::KeyboardEvent&) { ++seen; });
    key(sym, down);
    const bool arrived = pumpUntil([&] { return seen > 0; }, 5000);
    // The handler refers to the local counter, so it must be gone before this function returns.
    dispatcher.remove(id);
    step();
    return arrived;
  }
  void step() { game_->frame(17); }

  Display* dpy_ = nullptr;
  Window window_ = 0;
  int lock_ = -1;
  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
};

TEST_F(ControlsEndToEnd, EnterAcceptsForExactlyOneStep) {
  auto controls = runtime::make<Controls>("player0", KeyboardScheme::solo());
  Stage& stage = Stage::current();
  // One step with no key gives a baseline, so the later true can come just from the key.
  step();
  EXPECT_FALSE(controls->get_ACCEPT());
  ASSERT_TRUE(arriveAndStep(stage.keyDown, XK_Return, true)) << "no key event reached the window";
  EXPECT_TRUE(controls->get_ACCEPT());
  EXPECT_TRUE(controls->get_PAUSE());
  // The key is still down in these two steps, yet ACCEPT is false: it answers the press and not
  // the holding.
  step();
  EXPECT_FALSE(controls->get_ACCEPT());
  step();
  EXPECT_FALSE(controls->get_ACCEPT());
  ASSERT_TRUE(arriveAndStep(stage.keyUp, XK_Return, false));
  EXPECT_FALSE(controls->get_ACCEPT());
}

#endif

}  // namespace
