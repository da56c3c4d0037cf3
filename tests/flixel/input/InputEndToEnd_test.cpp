// Real key and mouse events, pressed through XTest on another X connection,
// travel through the window system, the application's event queue and the
// stage into FlxG.keys and FlxG.mouse. Needs an X display of at least
// 1280 x 1024 (xvfb-run -s "-screen 0 1280x1024x24"); skipped without one.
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
#include "flixel/input/FlxSwipe.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/text/FlxInputText.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "support/GlTestContext.h"

#ifdef ZINDLE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace flixel::input {
namespace {

#ifdef ZINDLE_HAVE_XTEST

using keyboard::FlxKey;
using platform::app::Stage;

class InputEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) GTEST_SKIP() << "cannot connect to the X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) GTEST_SKIP() << "the X server lacks XTest";
    // Each test case runs in a process of its own under CTest, possibly at
    // the same time: one pointer and one keyboard focus per display.
    std::string displayName = display;
    for (char& c : displayName) c = c == '/' ? '_' : c;
    const std::string lockName = "/tmp/zindle-xtest-" + displayName + ".lock";
    lock_ = ::open(lockName.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    testsupport::GlTestContext::release();
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    // Away from the corner where other tests' windows open; the pointer
    // targets lie inside this window only.
    config.x = 400;
    config.y = 250;
    config.title = "input end-to-end " + std::to_string(::getpid());
    try {
      app_.open(config, platform::app::RunMode::Window);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    if (app_.offscreen()) GTEST_SKIP() << "no window could be opened";
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    // Focus changes are covered elsewhere; here they must not pause steps.
    FlxG::autoPause = false;
    // Our window on top with the keyboard, wherever the window system put
    // it: other test programs may open windows on the same display.
    pumpUntil([&] { return (window_ = findWindow(DefaultRootWindow(dpy_), config.title)) != 0; });
    if (!window_) GTEST_SKIP() << "the window does not show on the display";
    XRaiseWindow(dpy_, window_);
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    Window child = 0;
    XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), 0, 0, &originX_, &originY_, &child);
    moveTo(500, 500);
    pumpUntil([] { return false; }, 300);
  }

  Window findWindow(Window parent, const std::string& title) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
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
  // In window pixels.
  void moveTo(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, originX_ + x, originY_ + y, 0);
    XSync(dpy_, False);
  }

  void TearDown() override {
    game_.reset();
    // The game hands the window's device to the renderer; it goes with
    // the window.
    graphics::FlxGraphic::setDevice(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    app_.close();
    if (dpy_) XCloseDisplay(dpy_);
    if (lock_ >= 0) ::close(lock_);
    FlxG::autoPause = true;
    FlxG::swipes.clear();
    // The real pointer left its last position on the stage.
    Stage::current().setMousePosition(0, 0);
  }

  // Reads and delivers window events until `done` holds or the time is up.
  bool pumpUntil(const std::function<bool()>& done, int ms = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      app_.pumpEvents();
      app_.deliverEvents();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  void key(KeySym sym, bool down) {
    // A window another test program opens on the same display may have
    // taken the keyboard since.
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, sym), down ? True : False, 0);
    XSync(dpy_, False);
  }
  void button(unsigned int which, bool down) {
    XTestFakeButtonEvent(dpy_, which, down ? True : False, 0);
    XSync(dpy_, False);
  }
  // Waits for one platform event of the dispatcher, then runs one step.
  template <class E>
  bool arriveAndStep(Stage::Dispatcher<E>& dispatcher, const std::function<void()>& press) {
    int seen = 0;
    auto id = dispatcher.add([&](E&) { ++seen; });
    press();
    // Generous: a loaded machine (parallel test programs) can be slow.
    const bool arrived = pumpUntil([&] { return seen > 0; }, 5000);
    dispatcher.remove(id);
    step();
    return arrived;
  }
  void step() { game_->frame(17); }
  probe::ProbeState* state() const { return static_cast<probe::ProbeState*>(game_->state()); }

  Display* dpy_ = nullptr;
  Window window_ = 0;
  int originX_ = 0, originY_ = 0;
  int lock_ = -1;
  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
};

TEST_F(InputEndToEnd, KeysReachTheKeyboardOneStepAtATime) {
  Stage& stage = Stage::current();
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { key(XK_a, true); })) << "no key event reached the window";
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::A));
  EXPECT_EQ(FlxG::keys->firstJustPressed(), FlxKey::A);
  step();
  EXPECT_FALSE(FlxG::keys->justPressed->check(FlxKey::A));
  EXPECT_TRUE(FlxG::keys->pressed->check(FlxKey::A));
  ASSERT_TRUE(arriveAndStep(stage.keyUp, [&] { key(XK_a, false); }));
  EXPECT_TRUE(FlxG::keys->justReleased->check(FlxKey::A));
  step();
  EXPECT_TRUE(FlxG::keys->released->check(FlxKey::A));

  // A navigation key and a digit arrive with the codes the keyboard knows.
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { key(XK_Left, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::LEFT));
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { key(XK_1, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::ONE));
  // Ctrl+P: P still carries its character, so the correction table does
  // not turn it into F1.
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { key(XK_Control_L, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::CONTROL));
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { key(XK_p, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::P));
  EXPECT_FALSE(FlxG::keys->pressed->check(FlxKey::F1));
  key(XK_Left, false);
  key(XK_1, false);
  key(XK_p, false);
  key(XK_Control_L, false);
  pumpUntil([] { return !FlxG::keys->pressed->get_ANY(); });
}

