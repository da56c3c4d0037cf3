// Focus through the game object: the platform's deactivate and activate
// events reach every input manager only while the engine pauses on focus
// loss.
#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/FlxGame.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "support/GlTestContext.h"

namespace flixel::input {
namespace {

using namespace FlxInputState;
using keyboard::FlxKey;
using platform::app::Stage;

// Works with or without an application: checks on the platform cursor run only when `haveApp` is
// set, the rest run either way.
struct FocusFixture : ::testing::Test {
  // An offscreen application, where one can be made, holds the platform
  // cursor's visibility.
  platform::app::Application app;
  bool haveApp = false;
  // Held by pointer so that it can be built after the application opens and destroyed before it
  // closes.
  std::unique_ptr<probe::Game> game;

  void SetUp() override {
    testsupport::GlTestContext::release();
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    // `haveApp` is set last, so an exception from opening leaves it false and the game still
    // starts, without an application.
    try {
      app.open(config, platform::app::RunMode::Offscreen);
      testsupport::GlTestContext::keepDriverLoaded();
      haveApp = true;
    } catch (const std::exception&) {
    }
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
  }
  void TearDown() override {
    game.reset();
    // The game hands the window's device to the renderer; it goes with
    // the window.
    graphics::FlxGraphic::setDevice(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    app.close();
    // Both are globals that outlive the game; a test that turns autoPause off would otherwise
    // change the next one.
    FlxG::autoPause = true;
    FlxG::swipes.clear();
  }

  // Presses A, one touch and two mouse buttons, then runs a frame so that the managers have taken
  // them in. A failed ASSERT returns from this helper only, and the calling test goes on.
  void holdEverything() {
    platform::input::KeyboardEvent key;
    key.charCode = 97;
    key.keyCode = 65;
    Stage::current().keyDown.dispatch(key);
    platform::input::TouchEvent touch;
    touch.touchPointID = 3;
    Stage::current().touchBegin.dispatch(touch);
    platform::input::MouseEvent button;
    Stage::current().mouseDown.dispatch(button);
    Stage::current().rightMouseDown.dispatch(button);
    game->frame(17);
    ASSERT_TRUE(FlxG::keys->pressed->check(FlxKey::A));
    ASSERT_EQ(FlxG::touches->list.size(), 1u);
    ASSERT_TRUE(FlxG::mouse->get_pressed());
  }
  static void deactivate() {
    platform::input::Event e;
    Stage::current().deactivate.dispatch(e);
  }
  static void activate() {
    platform::input::Event e;
    Stage::current().activate.dispatch(e);
  }
};

TEST_F(FocusFixture, LosingFocusResetsKeysAndTouchesAndShowsThePlatformCursor) {
  ASSERT_TRUE(FlxG::autoPause);
  ASSERT_TRUE(FlxG::mouse->cursorContainer);
  holdEverything();
  EXPECT_TRUE(FlxG::mouse->cursorContainer->visible);
  if (haveApp) {
    EXPECT_FALSE(app.cursorVisible());
  }

  deactivate();
  // No frame has run since the dispatch, so the key is still in its just-released state; the first
  // unpaused step below settles it to released.
  EXPECT_TRUE(FlxG::keys->justReleased->check(FlxKey::A));
  EXPECT_TRUE(FlxG::touches->list.empty());
  EXPECT_FALSE(FlxG::mouse->cursorContainer->visible);
  if (haveApp) {
    EXPECT_TRUE(app.cursorVisible());
  }
  // The buttons are left alone until focus returns.
  EXPECT_TRUE(FlxG::mouse->get_pressed());
  // The frame is still delivered while paused, but it must not add a step.
  const int steps = game->steps();
  game->frame(17);
  EXPECT_EQ(game->steps(), steps) << "paused while the focus is away";

  activate();
  // Checked before the next frame, so it is the activate event that resets the buttons, not a
  // step.
  EXPECT_EQ(FlxG::mouse->_leftButton->current, RELEASED);
  EXPECT_EQ(FlxG::mouse->_rightButton->current, RELEASED);
  EXPECT_TRUE(FlxG::mouse->cursorContainer->visible);
  EXPECT_TRUE(FlxG::mouse->visible);
  if (haveApp) {
    EXPECT_FALSE(app.cursorVisible());
  }
  game->frame(17);
  EXPECT_TRUE(FlxG::keys->released->check(FlxKey::A));
  EXPECT_FALSE(FlxG::keys->justPressed->get_ANY());
}

TEST_F(FocusFixture, AHiddenCursorStaysHiddenWhenFocusReturns) {
  // Focus loss hides the cursor container of a visible mouse too, so activation has to go by the
  // mouse's own visibility instead of always showing the container.
  FlxG::mouse->set_visible(false);
  deactivate();
  activate();
  EXPECT_FALSE(FlxG::mouse->visible);
  EXPECT_FALSE(FlxG::mouse->cursorContainer->visible);
}

TEST_F(FocusFixture, WithoutAutoPauseFocusChangesLeaveTheInputsAlone) {
  FlxG::autoPause = false;
  holdEverything();
  deactivate();
  EXPECT_TRUE(FlxG::keys->pressed->check(FlxKey::A));
  EXPECT_EQ(FlxG::touches->list.size(), 1u);
  EXPECT_TRUE(FlxG::mouse->cursorContainer->visible);
  activate();
  // With autoPause on, activation would have reset this button.
  EXPECT_TRUE(FlxG::mouse->get_pressed());
}

}  // namespace
}  // namespace flixel::input
