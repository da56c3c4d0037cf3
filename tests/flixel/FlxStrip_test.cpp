/*
 * Checks that a triangle strip queues one batch on each visible camera, placed by position, scroll
 * and offset alone. StripScene builds a strip and two cameras with different scrolls; the tests
 * then read the batch at the head of each camera's draw stack instead of rendered pixels.
 */
#include "flixel/FlxStrip.h"

#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "platform/display/BitmapData.h"

namespace flixel {
namespace {

using graphics::tile::FlxDrawTrianglesItem;
using runtime::make;
using runtime::Ref;

struct StripScene {
  Ref<FlxCamera> first = make<FlxCamera>(0, 0, 200, 200, 1);
  Ref<FlxCamera> second = make<FlxCamera>(0, 0, 200, 200, 1);
  Ref<FlxStrip> strip = make<FlxStrip>(50, 40);
  StripScene() {
    strip->graphic = make<graphics::FlxGraphic>(graphics::FlxGraphic::Key("strip"),
                                                make<platform::display::BitmapData>(4, 4, true, 0xFFFFFFFFu));
    strip->vertices = {0, 0, 10, 0, 0, 10};
    strip->indices = {0, 1, 2};
    strip->uvtData = {0, 0, 1, 0, 0, 1};
    strip->offset->set(5, 5);
    strip->scale->set(3, 3);  // frame transforms do not apply to strips
    strip->angle = 45;
    first->scroll->set(10, 0);
    second->scroll->set(0, 20);
    CameraList cameras{first, second};
    strip->set_cameras(&cameras);
  }
  ~StripScene() {
    first->clearDrawStack();
    second->clearDrawStack();
  }
  static FlxDrawTrianglesItem* batchOf(FlxCamera& camera) {
    // The cast is unchecked and holds because only strips are drawn here; an empty stack stays a
    // null pointer.
    return static_cast<FlxDrawTrianglesItem*>(camera.drawStackHead());
  }
};

TEST(FlxStrip, DrawsOncePerCameraAtItsScreenPositionMinusOffset) {
  StripScene s;
  s.strip->draw();
  // Screen position is position minus scroll minus offset: the first camera gives (50 - 10 - 5, 40
  // - 5) = (35, 35), the second (50 - 5, 40 - 20 - 5) = (45, 15).
  for (auto [camera, x, y] : {std::tuple{s.first.get(), 50.0 - 10 - 5, 40.0 - 5}, std::tuple{s.second.get(), 45.0, 15.0}}) {
    FlxDrawTrianglesItem* batch = StripScene::batchOf(*camera);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->get_numTriangles(), 1);
    EXPECT_EQ(batch->vertices[0], x);
    EXPECT_EQ(batch->vertices[1], y);
    EXPECT_EQ(batch->vertices[2], x + 10);  // no scale, no rotation
  }
}

TEST(FlxStrip, DrawsNothingWhenInvisibleOrEmpty) {
  StripScene s;
  s.strip->alpha = 0;
  s.strip->draw();
  EXPECT_EQ(s.first->drawStackHead(), nullptr);
  // Each stage first undoes the previous one, so a single condition at a time is what keeps a
  // stack empty.
  s.strip->alpha = 1;
  s.strip->vertices.clear();
  s.strip->draw();
  EXPECT_EQ(s.second->drawStackHead(), nullptr);
  s.strip->vertices = {0, 0, 10, 0, 0, 10};
  s.first->visible = false;
  s.strip->draw();
  EXPECT_EQ(s.first->drawStackHead(), nullptr);
  EXPECT_NE(s.second->drawStackHead(), nullptr);
}

}  // namespace
}  // namespace flixel
