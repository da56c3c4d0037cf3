// The mouse, the player's controls and the space key as Lua scripts read
// them, driven by the platform's own key and mouse events and the engine's
// input step, with the player's default key bindings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Stage.h"
#include "runtime/Array.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/LuaInputReader.h"

namespace {

using flixel::FlxG;
using platform::app::Stage;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::TempraLua;

// Dispatches key and mouse events straight into the stage's listeners, runs one input step, and
// checks what the Lua input functions then answer. Each test follows the same path: send an event,
// call step(), read through the inherited reader script. Readings are three-letter codes in which
// a dash means false, so "jp-" is just pressed and down, "-p-" is held and "--r" is just released.
// The stage, the engine's inputs and the player settings are shared beyond one test, so the
// fixture resets them on both sides of it.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kEnter = 13, kEscape = 27, kSpace = 32, kR = 82;

class LuaInputTest : public lua_test::LuaGameTest, protected lua_test::LuaInputReader {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    tempra::backend::PlayerSettings::init();
    // Kept for TearDown, because the scale mode outlives this fixture's change to it.
    scale_ = {FlxG::scaleMode->scale->x, FlxG::scaleMode->scale->y};
    // At scale 1 a stage position and a game position are the same number, which the camera test
    // relies on.
    FlxG::scaleMode->scale->set(1, 1);
    Stage::current().setMousePosition(0, 0);
    FlxG::inputs->reset();
    reader = start(kPath, kSource);
  }
  // Input state and the pointer are cleared while the game still exists; the base fixture goes
  // last because the lines before it work on what it started.
  void TearDown() override {
    FlxG::inputs->reset();
    Stage::current().setMousePosition(0, 0);
    FlxG::scaleMode->scale->set(scale_.first, scale_.second);
    tempra::backend::PlayerSettings::reset();
    LuaGameTest::TearDown();
  }

  // Letters come with their character, as a real keyboard sends them.
  static void key(int code, bool down) {
    platform::input::KeyboardEvent e;
    e.keyCode = code;
    // Adding 32 turns an upper-case key code into its lower-case character: R is 82 and sends 114,
    // 'r'. Arrows, Enter, Escape and space lie below 'A' (65) and send 0.
    e.charCode = code >= 'A' && code <= 'Z' ? code + 32 : 0;
    (down ? Stage::current().keyDown : Stage::current().keyUp).dispatch(e);
  }
  // The event keeps its default fields, so the button is chosen only by which dispatcher is passed
  // in.
  static void send(Stage::Dispatcher<platform::input::MouseEvent>& to) {
    platform::input::MouseEvent e;
    to.dispatch(e);
  }

 private:
  std::pair<double, double> scale_;
};

TEST_F(LuaInputTest, NamesReadTheirControlsOrTheSpaceKeyThroughAPressHoldAndRelease) {
  struct Case {
    const char* name;
    int code;
    const char* down;
    const char* held;
    const char* up;
  };
  // The four directions and space answer all three questions, while accept, back, pause and reset
  // answer only on the step of the press. The last two rows press a working key under a wrong
  // name: "Left" shows that case counts, "jump" that an unknown name does not fall back to space.
  const Case cases[] = {
      {"left", kLeft, "jp-", "-p-", "--r"},    {"down", kDown, "jp-", "-p-", "--r"},
      {"up", kUp, "jp-", "-p-", "--r"},        {"right", kRight, "jp-", "-p-", "--r"},
      {"accept", kEnter, "j--", "---", "---"}, {"back", kEscape, "j--", "---", "---"},
      {"pause", kEnter, "j--", "---", "---"},  {"reset", kR, "j--", "---", "---"},
      {"space", kSpace, "jp-", "-p-", "--r"},  {"Left", kLeft, "---", "---", "---"},
      {"jump", kSpace, "---", "---", "---"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys(c.name), "---") << c.name << " before";
    key(c.code, true);
    step();
    EXPECT_EQ(keys(c.name), c.down) << c.name << " pressed";
    step();
    EXPECT_EQ(keys(c.name), c.held) << c.name << " held";
    key(c.code, false);
    step();
    EXPECT_EQ(keys(c.name), c.up) << c.name << " released";
    // Ages the release away, so that the next row starts from "---"; accept and pause, for
    // example, both use Enter.
    step();
  }
  EXPECT_FALSE(truth("keyPressed", Dynamic())) << "nil names nothing";
}

TEST_F(LuaInputTest, MouseButtonsByNameWithTheLeftForAnyOtherName) {
  send(Stage::current().rightMouseDown);
  step();
  EXPECT_TRUE(truth("mouseClicked", Dynamic("right")));
  EXPECT_TRUE(truth("mousePressed", Dynamic("right")));
  for (const Dynamic& left : {Dynamic("RIGHT"), Dynamic(), Dynamic("left"), Dynamic("middle")})
    EXPECT_FALSE(truth("mouseClicked", left)) << left.toString();
  // No event comes before this step, so the click ends while the button stays down.
  step();
  EXPECT_FALSE(truth("mouseClicked", Dynamic("right")));
  EXPECT_TRUE(truth("mousePressed", Dynamic("right"))) << "held";
  send(Stage::current().rightMouseUp);
  step();
  EXPECT_TRUE(truth("mouseReleased", Dynamic("right")));
  EXPECT_FALSE(truth("mousePressed", Dynamic("right")));

  send(Stage::current().mouseDown);
  step();
  for (const Dynamic& left : {Dynamic("RIGHT"), Dynamic(), Dynamic("left"), Dynamic("Middle")})
    EXPECT_TRUE(truth("mouseClicked", left)) << left.toString();
  EXPECT_FALSE(truth("mouseClicked", Dynamic("right")));

  // The left button is not released first: two buttons are down at once, and each name must follow
  // its own.
  send(Stage::current().middleMouseDown);
  step();
  EXPECT_TRUE(truth("mouseClicked", Dynamic("middle")));
  EXPECT_TRUE(truth("mousePressed", Dynamic())) << "the left button still held";
  send(Stage::current().middleMouseUp);
  send(Stage::current().mouseUp);
  step();
  EXPECT_TRUE(truth("mouseReleased", Dynamic("middle")));
  EXPECT_TRUE(truth("mouseReleased", Dynamic("anything")));
}

TEST_F(LuaInputTest, TheMousePositionIsTakenOnTheNamedCamera) {
  // At zoom 1 only the camera's place counts: 300 - 100 = 200 across and 200 - 50 = 150 down.
  // "game" and nil leave the pointer at 300, 200.
  play->camHUD = runtime::make<flixel::FlxCamera>(100, 50, 640, 360, 1);
  Stage::current().setMousePosition(300, 200);
  step();
  struct Case {
    Dynamic camera;
    double x, y;
  };
  for (const Case& c : {Case{Dynamic("hud"), 200, 150}, Case{Dynamic("camHUD"), 200, 150},
                        Case{Dynamic("game"), 300, 200}, Case{Dynamic(), 300, 200}}) {
    EXPECT_DOUBLE_EQ(read("getMouseX", c.camera).asFloat(), c.x) << c.camera.toString();
    EXPECT_DOUBLE_EQ(read("getMouseY", c.camera).asFloat(), c.y) << c.camera.toString();
  }
}

}  // namespace
