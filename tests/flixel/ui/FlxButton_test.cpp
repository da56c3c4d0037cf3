/*
 * Drives buttons the way a player would and checks the order of their callbacks, then checks
 * labels, frames and the sprite button variant. A test moves the stage pointer or sends a mouse
 * event, runs a frame with step(), and reads the callbacks logged since the last look through
 * taken(). A press shows up only in the next frame, while a release calls back inside the event
 * itself, so where step() stands in a test matters. The scale mode and the stage pointer are
 * shared beyond one test, so the fixture puts them back afterwards.
 */
#include "flixel/ui/FlxButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/ui/FlxSpriteButton.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

namespace flixel::ui {
namespace {

using platform::app::Stage;
using runtime::Ref;

// A running game: the pointer moves on the stage and presses go through
// the platform's mouse events, so the mouse updates before the state.
struct ButtonFixture : ::testing::Test {
  // Before the game is made, which sizes itself from the stage.
  bool stageSized = (Stage::current().setSize(1280, 720), true);
  // Members initialise in declaration order, so these copies are taken before the game is built
  // and before the constructor body overwrites the values.
  double savedScaleX = FlxG::scaleMode->scale->x, savedScaleY = FlxG::scaleMode->scale->y;
  double savedOffsetX = FlxG::scaleMode->offset->x, savedOffsetY = FlxG::scaleMode->offset->y;
  probe::Game game{probe::initial<probe::ProbeState>()};
  std::vector<std::string> log;

