// The mouse, the player's controls and the space key as a song's Lua script
// reads them, driven by real key and button presses and pointer moves sent
// through XTest to a real window: the events travel through the window
// system, the application's queue and the stage into the engine's input
// step, with the player's default key bindings. Needs an X display
// (xvfb-run -s "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Stage.h"
#include "runtime/Array.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/LuaInputReader.h"

// Last: it brings the X headers and their macros.
#include "support/DesktopGame.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

using flixel::FlxG;
using platform::app::Stage;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::TempraLua;

// The window, pointer and keyboard of a desktop game, feeding the game the
// script fixture starts instead of a probe game of its own: each input the
// window hears is followed by one input step of that game.
class ScriptWindow : public testsupport::DesktopGame {
 public:
  ScriptWindow() : DesktopGame("lua input end-to-end") {}
  void TestBody() override {}
  void SetUp() override { DesktopGame::SetUp(); }
  void TearDown() override { DesktopGame::TearDown(); }
  using DesktopGame::button;
  using DesktopGame::game_;
  using DesktopGame::key;
  using DesktopGame::moveTo;

  std::function<void()> step;

 protected:
  void afterInput() override {
    if (step) step();
  }
};

class LuaInputEndToEnd : public lua_test::LuaGameTest, protected lua_test::LuaInputReader {
 protected:
  void SetUp() override {
    // The window first: its own probe game goes before the script fixture
    // starts the game the presses feed.
    window.SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window.game_.reset();
    LuaGameTest::SetUp();
    started_ = true;
    tempra::backend::PlayerSettings::init();
    FlxG::inputs->reset();
    reader = start(kPath, kSource);
    window.step = [] { step(); };
    ASSERT_EQ(FlxG::scaleMode->scale->x, 1) << "the window should match the game size";
    ASSERT_EQ(FlxG::scaleMode->scale->y, 1) << "the window should match the game size";
  }
  void TearDown() override {
    window.step = nullptr;
    if (started_) {
      FlxG::inputs->reset();
      tempra::backend::PlayerSettings::reset();
      LuaGameTest::TearDown();
    }
    window.TearDown();
  }

  ScriptWindow window;

 private:
  bool started_ = false;
};

TEST_F(LuaInputEndToEnd, NamesReadTheirControlsOrTheSpaceKeyThroughARealPressHoldAndRelease) {
  struct Case {
    const char* name;
    KeySym sym;
    int code;  // what the keyboard calls the key
    const char* down;
    const char* held;
    const char* up;
  };
  const Case cases[] = {
      {"left", XK_Left, 37, "jp-", "-p-", "--r"},     {"down", XK_Down, 40, "jp-", "-p-", "--r"},
      {"up", XK_Up, 38, "jp-", "-p-", "--r"},         {"right", XK_Right, 39, "jp-", "-p-", "--r"},
      {"accept", XK_Return, 13, "j--", "---", "---"}, {"back", XK_Escape, 27, "j--", "---", "---"},
      {"pause", XK_Return, 13, "j--", "---", "---"},  {"reset", XK_r, 82, "j--", "---", "---"},
      {"space", XK_space, 32, "jp-", "-p-", "--r"},   {"Left", XK_Left, 37, "---", "---", "---"},
      {"jump", XK_space, 32, "---", "---", "---"},
  };
  const auto keyDown = [](int code) { return FlxG::keys->pressed->check(code); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keys(c.name), "---") << "before";
    // Each arrival runs one step: the press is read on the step it came in.
    ASSERT_TRUE(window.key(c.sym, true)) << "no key press reached the window";
    ASSERT_TRUE(keyDown(c.code)) << "the real key did not reach the keyboard as " << c.code;
    EXPECT_EQ(keys(c.name), c.down) << "pressed";
    step();
    ASSERT_TRUE(keyDown(c.code));
    EXPECT_EQ(keys(c.name), c.held) << "held";
    ASSERT_TRUE(window.key(c.sym, false)) << "no key release reached the window";
    EXPECT_EQ(keys(c.name), c.up) << "released";
    step();
    EXPECT_EQ(keys(c.name), "---") << "after";
  }
}

