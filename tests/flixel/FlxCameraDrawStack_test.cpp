/*
 * Follows draws from a camera's queue to its canvas. Each draw either joins the last batch of the
 * stack or starts a new one, and the tests pin down which changes of state split a batch.
 * Rendering turns the batches into canvas commands in queue order, with the background before them
 * and flash and fade after. Freed batches are shared between cameras, as are the draw call counter
 * and the default camera list, so tests clear their stacks and reset or restore what they use. The
 * last test runs the whole frame cycle of lock, draw, render and unlock through the camera front
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"

namespace flixel {
namespace {

using graphics::FlxGraphic;
using graphics::frames::FlxFrame;
using graphics::tile::FlxDrawBaseItem;
using graphics::tile::FlxDrawItemType;
using graphics::tile::FlxDrawQuadsItem;
using graphics::tile::TileCanvas;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using runtime::make;
using runtime::Ref;

// The key matters beyond telling graphics apart: it is the name quoted in the error when a
// destroyed graphic is queued.
Ref<FlxGraphic> graphicNamed(const std::string& key) {
  return make<FlxGraphic>(FlxGraphic::Key(key), make<platform::display::BitmapData>(8, 8, true, 0xFFFFFFFFu));
}

// A frame of the whole graphic that stays valid when the graphic is destroyed.
Ref<FlxFrame> frameOf(FlxGraphic* graphic) {
  auto frame = make<FlxFrame>(Ref<FlxGraphic>(graphic));
  // The rectangle is the graphic's full size, 8 by 8 for those made above.
  frame->set_frame(math::FlxRect::get(0, 0, graphic->width, graphic->height));
  return frame;
}

// Follows the next links from the head, so the result is in the order of drawing. The pointers are
// borrowed: clearing the stack frees the batches for reuse, so take a new list after it.
std::vector<FlxDrawBaseItem*> stackOf(const FlxCamera& camera) {
  std::vector<FlxDrawBaseItem*> items;
  for (FlxDrawBaseItem* item = camera.drawStackHead(); item; item = item->next) items.push_back(item);
  return items;
}

// One queued draw of a case. The frame is a bare pointer, so the test has to hold the reference
// for as long as the table is used.
struct Draw {
  FlxFrame* frame;
  ColorTransform transform;
  FlxCamera::BlendMode blend;
  bool smoothing;
};

TEST(FlxCameraDrawStack, ConsecutiveDrawsOfOneStateShareABatch) {
  auto a = graphicNamed("a"), b = graphicNamed("b");
  auto fa = frameOf(a.get()), fb = frameOf(b.get());
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  // The first four arguments multiply red, green, blue and alpha, the rest are offsets: halfAlpha
  // changes alpha alone, red and green scale one colour channel each, and offset adds 10 to blue.
  const ColorTransform plain, halfAlpha(1, 1, 1, 0.5), red(0.5, 1, 1, 1), green(1, 0.5, 1, 1), offset(1, 1, 1, 1, 0, 0, 10);
  struct Case {
    const char* name;
    std::vector<Draw> draws;
    size_t batches;
  };
  const auto add = platform::display::BlendMode::ADD;
  // A draw is compared with the last batch and not with earlier ones, so a, b, a makes 3 batches
  // and not 2. What counts for tints is whether a batch has any, not which: red then green shares
  // a batch, none then red splits. Alpha alone does not count as a tint, while offsets do split.
  const std::vector<Case> cases = {
      {"same graphic twice", {{fa.get(), plain, {}, false}, {fa.get(), plain, {}, false}}, 1},
      {"another graphic between", {{fa.get(), plain, {}, false}, {fb.get(), plain, {}, false}, {fa.get(), plain, {}, false}}, 3},
      {"alpha alone", {{fa.get(), plain, {}, false}, {fa.get(), halfAlpha, {}, false}}, 1},
      {"one tint for another", {{fa.get(), red, {}, false}, {fa.get(), green, {}, false}}, 1},
      {"tint after none", {{fa.get(), plain, {}, false}, {fa.get(), red, {}, false}}, 2},
      {"offsets", {{fa.get(), plain, {}, false}, {fa.get(), offset, {}, false}}, 2},
      {"blend", {{fa.get(), plain, {}, false}, {fa.get(), plain, add, false}}, 2},
      {"smoothing", {{fa.get(), plain, {}, false}, {fa.get(), plain, {}, true}}, 2},
  };
  for (const Case& c : cases) {
    // Without this, the first draw of a case could join the last batch of the case before and the
    // count would be off.
    camera->clearDrawStack();
    for (const Draw& d : c.draws) camera->drawPixels(d.frame, nullptr, Matrix(), &d.transform, d.blend, d.smoothing);
    EXPECT_EQ(stackOf(*camera).size(), c.batches) << c.name;
  }
  // A shader of its own splits too.
  camera->clearDrawStack();
  auto shader = make<graphics::tile::FlxGraphicsShader>();
  camera->drawPixels(fa.get(), nullptr, Matrix(), nullptr);
  // Same frame and state as the draw before, so the shader is the one thing that can split them.
  camera->drawPixels(fa.get(), nullptr, Matrix(), nullptr, {}, false, shader.get());
  EXPECT_EQ(stackOf(*camera).size(), 2u);
}

TEST(FlxCameraDrawStack, TrianglesSplitQuadBatchesAndKeepTheOrder) {
  auto a = graphicNamed("a");
  auto fa = frameOf(a.get());
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  camera->drawPixels(fa.get(), nullptr, Matrix(), nullptr);
  // Uses the same graphic as the quads around it, so the kind of item alone splits the batches.
  // The last quad must not join the first batch, or it would be drawn beneath the triangle.
  camera->drawTriangles(a.get(), {0, 0, 10, 0, 0, 10}, {0, 1, 2}, {0, 0, 1, 0, 0, 1});
  camera->drawPixels(fa.get(), nullptr, Matrix(), nullptr);
  const auto items = stackOf(*camera);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->type, FlxDrawItemType::TILES);
  EXPECT_EQ(items[1]->type, FlxDrawItemType::TRIANGLES);
  EXPECT_EQ(items[2]->type, FlxDrawItemType::TILES);
  // Three indices make one triangle.
  EXPECT_EQ(items[1]->get_numTriangles(), 1);
}

TEST(FlxCameraDrawStack, FreedBatchesServeTheNextCamera) {
  auto a = graphicNamed("a");
  auto fa = frameOf(a.get());
  auto first = make<FlxCamera>(0, 0, 100, 100, 1), second = make<FlxCamera>(0, 0, 100, 100, 1);
  first->clearDrawStack();
  second->drawPixels(fa.get(), nullptr, Matrix(), nullptr);
  FlxDrawBaseItem* used = stackOf(*second).front();
  // Frees the batch, which the other camera is then expected to pick up: the pool belongs to no
  // single camera.
  second->clearDrawStack();
  first->drawPixels(fa.get(), nullptr, Matrix(), nullptr);
  EXPECT_EQ(stackOf(*first).front(), used);
  // A count of 1 and not 2 shows that the reused batch was emptied of the second camera's quad.
  EXPECT_EQ(static_cast<FlxDrawQuadsItem*>(used)->quadCount(), 1u);
  first->clearDrawStack();
}

TEST(FlxCameraDrawStack, DestroyedGraphicsCannotBeQueued) {
  auto a = graphicNamed("gone");
  auto fa = frameOf(a.get());
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  // Has to come before destroy, so that a batch for this graphic already exists and the next draw
  // can join it.
  camera->drawPixels(fa.get(), nullptr, Matrix(), nullptr);
  a->destroy();
  // Joining the batch that already exists does not check the graphic...
  EXPECT_NO_THROW(camera->drawPixels(fa.get(), nullptr, Matrix(), nullptr));
  // ...but rendering it does.
  try {
    camera->render();
    ADD_FAILURE() << "render did not throw";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Attempted to render an invalid FlxDrawItem, did you destroy a cached sprite?");
  }
  // With the old batch gone the next draw has to start a new one, and that is where the graphic is
  // checked.
  camera->clearDrawStack();
  try {
    camera->drawPixels(fa.get(), nullptr, Matrix(), nullptr);
    ADD_FAILURE() << "queueing did not throw";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Cannot queue gone. This sprite was destroyed.");
  }
  // The failed draw leaves no empty batch behind on the stack.
  EXPECT_EQ(camera->drawStackHead(), nullptr);
}

TEST(FlxCameraDrawStack, RenderCountsNonEmptyBatches) {
  auto a = graphicNamed("a"), b = graphicNamed("b");
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  // The counter is static and adds up over renders, so it starts from zero here.
  FlxDrawBaseItem::drawCalls = 0;
  camera->drawPixels(frameOf(a.get()).get(), nullptr, Matrix(), nullptr);
  camera->drawPixels(frameOf(b.get()).get(), nullptr, Matrix(), nullptr);
  camera->startTrianglesBatch(a.get());  // stays empty
  camera->render();
  // Two graphics give two batches; the triangle batch without vertices is not counted.
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 2);
  camera->clearDrawStack();
}

TEST(FlxCameraDrawStack, CopyPixelsPlacesTheFrameAtItsOffset) {
  auto a = graphicNamed("a");
  auto fa = frameOf(a.get());
  fa->offset->set(3, 4);
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  camera->copyPixels(fa.get(), nullptr, nullptr, platform::geom::Point(10, 20));
  auto* batch = static_cast<FlxDrawQuadsItem*>(camera->drawStackHead());
  ASSERT_NE(batch, nullptr);
  // An identity matrix followed by the position: 10 + 3 = 13 and 20 + 4 = 24.
  EXPECT_EQ(batch->transforms, (std::vector<float>{1, 0, 0, 1, 13, 24}));
  fa->offset->set(0, 0);
  camera->clearDrawStack();
}

TEST(FlxCameraDrawStack, TheCanvasGetsBackgroundBatchesFlashAndFadeInOrder) {
  auto a = graphicNamed("a");
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  camera->bgColor = 0x80102030;
  camera->canvas->clear();
  camera->clearDrawStack();
  // The colour is split into rgb and alpha: 0x80102030 gives 0x102030 and 0x80 / 255, or 128 /
  // 255.
  camera->fill(camera->bgColor & 0xFFFFFF, camera->useBgAlphaBlending, double(camera->bgColor >> 24) / 255);
  camera->drawPixels(frameOf(a.get()).get(), nullptr, Matrix(), nullptr);
  camera->flash(0xFFFFFFFF, 1);
  camera->fade(0x80000000, 1, true);
  // Batches reach the canvas in render and the effects in drawFX, so this order of calls puts
  // flash and fade on top.
  camera->render();
  camera->drawFX();
  const auto& commands = camera->canvas->commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].kind, TileCanvas::Command::Kind::Fill);
  EXPECT_EQ(commands[0].rgb, 0x102030u);
  EXPECT_NEAR(commands[0].alpha, 128.0 / 255, 1e-12);
  // The fill reaches one pixel past the view on either side: from -1, 100 + 2 = 102 wide.
  EXPECT_EQ(commands[0].x, -1);
  EXPECT_EQ(commands[0].width, 102);
  EXPECT_EQ(commands[1].kind, TileCanvas::Command::Kind::Quads);
  EXPECT_EQ(commands[2].rgb, 0xFFFFFFu);
  EXPECT_EQ(commands[2].alpha, 1);
  EXPECT_EQ(commands[3].rgb, 0u);
  // A fade in starts at 0.999999 and not 1, and that is multiplied by the colour's own alpha of
  // 128 / 255.
  EXPECT_NEAR(commands[3].alpha, 128.0 / 255 * 0.999999, 1e-9);
  camera->clearDrawStack();
  camera->canvas->clear();
}

TEST(FlxCameraFrameCycle, LockRenderUnlockFillTheCanvasInOrder) {
  // Saved before the front end is made and put back at the end, so that later tests do not see
  // this front end's cameras as the defaults.
  CameraList* savedDefaults = FlxCamera::_defaultCameras;
  auto frontEnd = make<system::frontEnds::CameraFrontEnd>();
  auto shown = make<FlxCamera>(0, 0, 50, 50, 1), hidden = make<FlxCamera>(0, 0, 50, 50, 1);
  frontEnd->add(shown.get());
  frontEnd->add(hidden.get());
  hidden->visible = false;
  shown->bgColor = 0x40FF0000;
  auto a = graphicNamed("a");
  shown->drawPixels(frameOf(a.get()).get(), nullptr, Matrix(), nullptr);  // last frame's leftovers
  frontEnd->lock();
  // This check is what shows that lock dropped the leftovers. Had they stayed, the next draw of
  // the same graphic could have joined their batch and the count of four commands below would
  // still hold.
  EXPECT_EQ(shown->drawStackHead(), nullptr);
  shown->drawPixels(frameOf(a.get()).get(), nullptr, Matrix(), nullptr);
  // Fade is started before flash, the reverse of how they are drawn, so the order of the commands
  // cannot come from the order of these calls.
  shown->fade(0xFF000000, 1, true);
  shown->flash(0xFFFFFFFF, 1);
  frontEnd->render();
  frontEnd->unlock();
  const auto& commands = shown->canvas->commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].rgb, 0xFF0000u);
  EXPECT_NEAR(commands[0].alpha, 0x40 / 255.0, 1e-12);
  EXPECT_EQ(commands[1].kind, TileCanvas::Command::Kind::Quads);
  EXPECT_EQ(commands[2].rgb, 0xFFFFFFu);  // flash first, the fade over it
  EXPECT_EQ(commands[3].rgb, 0u);
  EXPECT_TRUE(hidden->canvas->commands().empty());
  shown->clearDrawStack();
  frontEnd->list.clear();
  frontEnd->defaults.clear();
  FlxCamera::_defaultCameras = savedDefaults;
}

}  // namespace
}  // namespace flixel
