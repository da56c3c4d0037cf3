#pragma once
// A probe game in a real window on the X display, with the real pointer and
// keyboard driven through XTest. Needs an X display of at least 1280 x 1024
// (xvfb-run -s "-screen 0 1920x1080x24"); tests skip without one.
// Include it last: it brings the X headers, whose macros (None, Window, ...)
// would clash with later headers.

#ifdef ZINDLE_HAVE_XTEST

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "support/GlTestContext.h"

#include "support/WindowSearch.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testsupport {

class DesktopGame : public ::testing::Test {
 protected:
  // The priority of the harness's own listeners of the stage: above all.
  static constexpr int kFirst = std::numeric_limits<int>::max();
  using Stage = platform::app::Stage;

  explicit DesktopGame(std::string title) : title_(std::move(title)) {}

  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // The X server starts afresh when its last client leaves, the window of
    // the test before, and refuses connections for that moment.
    dpy_ = XOpenDisplay(nullptr);
    for (int tries = 0; !dpy_ && tries < 100; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      dpy_ = XOpenDisplay(nullptr);
    }
    if (!dpy_) GTEST_SKIP() << "cannot connect to the X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) GTEST_SKIP() << "the X server lacks XTest";
    // One pointer and one keyboard focus per display, shared with the other
    // end-to-end tests that CTest may run at the same time.
    std::string displayName = display;
    for (char& c : displayName) c = c == '/' ? '_' : c;
    lock_ = ::open(("/tmp/zindle-xtest-" + displayName + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    GlTestContext::release();
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    // Away from the corner where other tests' windows open; the pointer
    // targets lie inside this window only.
    config.x = 400;
    config.y = 250;
    config.title = title_ + " " + std::to_string(::getpid());
    // The window layer tells of the keyboard focus a new window gets some
    // time after it came, and then ignores a click for a few milliseconds:
    // the first press waits for the focus to be heard and a little beyond.
    activations_ = 0;
    activateId_ = Stage::current().activate.add([this](platform::input::Event&) { ++activations_; });
    try {
      app_.open(config, platform::app::RunMode::Window);
      GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    if (app_.offscreen()) GTEST_SKIP() << "no window could be opened";
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    // Focus changes are covered elsewhere; here they must not pause steps.
    flixel::FlxG::autoPause = false;
    // Our window on top, wherever the window system put it: other test
    // programs may open windows on the same display.
    pumpUntil([&] { return (window_ = findWindow(DefaultRootWindow(dpy_), config.title)) != 0; });
    if (!window_) GTEST_SKIP() << "the window does not show on the display";
    XRaiseWindow(dpy_, window_);
    ::Window child = 0;
    XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), 0, 0, &originX_, &originY_, &child);
    pumpUntil([&] { return activations_ > 0; });
    pumpUntil([] { return false; }, 50);
    stopCountingActivations();
  }