// The button text picks the middle or the right button by its exact name;
// any other text, nil too, reads the left one.
TEST_F(LuaInputEndToEnd, MouseButtonsByNameWithTheLeftForAnyOtherName) {
  struct Case {
    unsigned int button;  // X button: 1 left, 2 middle, 3 right
    std::vector<Dynamic> reading;
    std::vector<Dynamic> others;
  };
  const Case cases[] = {
      {3, {Dynamic("right")}, {Dynamic("RIGHT"), Dynamic(), Dynamic("left"), Dynamic("middle")}},
      {1,
       {Dynamic("RIGHT"), Dynamic(), Dynamic("left"), Dynamic("Middle")},
       {Dynamic("right"), Dynamic("middle")}},
      {2, {Dynamic("middle")}, {Dynamic("Middle"), Dynamic(), Dynamic("right")}},
  };
  ASSERT_TRUE(window.moveTo(640, 360)) << "the pointer did not reach the window";
  const auto expectAll = [&](const std::vector<Dynamic>& names, const char* expected, const char* when) {
    for (const Dynamic& name : names) EXPECT_EQ(mouse(name), expected) << name.toString() << " " << when;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    expectAll(c.reading, "---", "before");
    ASSERT_TRUE(window.button(true, c.button)) << "no press reached the window";
    expectAll(c.reading, "cp-", "on the step of the press");
    expectAll(c.others, "---", "while another button is pressed");
    step();
    expectAll(c.reading, "-p-", "held");
    ASSERT_TRUE(window.button(false, c.button)) << "no release reached the window";
    expectAll(c.reading, "--r", "on the step of the release");
    expectAll(c.others, "---", "while another button is released");
    step();
    expectAll(c.reading, "---", "after");
  }
}

// The pointer's position on the display camera is its screen position
// there: the camera's place and zoom count, its scroll does not.
TEST_F(LuaInputEndToEnd, TheRealPointerIsReadOnTheNamedCamera) {
  play->camHUD = runtime::make<flixel::FlxCamera>(100, 50, 640, 360, 1);
  play->camHUD->set_zoom(2);
  play->camHUD->scroll->set(30, 40);
  struct Case {
    int windowX, windowY;
    Dynamic camera;
    double x, y;
  };
  // On the display camera a point (x, y) of the window is at
  // ((x - 100) + 640 / 2) / 2, ((y - 50) + 360 / 2) / 2.
  const Case cases[] = {
      {100, 50, Dynamic("hud"), 160, 90},    {100, 50, Dynamic("camHUD"), 160, 90},
      {100, 50, Dynamic("game"), 100, 50},   {100, 50, Dynamic(), 100, 50},
      {300, 200, Dynamic("hud"), 260, 165},  {300, 200, Dynamic("camHUD"), 260, 165},
      {300, 200, Dynamic("game"), 300, 200}, {300, 200, Dynamic(), 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowX) + "," + std::to_string(c.windowY) + " on " + c.camera.toString());
    if (Stage::current().mouseX() != c.windowX || Stage::current().mouseY() != c.windowY) {
      ASSERT_TRUE(window.moveTo(c.windowX, c.windowY))
          << "the pointer stopped at " << Stage::current().mouseX() << "," << Stage::current().mouseY();
    }
    EXPECT_DOUBLE_EQ(read("getMouseX", c.camera).asFloat(), c.x);
    EXPECT_DOUBLE_EQ(read("getMouseY", c.camera).asFloat(), c.y);
  }
}

#else

TEST(LuaInputEndToEnd, NeedsXTest) { GTEST_SKIP() << "built without XTest (libxtst-dev)"; }

#endif

}  // namespace