TEST_F(InputEndToEnd, ThePointerAndButtonsReachTheMouse) {
  Stage& stage = Stage::current();
  ASSERT_EQ(FlxG::scaleMode->scale->x, 1) << "the window should match the game size";
  moveTo(621, 523);
  ASSERT_TRUE(pumpUntil([&] { return stage.mouseX() == 621 && stage.mouseY() == 523; }))
      << "pointer at " << stage.mouseX() << "," << stage.mouseY();
  step();
  EXPECT_EQ(FlxG::mouse->gameX, 621);
  EXPECT_EQ(FlxG::mouse->gameY, 523);
  EXPECT_EQ(FlxG::mouse->x, 621);
  EXPECT_TRUE(FlxG::mouse->get_justMoved());

  ASSERT_TRUE(arriveAndStep(stage.mouseDown, [&] { button(1, true); })) << "no button event reached the window";
  EXPECT_TRUE(FlxG::mouse->get_justPressed());
  EXPECT_EQ(FlxG::mouse->_leftButton->justPressedTimeInTicks, FlxG::game->ticks);

  // The release leaves one swipe for the rest of its step.
  size_t swipesInStep = 0;
  state()->onUpdate = [&](probe::ProbeState&) { swipesInStep = FlxG::swipes.size(); };
  ASSERT_TRUE(arriveAndStep(stage.mouseUp, [&] { button(1, false); }));
  EXPECT_TRUE(FlxG::mouse->get_justReleased());
  EXPECT_EQ(swipesInStep, 1u);
  EXPECT_TRUE(FlxG::swipes.empty());

  ASSERT_TRUE(arriveAndStep(stage.rightMouseDown, [&] { button(3, true); }));
  EXPECT_TRUE(FlxG::mouse->get_justPressedRight());
  EXPECT_FALSE(FlxG::mouse->get_pressed());
  ASSERT_TRUE(arriveAndStep(stage.rightMouseUp, [&] { button(3, false); }));
  EXPECT_TRUE(FlxG::mouse->get_justReleasedRight());

  int32_t wheelInStep = 0;
  state()->onUpdate = [&](probe::ProbeState&) { wheelInStep = FlxG::mouse->wheel; };
  ASSERT_TRUE(arriveAndStep(stage.mouseWheel, [&] {
    button(4, true);
    button(4, false);
  }));
  EXPECT_GT(wheelInStep, 0);
  step();
  EXPECT_EQ(wheelInStep, 0);
  state()->onUpdate = nullptr;
}

// A press focuses an editable field; keys typed on the real keyboard reach
// it as text through the window's text input, editing keys as commands, and
// the volume keys stay quiet while it has the keyboard.
TEST_F(InputEndToEnd, TypedKeysEditAFocusedField) {
  system::FlxAssets::registerDefaultFonts();
  auto field = runtime::make<text::FlxInputText>(100, 100, 300, std::string(""), 16);
  state()->add(field.get());
  step();
  moveTo(150, 108);
  Stage& stage = Stage::current();
  ASSERT_TRUE(pumpUntil([&] { return stage.mouseX() == 150; }));
  ASSERT_TRUE(arriveAndStep(stage.mouseDown, [&] { button(1, true); }));
  ASSERT_TRUE(arriveAndStep(stage.mouseUp, [&] { button(1, false); }));
  ASSERT_TRUE(field->hasFocus);

  auto typeKey = [&](KeySym sym) {
    arriveAndStep(stage.keyDown, [&] { key(sym, true); });
    arriveAndStep(stage.keyUp, [&] { key(sym, false); });
  };
  for (KeySym sym : {XK_h, XK_i, XK_space, XK_0}) typeKey(sym);
  pumpUntil([&] { return field->text == "hi 0"; }, 1000);
  EXPECT_EQ(field->text, "hi 0");
  EXPECT_FALSE(FlxG::sound->muted) << "the mute key was typed into the field";
  typeKey(XK_BackSpace);
  typeKey(XK_Left);
  typeKey(XK_x);
  pumpUntil([&] { return field->text == "hix "; }, 1000);
  EXPECT_EQ(field->text, "hix ");
  EXPECT_EQ(field->get_caretIndex(), 3);
  field->destroy();
}

#else

TEST(InputEndToEnd, NeedsXTest) { GTEST_SKIP() << "built without XTest (libxtst-dev)"; }

#endif

}  // namespace
}  // namespace flixel::input
