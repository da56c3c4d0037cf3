// The interaction layer built over a running game with two sprites and used
// as a new user would, with real pointer and key events pressed through
// XTest: the pointer tool's button, a click on a sprite, a Shift-drag over
// both and Delete. Needs an X display of at least 1280 x 1024
// (xvfb-run -s "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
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
#include "platform/image/PngCodec.h"
// Last: it brings the X headers and their macros.
#include "support/DesktopGame.h"

namespace flixel::system::debug::interaction {
namespace {

#ifdef ZINDLE_HAVE_XTEST

constexpr uint32_t kBackground = 0xFF2060C0;

class InteractionEndToEnd : public testsupport::DesktopGame {
 protected:
  InteractionEndToEnd() : DesktopGame("interaction layer end-to-end") {}

  void TearDown() override {
    releaseInput();
    if (layer_) layer_->destroy();
    layer_ = nullptr;
    if (updates_) FlxG::signals->postUpdate.remove(updates_);
    FlxG::debugger->visible = false;
    Tooltip::init(nullptr);
    DesktopGame::TearDown();
  }

  // The layer reads the pointer and keys in its update: each event gets a
  // frame of its own.
  void afterInput() override { game_->frame(17); }

  bool selected(const FlxBasic* object) const {
    for (const auto& m : layer_->selectedItems->members)
      if (m.get() == object) return true;
    return false;
  }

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
