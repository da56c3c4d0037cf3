// The interaction layer built over a running game with two sprites and used
// as a new user would, with real pointer and key events pressed through
// XTest: the pointer tool's button, a click on a sprite, a Shift-drag over
// both and Delete. Needs an X display of at least 1280 x 1024
// (xvfb-run -s "-screen 0 1920x1080x24"); skipped without one.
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
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/FlxDebugger.h"
#include "flixel/system/debug/Tooltip.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/debug/interaction/tools/Pointer.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "support/GlTestContext.h"

#ifdef ZINDLE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace flixel::system::debug::interaction {
namespace {

#ifdef ZINDLE_HAVE_XTEST

using platform::app::Stage;

constexpr uint32_t kBackground = 0xFF2060C0;

class InteractionEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) GTEST_SKIP() << "cannot connect to the X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) GTEST_SKIP() << "the X server lacks XTest";
    // One pointer and keyboard per display, shared with the other
    // end-to-end tests that CTest may run at the same time.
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
    config.title = "interaction layer end-to-end " + std::to_string(::getpid());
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
    for (unsigned int code : held_) XTestFakeKeyEvent(dpy_, code, False, 0);
    if (dpy_) XSync(dpy_, False);
    if (layer_) layer_->destroy();
    layer_ = nullptr;
    if (updates_) FlxG::signals->postUpdate.remove(updates_);
    FlxG::debugger->visible = false;
    Tooltip::init(nullptr);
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

  // Moves the real pointer to window pixel (x, y), waits until the stage
  // has seen it there, and lets the game run a frame.
  bool moveTo(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, originX_ + x, originY_ + y, 0);
    XSync(dpy_, False);
    const bool arrived = pumpUntil([&] { return Stage::current().mouseX() == x && Stage::current().mouseY() == y; });
    game_->frame(17);
    return arrived;
  }
  bool button(bool down) {
    int seen = 0;
    auto& dispatcher = down ? Stage::current().mouseDown : Stage::current().mouseUp;
    auto id = dispatcher.add([&](platform::input::MouseEvent&) { ++seen; });
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, 0);
    XSync(dpy_, False);
    pressed_ = down;
    const bool arrived = pumpUntil([&] { return seen > 0; });
    dispatcher.remove(id);
    game_->frame(17);
    return arrived;
  }
  bool key(KeySym symbol, bool down) {
    const unsigned int code = XKeysymToKeycode(dpy_, symbol);
    int seen = 0;
    auto& dispatcher = down ? Stage::current().keyDown : Stage::current().keyUp;
    auto id = dispatcher.add([&](platform::input::KeyboardEvent&) { ++seen; });
    XTestFakeKeyEvent(dpy_, code, down ? True : False, 0);
    XSync(dpy_, False);
    if (down)
      held_.push_back(code);
    else
      std::erase(held_, code);
    const bool arrived = pumpUntil([&] { return seen > 0; });
    dispatcher.remove(id);
    game_->frame(17);
    return arrived;
  }
  void click(int x, int y) {
    ASSERT_TRUE(moveTo(x, y)) << "the pointer did not reach " << x << "," << y;
    ASSERT_TRUE(button(true)) << "no press reached the window";
    ASSERT_TRUE(button(false)) << "no release reached the window";
  }
  void drag(int fromX, int fromY, int toX, int toY) {
    ASSERT_TRUE(moveTo(fromX, fromY));
    ASSERT_TRUE(button(true));
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(moveTo(fromX + (toX - fromX) * i / 4, fromY + (toY - fromY) * i / 4));
    ASSERT_TRUE(button(false));
  }

  uint32_t pixelAt(int x, int y) { return app_.device().readPixels(x, y, 1, 1).pixels[0]; }

  bool selected(const FlxBasic* object) const {
    for (const auto& m : layer_->selectedItems->members)
      if (m.get() == object) return true;
    return false;
  }

  Display* dpy_ = nullptr;
  ::Window window_ = 0;
  int originX_ = 0, originY_ = 0;
  int lock_ = -1;
  bool pressed_ = false;
  std::vector<unsigned int> held_;
  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
  runtime::Ref<Interaction> layer_;
  runtime::Ref<runtime::Function> updates_;
};

