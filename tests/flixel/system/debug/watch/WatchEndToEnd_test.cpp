// A watch row on a sprite's x in a running game, edited as a user would:
// a real click on the value cell, "42" typed on the real keyboard (XTest)
// and Enter. Needs an X display of at least 1280 x 1024 (xvfb-run -s
// "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/debug/watch/Watch.h"
#include "flixel/system/debug/watch/WatchEntry.h"
#include "flixel/system/debug/watch/WatchEntryData.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
// Last: it brings the X headers and their macros.
#include "support/DesktopGame.h"

namespace flixel::system::debug::watch {
namespace {

#ifdef ZINDLE_HAVE_XTEST

class WatchEndToEnd : public testsupport::DesktopGame {
 protected:
  WatchEndToEnd() : DesktopGame("watch row end-to-end") {}
};

TEST_F(WatchEndToEnd, TypingIntoAFieldRowMovesTheSpriteAndTheGameKeysAreOffMeanwhile) {
  ASSERT_EQ(FlxG::scaleMode->scale->x, 1) << "the window should match the game size";
  FlxAssets::registerDefaultFonts();
  auto sprite = runtime::make<FlxSprite>(0, 0);
  sprite->makeGraphic(10, 10, 0xFFFFFFFF);
  FlxG::get_state()->add(sprite.get());
  auto window = runtime::make<Watch>("Watch", nullptr, 300, 60, true, std::nullopt, true);
  window->reposition(100, 100);
  auto row = runtime::make<WatchEntry>(runtime::Dynamic(), WatchEntryData::field(runtime::Dynamic(sprite), "x"));
  row->y = Window::HEADER_HEIGHT + 2;
  row->updateSize(row->nameText->get_width(), 300);
  row->updateValue();
  window->addChild(row.get());
  FlxG::game->addChild(window.get());
  game_->frame(17);
  ASSERT_EQ(row->valueText->get_text(), "0");

  // Right of the shown value, so the caret lands after it.
  const int cellX = 100 + int(row->valueText->x) + 40, cellY = 100 + int(row->y) + 10;
  ASSERT_TRUE(moveTo(cellX, cellY));
  ASSERT_TRUE(button(true));
  ASSERT_TRUE(button(false));
  ASSERT_TRUE(row->valueText->isEditing) << "the release on the cell starts editing";
  EXPECT_FALSE(FlxG::keys->enabled);

  ASSERT_TRUE(tap(XK_4));
  ASSERT_TRUE(tap(XK_2));
  pumpUntil([&] { return row->valueText->get_text() == "042"; });
  game_->frame(17);
  EXPECT_EQ(row->valueText->get_text(), "042");
  EXPECT_FALSE(FlxG::keys->anyJustReleased({input::keyboard::FlxKey::FOUR, input::keyboard::FlxKey::TWO}))
      << "the game does not hear the typed keys";
  row->updateValue();
  EXPECT_EQ(row->valueText->get_text(), "042") << "a refresh leaves the typing alone";

  ASSERT_TRUE(tap(XK_Return));
  EXPECT_FALSE(row->valueText->isEditing);
  EXPECT_DOUBLE_EQ(sprite->x, 42);
  EXPECT_TRUE(FlxG::keys->enabled);
  row->updateValue();
  EXPECT_EQ(row->valueText->get_text(), "42");

  // The game hears its keys again.
  XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, XK_4), True, 0);
  XSync(dpy_, False);
  pumpUntil([&] {
    game_->frame(17);
    return FlxG::keys->anyPressed({input::keyboard::FlxKey::FOUR});
  });
  EXPECT_TRUE(FlxG::keys->anyPressed({input::keyboard::FlxKey::FOUR}));
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, XK_4), False, 0);
  XSync(dpy_, False);
  pumpUntil([&] { return false; }, 100);
}

#endif  // ZINDLE_HAVE_XTEST

}  // namespace
}  // namespace flixel::system::debug::watch