  void TearDown() override {
    stopCountingActivations();
    releaseInput();
    game_.reset();
    // The game hands the window's device to the renderer; it goes with the
    // window.
    flixel::graphics::FlxGraphic::setDevice(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    app_.close();
    if (dpy_) XCloseDisplay(dpy_);
    dpy_ = nullptr;
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
    flixel::FlxG::autoPause = true;
    flixel::FlxG::swipes.clear();
    // The real pointer left its last position on the stage.
    Stage::current().setMousePosition(0, 0);
  }

  // Lets go of the buttons and the keys a test left down, so the next test
  // on the display starts with none held.
  void releaseInput() {
    if (!dpy_) return;
    const std::vector<unsigned int> buttons = buttons_;
    for (unsigned int which : buttons) button(false, which);
    for (unsigned int code : held_) XTestFakeKeyEvent(dpy_, code, False, 0);
    held_.clear();
    XSync(dpy_, False);
  }

  void stopCountingActivations() {
    if (activateId_) Stage::current().activate.remove(activateId_);
    activateId_ = 0;
  }

  // Called after each waited-for event has arrived; a test whose game must
  // see every event in a step of its own runs one here.
  virtual void afterInput() {}

  ::Window findWindow(::Window parent, const std::string& title) {
    return findWindowTitled(dpy_, parent, title);
  }

  // Reads and delivers window events until `done` holds or the time is up.
  // Generous waits: parallel test programs can slow the display down.
  bool pumpUntil(const std::function<bool()>& done, int ms = 5000) { return pumpEventsUntil(app_, done, ms); }

  // The raw presses, sent without waiting for them to arrive. Positions are
  // in window pixels.
  void sendMotion(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, originX_ + x, originY_ + y, 0);
    XSync(dpy_, False);
  }
  void sendButton(unsigned int which, bool down) {
    // A window another test program opened since may cover the pointer.
    if (down) XRaiseWindow(dpy_, window_);
    XTestFakeButtonEvent(dpy_, which, down ? True : False, 0);
    XSync(dpy_, False);
    std::erase(buttons_, which);
    if (down) buttons_.push_back(which);
  }
  void sendKey(KeySym sym, bool down) {
    const unsigned int code = XKeysymToKeycode(dpy_, sym);
    // A window another test program opens on the same display may have
    // taken the keyboard since.
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, down ? True : False, 0);
    XSync(dpy_, False);
    if (down)
      held_.push_back(code);
    else
      std::erase(held_, code);
  }

  // Moves the real pointer to window pixel (x, y) and waits until the stage
  // has seen it there.
  bool moveTo(int x, int y) {
    auto there = [&] { return Stage::current().mouseX() == x && Stage::current().mouseY() == y; };
    sendMotion(x, y);
    bool arrived = pumpUntil(there);
    if (!arrived) {
      // A window another test program opened may cover the spot: ours goes
      // on top and the pointer moves there again.
      XRaiseWindow(dpy_, window_);
      sendMotion(x + 1, y);
      sendMotion(x, y);
      arrived = pumpUntil(there);
    }
    afterInput();
    return arrived;
  }
  // Presses or releases a button (1 the left, 2 the middle, 3 the right)
  // and waits for the stage to hear it.
  bool button(bool down, unsigned int which = 1) {
    int seen = 0;
    Stage& stage = Stage::current();
    auto& dispatcher = which == 3   ? (down ? stage.rightMouseDown : stage.rightMouseUp)
                       : which == 2 ? (down ? stage.middleMouseDown : stage.middleMouseUp)
                                    : (down ? stage.mouseDown : stage.mouseUp);
    auto id = dispatcher.add([&](platform::input::MouseEvent&) { ++seen; }, kFirst);
    sendButton(which, down);
    const bool arrived = pumpUntil([&] { return seen > 0; });
    dispatcher.remove(id);
    afterInput();
    return arrived;
  }
  // Presses or releases a key and waits for the stage to hear it.
  bool key(KeySym sym, bool down) {
    int seen = 0;
    auto& dispatcher = down ? Stage::current().keyDown : Stage::current().keyUp;
    // Ahead of every listener of the game: a dialog that holds the
    // keyboard stops keys before the rest hear them.
    auto id = dispatcher.add([&](platform::input::KeyboardEvent&) { ++seen; }, kFirst);
    sendKey(sym, down);
    bool arrived = pumpUntil([&] { return seen > 0; });
    if (!arrived) {
      // A window another test program opened took the keyboard between the
      // focus and the key. The window layer matches its keys to the
      // keyboard's when it has the focus back, so the press or release
      // reaches the stage then.
      XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
      XSync(dpy_, False);
      arrived = pumpUntil([&] { return seen > 0; });
    }
    dispatcher.remove(id);
    afterInput();
    return arrived;
  }
  // A key pressed and released on the real keyboard; waits until the stage
  // has heard the release.
  bool tap(KeySym sym) {
    int seen = 0;
    auto id = Stage::current().keyUp.add([&](platform::input::KeyboardEvent&) { ++seen; }, kFirst);
    sendKey(sym, true);
    sendKey(sym, false);
    const bool arrived = pumpUntil([&] { return seen > 0; });
    Stage::current().keyUp.remove(id);
    afterInput();
    return arrived;
  }
  // A press and a release at (x, y).
  // A press lost to another program's window, or to the window layer just
  // after a focus change, is sent once more.
  void click(int x, int y) {
    ASSERT_TRUE(moveTo(x, y)) << "the pointer did not reach " << x << "," << y;
    if (!button(true)) {
      button(false);
      ASSERT_TRUE(moveTo(x, y)) << "the pointer did not reach " << x << "," << y;
      ASSERT_TRUE(button(true)) << "no press reached the window";
    }
    ASSERT_TRUE(button(false)) << "no release reached the window";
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
  platform::input::EventDispatcher<platform::input::Event>::Id activateId_ = 0;
  int activations_ = 0;
  std::vector<unsigned int> buttons_;
  std::vector<unsigned int> held_;
  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
  std::string title_;
};

}  // namespace testsupport

#endif  // ZINDLE_HAVE_XTEST
