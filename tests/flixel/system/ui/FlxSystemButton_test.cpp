/*
 * Drives a small icon button through a real pointer router and checks its clicks, its toggled
 * state and its alpha, then checks the text fields that DebuggerUtil makes. The fixture puts one
 * button on a stage root and sends moves, presses and releases at a remembered pointer position. A
 * click needs a press on the button followed by a release over it, and most tests look at what may
 * happen between the two.
 */
#include <gtest/gtest.h>

#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/DebuggerUtil.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/display/PointerRouter.h"
#include "platform/display/Sprite.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using flixel::system::ui::FlxSystemButton;
using platform::display::PointerRouter;
using platform::display::Sprite;
using runtime::Dynamic;

// A button at the stage's corner; the pointer is over it at (5, 5) and
// away from it at (50, 50).
struct Fixture {
  // The click handler captures `this`, so a Fixture has to stay where it was built and must not be
  // copied or moved.
  Fixture(bool toggleMode) {
    stage->setStageRoot(true);
    button = runtime::make<FlxSystemButton>(flixel::system::debug::Icon::close,
                                            runtime::makeFunction([this](runtime::Args) {
                                              ++clicks;
                                              return Dynamic();
                                            }),
                                            toggleMode);
    stage->addChild(button.get());
    // The pointer starts off the button, so the first over() counts as entering it.
    router.mouseMove(50, 50);
  }
  // The assignment passes its value on and also remembers it, so a later press or release lands
  // where the pointer was last moved.
  void over() { router.mouseMove(at = 5, 5); }
  void away() { router.mouseMove(at = 50, 50); }
  void press() { router.mouseDown(at, at); }
  void release() { router.mouseUp(at, at); }

  double at = 50;  // where the pointer is, on the diagonal

  runtime::Ref<Sprite> stage = runtime::make<Sprite>();
  // Built from `stage`, so it has to be declared after it: members are initialised in the order of
  // declaration.
  PointerRouter router{stage.get()};
  runtime::Ref<FlxSystemButton> button;
  int clicks = 0;
};

TEST(FlxSystemButton, AlphaFollowsHoverAndTheToggledState) {
  Fixture f(true);
  EXPECT_DOUBLE_EQ(f.button->alpha, 1.0);
  f.over();
  EXPECT_NEAR(f.button->alpha, 0.8, 1e-9);
  f.press();
  f.release();
  EXPECT_TRUE(f.button->toggled);
  EXPECT_EQ(f.clicks, 1);
  // Hover takes off 0.2 and the toggled state 0.5, so 1.0 - 0.2 - 0.5 = 0.3. Leaving gives the 0.2
  // back, which makes 0.5.
  EXPECT_NEAR(f.button->alpha, 0.3, 1e-9);
  f.away();
  EXPECT_NEAR(f.button->alpha, 0.5, 1e-9);

  // Toggled off while hovered: 1.0, and leaving cannot brighten it further.
  f.over();
  f.press();
  f.release();
  EXPECT_FALSE(f.button->toggled);
  EXPECT_DOUBLE_EQ(f.button->alpha, 1.0);
  f.away();
  EXPECT_DOUBLE_EQ(f.button->alpha, 1.0);
  f.over();
  EXPECT_NEAR(f.button->alpha, 0.8, 1e-9);
}

TEST(FlxSystemButton, OutsideToggleModeAClickFlipsToggledButOnlyHoverDims) {
  Fixture f(false);
  f.over();
  f.press();
  f.release();
  // The flag flips in either mode, but here it has no effect on the alpha, which stays at the
  // hover value of 0.8 instead of 0.3.
  EXPECT_TRUE(f.button->toggled);
  EXPECT_NEAR(f.button->alpha, 0.8, 1e-9);
}

TEST(FlxSystemButton, APressStaysArmedUntilAReleaseOverTheButton) {
  Fixture f(true);
  f.over();
  f.press();
  // Leaving the button does not cancel the press, and neither does a release elsewhere. The next
  // release over the button completes the click and uses the press up.
  f.away();
  f.release();  // elsewhere
  EXPECT_EQ(f.clicks, 0);
  f.over();
  f.release();
  EXPECT_EQ(f.clicks, 1);
  f.release();  // no new press: no click
  EXPECT_EQ(f.clicks, 1);
}

TEST(FlxSystemButton, ADisabledButtonKeepsItsPressForWhenItIsEnabled) {
  Fixture f(true);
  // While disabled, the button neither dims on hover nor clicks, yet it still records the press.
  // The release after enabling therefore clicks without a new press.
  f.button->enabled = false;
  f.over();
  EXPECT_DOUBLE_EQ(f.button->alpha, 1.0);
  f.press();
  f.release();
  EXPECT_EQ(f.clicks, 0);
  f.button->enabled = true;
  f.release();
  EXPECT_EQ(f.clicks, 1);
}

TEST(FlxSystemButton, ADestroyedButtonReactsToNothing) {
  Fixture f(true);
  // The button is still a child of the stage, so the router can still reach it; it must have
  // stopped listening.
  f.button->destroy();
  f.over();
  f.press();
  f.release();
  EXPECT_EQ(f.clicks, 0);
  EXPECT_DOUBLE_EQ(f.button->alpha, 1.0);
  EXPECT_EQ(f.button->numChildren(), 1);  // the picture stays
}

TEST(FlxSystemButton, MadeByNameAnIconThatIsNoBitmapCountsAsNone) {
  // Arguments made by name arrive untyped. A string where the icon belongs is treated as no icon,
  // so no child is added, and the third argument still reaches toggleMode.
  std::vector<Dynamic> args{Dynamic(std::string("not a bitmap")), Dynamic(), Dynamic(true)};
  Dynamic made = runtime::Type::createInstance(runtime::Registry::findClass("flixel.system.ui.FlxSystemButton"), args);
  auto* button = made.as<FlxSystemButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->numChildren(), 0);
  EXPECT_TRUE(button->toggleMode);
}

TEST(DebuggerUtil, TextFieldsTakeTheDebuggerFontAndTheColoursAlphaByte) {
  struct Case {
    uint32_t color;
    uint32_t rgb;
    double alpha;
  };
  // The top byte becomes the field's alpha and the lower three the text colour: 0x80336699 splits
  // into 0x80 = 128, or 128 / 255, and 0x336699.
  for (const Case& c : {Case{0xFFFFFFFF, 0xFFFFFF, 1.0}, Case{0x80336699, 0x336699, 128.0 / 255.0}}) {
    auto field = flixel::system::debug::DebuggerUtil::createTextField(0, 0, c.color);
    EXPECT_EQ(field->x, 0);
    EXPECT_EQ(field->y, 0);
    EXPECT_EQ(field->defaultTextFormat.font, flixel::system::FlxAssets::FONT_DEBUGGER);
    EXPECT_EQ(field->defaultTextFormat.size, 12);
    EXPECT_EQ(field->defaultTextFormat.color, c.rgb);
    EXPECT_DOUBLE_EQ(field->alpha, c.alpha);
    EXPECT_FALSE(field->selectable);
    EXPECT_TRUE(field->embedFonts);
    EXPECT_EQ(field->get_autoSize(), platform::text::TextFieldAutoSize::LEFT);
  }
}

}  // namespace