  ButtonFixture() {
    // Stage and game pixels coincide, whatever an earlier test left.
    FlxG::scaleMode->scale->set(1, 1);
    FlxG::scaleMode->offset->set(0, 0);
    system::FlxAssets::registerDefaultFonts();
  }
  // The body runs before the members are destroyed, so the game still exists while the shared
  // values are put back.
  ~ButtonFixture() override {
    FlxG::scaleMode->scale->set(savedScaleX, savedScaleY);
    FlxG::scaleMode->offset->set(savedOffsetX, savedOffsetY);
    Stage::current().setMousePosition(0, 0);
  }
  // The returned function keeps a raw pointer to the fixture, so it must not be called once the
  // test object is gone.
  runtime::Ref<runtime::Function> note(const std::string& what) {
    return runtime::makeFunction([this, what](runtime::Args) {
      log.push_back(what);
      return runtime::Dynamic();
    });
  }
  // Adds the button to the running state, because only then do the frames run by step() update it.
  // With the default position, the pointer at (110, 105) used below lies over it.
  template <class B = FlxButton>
  Ref<B> button(double x = 100, double y = 100) {
    auto b = runtime::make<B>(x, y);
    b->onUp->callback = note("up");
    b->onDown->callback = note("down");
    b->onOver->callback = note("over");
    b->onOut->callback = note("out");
    game.state()->add(b.get());
    return b;
  }
  void moveTo(double x, double y) { Stage::current().setMousePosition(x, y); }
  static void send(Stage::Dispatcher<platform::input::MouseEvent>& d) {
    platform::input::MouseEvent e;
    d.dispatch(e);
  }
  void press() { send(Stage::current().mouseDown); }
  void release() { send(Stage::current().mouseUp); }
  void step() { game.frame(17); }
  // Empties the log as it reads it, so each expectation covers only the callbacks since the
  // previous call. An empty string means that nothing fired.
  std::string taken() {
    std::string out;
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    log.clear();
    return out;
  }
};

TEST_F(ButtonFixture, AClickRunsOverDownUpOut) {
  auto b = button();
  step();
  moveTo(110, 105);
  step();
  EXPECT_EQ(taken(), "over");
  press();
  step();
  EXPECT_EQ(taken(), "down");
  EXPECT_EQ(b->status, FlxButtonState::PRESSED);
  step();
  EXPECT_EQ(b->status, FlxButtonState::PRESSED);  // held over it
  release();
  EXPECT_EQ(taken(), "up");  // at the release event itself
  step();
  // The pointer still rests on the button, yet the frame after the release must not repeat "up" or
  // report a second "over".
  EXPECT_EQ(taken(), "");
  moveTo(10, 10);
  step();
  EXPECT_EQ(taken(), "out");
  EXPECT_EQ(b->status, FlxButtonState::NORMAL);
}

TEST_F(ButtonFixture, DraggingOffAPressFiresOutButNotUp) {
  auto b = button();
  moveTo(110, 105);
  step();
  press();
  step();
  // Leaving with the mouse button held already fires "out", so the later release happens outside
  // and adds nothing to the log.
  moveTo(10, 10);
  step();
  release();
  step();
  EXPECT_EQ(taken(), "over down out");
}

TEST_F(ButtonFixture, MovingTooFarAbandonsAPress) {
  auto b = button();
  b->maxInputMovement = 10;
  b->allowSwiping = false;
  moveTo(110, 105);
  step();
  press();
  step();
  EXPECT_EQ(taken(), "over down");
  moveTo(121, 105);  // 11 pixels, still over the button
  step();
  EXPECT_EQ(taken(), "out");
  EXPECT_EQ(b->currentInput, nullptr);
  // The pointer never left the button, so the next frame highlights it afresh. The mouse button is
  // still down, but this gives no second "down", and the release below gives no "up".
  step();
  EXPECT_EQ(taken(), "over");
  release();
  step();
  EXPECT_EQ(taken(), "");
}

TEST_F(ButtonFixture, TwoCamerasGiveOneOver) {
  auto b = button();
  auto second = runtime::make<FlxCamera>(0, 0, FlxG::width, FlxG::height);
  CameraList cameras{FlxG::camera, second};
  b->set_cameras(&cameras);
  moveTo(110, 105);
  step();
  EXPECT_EQ(taken(), "over");
  press();
  // Unlike a release, a press is noticed only when the next frame runs.
  EXPECT_EQ(taken(), "");
  step();
  EXPECT_EQ(taken(), "down down");  // once per camera in the frame of the press
}

TEST_F(ButtonFixture, LabelPlacementColourAndAlpha) {
  auto b = runtime::make<FlxButton>(100, 50, std::string("Go"));
  auto* label = b->textLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_DOUBLE_EQ(label->x, 100);
  // The label sits 3 pixels below the button's top, 50 + 3 = 53, and one pixel lower while
  // pressed.
  EXPECT_DOUBLE_EQ(label->y, 53);
  EXPECT_DOUBLE_EQ(label->get_fieldWidth(), 80);
  EXPECT_EQ(label->get_alignment(), "center");
  EXPECT_EQ(label->get_size(), 8);
  EXPECT_EQ(label->_defaultFormat->color, 0x333333u);
  EXPECT_DOUBLE_EQ(label->alpha, 0.8);
  b->set_status(FlxButtonState::PRESSED);
  EXPECT_DOUBLE_EQ(label->y, 54);
  EXPECT_DOUBLE_EQ(label->alpha, 0.5);

  // The button's alpha multiplies the label alpha of each status: 0.8, 1 and 0.5 become 0.4, 0.5
  // and 0.25.
  b->set_alpha(0.5);
  const std::pair<int, double> alphas[] = {
      {FlxButtonState::NORMAL, 0.4}, {FlxButtonState::HIGHLIGHT, 0.5}, {FlxButtonState::PRESSED, 0.25}};
  for (const auto& [state, expected] : alphas) {
    b->set_status(state);
    EXPECT_DOUBLE_EQ(label->alpha, expected) << state;
  }
}

TEST_F(ButtonFixture, ALabelComesWithTheFirstText) {
  auto b = runtime::make<FlxButton>(10, 20);
  EXPECT_EQ(b->label, nullptr);
  EXPECT_EQ(b->get_text(), std::nullopt);
  b->set_text(std::string("Later"));
  ASSERT_NE(b->textLabel(), nullptr);
  EXPECT_EQ(b->get_text(), "Later");
  EXPECT_DOUBLE_EQ(b->label->y, 23);
  // Both must hold the very same scroll factor object, so that a change made through the button
  // reaches its label too.
  EXPECT_EQ(b->label->scrollFactor.ptr(), b->scrollFactor.ptr());
}

TEST_F(ButtonFixture, AWiderGraphicWidensTheLabel) {
  auto b = runtime::make<FlxButton>(0, 0, std::string("Wide"));
  b->loadGraphic(runtime::toDynamic(runtime::make<platform::display::BitmapData>(120, 80, true, 0xFF808080)), true,
                 120, 20);
  EXPECT_DOUBLE_EQ(b->textLabel()->get_fieldWidth(), 120);
}

TEST_F(ButtonFixture, DisabledClampsToTheLastFrame) {
  auto b = button();
  // A 60 pixel high sheet cut into 20 pixel frames gives only frames 0 to 2, so the disabled
  // status has to settle for frame 2.
  b->loadGraphic(runtime::toDynamic(runtime::make<platform::display::BitmapData>(80, 60, true, 0xFF808080)), true,
                 80, 20);
  b->set_status(FlxButtonState::DISABLED);
  step();
  EXPECT_EQ(b->animation->frameIndex, 2);
  moveTo(110, 105);
  step();
  EXPECT_EQ(taken(), "");  // a disabled button ignores the pointer
}

TEST_F(ButtonFixture, SpriteButtonOffsetsAndTextLabel) {
  auto b = runtime::make<FlxSpriteButton>(10, 10);
  // One x and y pair for each of the four label offsets; the third puts the label one pixel lower
  // than the rest.
  const double expected[4][2] = {{-1, 4}, {-1, 4}, {-1, 5}, {-1, 4}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(b->labelOffsets[size_t(i)]->x, expected[i][0]);
    EXPECT_DOUBLE_EQ(b->labelOffsets[size_t(i)]->y, expected[i][1]);
  }
  // Without text the call makes no label and just hands back the button.
  EXPECT_EQ(b->createTextLabel(std::nullopt), b.get());
  EXPECT_EQ(b->label, nullptr);
  b->createTextLabel(std::string("Sprite"));
  ASSERT_NE(b->label, nullptr);
  EXPECT_EQ(b->label->frameWidth, 80);
  // The button's x of 10 plus the label offset of -1.
  EXPECT_DOUBLE_EQ(b->label->x, 9);
}

}  // namespace
}  // namespace flixel::ui