TEST_F(InteractionEndToEnd, APointerPickAShiftDragAndDeleteKillTwoSprites) {
  ASSERT_EQ(FlxG::scaleMode->scale->x, 1) << "the window should match the game size";
  FlxAssets::registerDefaultFonts();
  FlxG::cameras->set_bgColor(kBackground);
  auto left = runtime::make<FlxSprite>(400, 300);
  left->makeGraphic(60, 60, 0xFFE03030, true);
  auto right = runtime::make<FlxSprite>(600, 300);
  right->makeGraphic(60, 60, 0xFF30E030, true);
  FlxG::get_state()->add(left.get());
  FlxG::get_state()->add(right.get());

  // What a host does: the overlay on the game, the layer in it, shown, and
  // its update once a frame.
  auto overlay = runtime::make<FlxDebugger>();
  FlxG::game->addChild(overlay.get());
  Tooltip::init(overlay);
  FlxG::debugger->visible = true;
  layer_ = runtime::make<Interaction>(overlay);
  overlay->addChild(layer_.get());
  layer_->visible = true;
  runtime::WeakRef<Interaction> weak(layer_.get());
  updates_ = runtime::makeFunction([weak](runtime::Args) {
    if (auto layer = weak.lock()) layer->update();
    return runtime::Dynamic();
  });
  FlxG::signals->postUpdate.add(updates_);
  game_->frame(17);

  auto* pointer = layer_->getTool<tools::Pointer>();
  const int buttonX = int(layer_->x + pointer->button->x) + 5, buttonY = int(layer_->y + pointer->button->y) + 5;
  click(buttonX, buttonY);
  ASSERT_EQ(layer_->activeTool.get(), pointer) << "the palette button makes the pointer tool active";
  EXPECT_FALSE(FlxG::mouse->enabled);

  click(430, 330);
  EXPECT_TRUE(selected(left.get()));
  EXPECT_FALSE(selected(right.get()));

  ASSERT_TRUE(key(XK_Shift_L, true)) << "no key reached the window";
  drag(380, 280, 700, 400);
  ASSERT_TRUE(key(XK_Shift_L, false));
  EXPECT_TRUE(selected(left.get()));
  EXPECT_TRUE(selected(right.get())) << "Shift-drag adds the other";

  ASSERT_TRUE(key(XK_Delete, true));
  ASSERT_TRUE(key(XK_Delete, false));
  game_->frame(17);
  game_->frame(17);
  EXPECT_FALSE(left->alive);
  EXPECT_FALSE(right->alive);
  EXPECT_FALSE(left->exists);
  EXPECT_FALSE(right->exists);

  ASSERT_TRUE(moveTo(900, 600));  // away from the palette, so no button is hovered
  app_.device().setTarget(nullptr);
  game_->frame(17);
  const std::string shot = std::string(ZINDLE_BUILD_DIR) + "/interaction-end-to-end.png";
  platform::image::PngCodec::save(app_.device().readPixels(), shot);
  SCOPED_TRACE("screenshot in " + shot);
  const int iconX = int(layer_->x + pointer->button->x) + 5, iconY = int(layer_->y + pointer->button->y) + 5;
  EXPECT_EQ(pixelAt(iconX, iconY) & 0xFFFFFF, 0xFFFFFFu) << "the active tool's button at full strength";
  auto* mover = layer_->_tools[1]->button.get();
  const uint32_t faint = pixelAt(int(layer_->x + mover->x) + 5, int(layer_->y + mover->y) + 5);
  EXPECT_LT(faint & 0xFF, 0xC0u) << "an inactive one faint";
  EXPECT_EQ(pixelAt(430, 330) & 0xFFFFFF, kBackground & 0xFFFFFF) << "the killed sprites are gone";
}

#endif  // ZINDLE_HAVE_XTEST

}  // namespace
}  // namespace flixel::system::debug::interaction
