/*
 * Builds small trees of solid squares and shapes, paints them into a bitmap and reads single
 * pixels back, so order, scale, alpha, visibility and blending are judged by what ends up visible.
 * Parent links, indices and sizes are checked on the tree itself. The stage test adds the
 * per-frame event and painting over an existing picture.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "runtime/Error.h"

namespace platform::display {
namespace {

// One solid colour makes any pixel inside the square stand for the whole.
runtime::Ref<Bitmap> square(int size, uint32_t colour) {
  return runtime::make<Bitmap>(runtime::make<BitmapData>(size, size, true, colour));
}

TEST(DisplayList, ChildOrderDecidesWhatIsOnTop) {
  auto root = runtime::make<Sprite>();
  auto red = square(4, 0xFFFF0000), blue = square(4, 0xFF0000FF);
  root->addChild(red.get());
  // Inserting at 0 moves red up to index 1. Higher indices are painted later, so red covers blue.
  root->addChildAt(blue.get(), 0);
  EXPECT_EQ(root->getChildIndex(blue.get()), 0);
  EXPECT_EQ(root->getChildIndex(red.get()), 1);
  auto target = runtime::make<BitmapData>(4, 4, true, 0u);
  target->draw(*root);
  EXPECT_EQ(target->getPixel32(1, 1), 0xFFFF0000u);
  root->removeChild(red.get());
  EXPECT_EQ(red->parent(), nullptr);
  EXPECT_EQ(root->getChildIndex(red.get()), -1);
  // Red no longer has a parent, so removing it again is an error. So is an index beyond the end of
  // the list.
  EXPECT_THROW(root->removeChild(red.get()), runtime::Error);
  EXPECT_THROW(root->addChildAt(red.get(), 5), runtime::Error);
  EXPECT_THROW(blue->parent()->addChild(root.get()), runtime::Error);  // a node inside itself
}

TEST(DisplayList, SizeIncludesScaleAndChildrenAndCanBeWritten) {
  auto root = runtime::make<Sprite>();
  auto child = square(10, 0xFFFFFFFF);
  child->x = 5;
  child->scaleX = 2;
  root->addChild(child.get());
  EXPECT_DOUBLE_EQ(root->get_width(), 20);  // the child spans 5..25
  EXPECT_DOUBLE_EQ(root->get_height(), 10);
  // Writing a size changes the scale: 40 over the unscaled 20 gives 2, and likewise 30 over 10 for
  // the child's height.
  root->set_width(40);
  EXPECT_DOUBLE_EQ(root->scaleX, 2);
  child->set_height(30);
  EXPECT_DOUBLE_EQ(child->scaleY, 3);
}

TEST(DisplayList, AlphaVisibilityAndScaleApplyWhenPainting) {
  auto root = runtime::make<Sprite>();
  auto a = square(2, 0xFFFFFFFF);
  a->alpha = 0.5;
  a->scaleX = a->scaleY = 2;
  auto hidden = square(4, 0xFF00FF00);
  // Added last and green, this square would cover the other if it were painted.
  hidden->visible = false;
  root->addChild(a.get());
  root->addChild(hidden.get());
  auto target = runtime::make<BitmapData>(4, 4, false, 0xFF000000u);
  target->draw(*root);
  // Pixel (3, 3) is reached only because of the scale of 2. White at half alpha over black gives
  // about 128, and equal green and blue show that the hidden square left no trace.
  EXPECT_NEAR(int(target->getPixel32(3, 3) & 0xFF), 128, 1);
  EXPECT_EQ(target->getPixel32(3, 3) >> 8 & 0xFF, target->getPixel32(3, 3) & 0xFF);
}

TEST(DisplayList, ScreenAndOverlayBlendModes) {
  struct Case {
    BlendMode mode;
    uint32_t below, above, expected;
  };
  // Screen of 128 on 128 is 255 - 127 * 127 / 255, about 192 = 0xC0. Overlay chooses by the colour
  // below: dark 64 multiplies, 2 * 64 * 128 / 255 = 64, while light 192 screens, 255 - 2 * 63 =
  // 129, within one of 0x80.
  const Case cases[] = {
      {BlendMode::SCREEN, 0xFF808080, 0xFF808080, 0xFFC0C0C0},
      {BlendMode::SCREEN, 0xFF000000, 0xFF336699, 0xFF336699},
      {BlendMode::OVERLAY, 0xFF404040, 0xFF808080, 0xFF404040},
      {BlendMode::OVERLAY, 0xFFC0C0C0, 0xFF000000, 0xFF808080},
  };
  for (const auto& c : cases) {
    auto root = runtime::make<Sprite>();
    auto top = square(1, c.above);
    top->blendMode = c.mode;
    root->addChild(top.get());
    auto target = runtime::make<BitmapData>(1, 1, true, c.below);
    target->draw(*root);
    uint32_t got = target->getPixel32(0, 0);
    // Compared byte by byte, so rounding in one channel can't pass for a large difference in the
    // whole number.
    for (int s = 0; s < 32; s += 8)
      EXPECT_NEAR(int(got >> s & 0xFF), int(c.expected >> s & 0xFF), 1) << std::hex << got;
  }
}

TEST(DisplayList, StageSendsFramesAndPaintsOverTheGame) {
  auto stage = runtime::make<Stage>(8, 8);
  auto overlay = runtime::make<Shape>();
  overlay->graphics().beginFill(0x00FF00);
  overlay->graphics().drawRect(0, 0, 4, 4);
  overlay->graphics().endFill();
  stage->addChild(overlay.get());
  int frames = 0;
  // The listener sits on a child, yet it runs once for each enterFrame call on the stage.
  overlay->addEventListener("enterFrame", [&](const std::string&) { ++frames; });
  stage->enterFrame();
  stage->enterFrame();
  EXPECT_EQ(frames, 2);
  auto frame = runtime::make<BitmapData>(8, 8, false, 0xFF0000FFu);  // the cameras' picture
  // Rendering doesn't clear the picture: (6, 6) lies outside the 4 x 4 overlay and stays blue.
  stage->render(*frame);
  EXPECT_EQ(frame->getPixel32(1, 1), 0xFF00FF00u);
  EXPECT_EQ(frame->getPixel32(6, 6), 0xFF0000FFu);
  EXPECT_EQ(stage->stageWidth, 8);
}

}  // namespace
}  // namespace platform::display
