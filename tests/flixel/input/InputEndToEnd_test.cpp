// Real key and mouse events, pressed through XTest on another X connection,
// travel through the window system, the application's event queue and the
// stage into FlxG.keys and FlxG.mouse. Needs an X display of at least
// 1280 x 1024 (xvfb-run -s "-screen 0 1280x1024x24"); skipped without one.
#include <gtest/gtest.h>

#include <functional>

#include "flixel/FlxG.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/text/FlxInputText.h"
// Last: it brings the X headers and their macros.
#include "support/DesktopGame.h"

namespace flixel::input {
namespace {

#ifdef ZINDLE_HAVE_XTEST

using keyboard::FlxKey;

class InputEndToEnd : public testsupport::DesktopGame {
 protected:
  InputEndToEnd() : DesktopGame("input end-to-end") {}

  void SetUp() override {
    DesktopGame::SetUp();
    if (IsSkipped()) return;
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    sendMotion(500, 500);
    pumpUntil([] { return false; }, 300);
  }

  // Waits for one platform event of the dispatcher, then runs one step.
  template <class E>
  bool arriveAndStep(Stage::Dispatcher<E>& dispatcher, const std::function<void()>& press) {
    int seen = 0;
    auto id = dispatcher.add([&](E&) { ++seen; });
    press();
    const bool arrived = pumpUntil([&] { return seen > 0; });
    dispatcher.remove(id);
    step();
    return arrived;
  }
  void step() { game_->frame(17); }
  probe::ProbeState* state() const { return static_cast<probe::ProbeState*>(game_->state()); }
};

TEST_F(InputEndToEnd, KeysReachTheKeyboardOneStepAtATime) {
  Stage& stage = Stage::current();
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { sendKey(XK_a, true); })) << "no key event reached the window";
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::A));
  EXPECT_EQ(FlxG::keys->firstJustPressed(), FlxKey::A);
  step();
  EXPECT_FALSE(FlxG::keys->justPressed->check(FlxKey::A));
  EXPECT_TRUE(FlxG::keys->pressed->check(FlxKey::A));
  ASSERT_TRUE(arriveAndStep(stage.keyUp, [&] { sendKey(XK_a, false); }));
  EXPECT_TRUE(FlxG::keys->justReleased->check(FlxKey::A));
  step();
  EXPECT_TRUE(FlxG::keys->released->check(FlxKey::A));

  // A navigation key and a digit arrive with the codes the keyboard knows.
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { sendKey(XK_Left, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::LEFT));
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { sendKey(XK_1, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::ONE));
  // Ctrl+P: P still carries its character, so the correction table does
  // not turn it into F1.
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { sendKey(XK_Control_L, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::CONTROL));
  ASSERT_TRUE(arriveAndStep(stage.keyDown, [&] { sendKey(XK_p, true); }));
  EXPECT_TRUE(FlxG::keys->justPressed->check(FlxKey::P));
  EXPECT_FALSE(FlxG::keys->pressed->check(FlxKey::F1));
  sendKey(XK_Left, false);
  sendKey(XK_1, false);
  sendKey(XK_p, false);
  sendKey(XK_Control_L, false);
  pumpUntil([] { return !FlxG::keys->pressed->get_ANY(); });
}

TEST_F(InputEndToEnd, ThePointerAndButtonsReachTheMouse) {
  Stage& stage = Stage::current();
  ASSERT_EQ(FlxG::scaleMode->scale->x, 1) << "the window should match the game size";
  ASSERT_TRUE(moveTo(621, 523)) << "pointer at " << stage.mouseX() << "," << stage.mouseY();
  step();
  EXPECT_EQ(FlxG::mouse->gameX, 621);
  EXPECT_EQ(FlxG::mouse->gameY, 523);
  EXPECT_EQ(FlxG::mouse->x, 621);
  EXPECT_TRUE(FlxG::mouse->get_justMoved());

  ASSERT_TRUE(arriveAndStep(stage.mouseDown, [&] { sendButton(1, true); })) << "no button event reached the window";
  EXPECT_TRUE(FlxG::mouse->get_justPressed());
  EXPECT_EQ(FlxG::mouse->_leftButton->justPressedTimeInTicks, FlxG::game->ticks);

  // The release leaves one swipe for the rest of its step.
  size_t swipesInStep = 0;
  state()->onUpdate = [&](probe::ProbeState&) { swipesInStep = FlxG::swipes.size(); };
  ASSERT_TRUE(arriveAndStep(stage.mouseUp, [&] { sendButton(1, false); }));
  EXPECT_TRUE(FlxG::mouse->get_justReleased());
  EXPECT_EQ(swipesInStep, 1u);
  EXPECT_TRUE(FlxG::swipes.empty());

  ASSERT_TRUE(arriveAndStep(stage.rightMouseDown, [&] { sendButton(3, true); }));
  EXPECT_TRUE(FlxG::mouse->get_justPressedRight());
  EXPECT_FALSE(FlxG::mouse->get_pressed());
  ASSERT_TRUE(arriveAndStep(stage.rightMouseUp, [&] { sendButton(3, false); }));
  EXPECT_TRUE(FlxG::mouse->get_justReleasedRight());

  int32_t wheelInStep = 0;
  state()->onUpdate = [&](probe::ProbeState&) { wheelInStep = FlxG::mouse->wheel; };
  ASSERT_TRUE(arriveAndStep(stage.mouseWheel, [&] {
    sendButton(4, true);
    sendButton(4, false);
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
  Stage& stage = Stage::current();
  ASSERT_TRUE(moveTo(150, 108));
  ASSERT_TRUE(arriveAndStep(stage.mouseDown, [&] { sendButton(1, true); }));
  ASSERT_TRUE(arriveAndStep(stage.mouseUp, [&] { sendButton(1, false); }));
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
