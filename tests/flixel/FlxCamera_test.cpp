/*
 * Checks a camera's size, view margins, size setters and destruction on cameras built directly,
 * without drawing anything.
 */
#include "flixel/FlxCamera.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"

namespace flixel {
namespace {

using runtime::make;

TEST(FlxCamera, ConstructionFillsTheGameAtTheZoom) {
  const int32_t savedWidth = FlxG::width;
  const int32_t savedHeight = FlxG::height;
  FlxG::width = 1280;
  FlxG::height = 720;
  struct Case {
    double zoom;
    int32_t width, height;
  };
  // A zoom of 0 stands for the default zoom. At 3 the width is no whole number, 1280 / 3 = 426.67,
  // and becomes 427.
  for (const Case& c : {Case{0, 1280, 720}, Case{1, 1280, 720}, Case{2, 640, 360}, Case{3, 427, 240}}) {
    auto camera = make<FlxCamera>(0, 0, 0, 0, c.zoom);
    EXPECT_EQ(camera->width, c.width) << c.zoom;
    EXPECT_EQ(camera->height, c.height) << c.zoom;
    EXPECT_EQ(camera->zoom, c.zoom == 0 ? FlxCamera::defaultZoom : c.zoom);
    EXPECT_DOUBLE_EQ(camera->viewMarginX, 0);  // the initial zoom shows the whole camera
  }
  FlxG::width = savedWidth;
  FlxG::height = savedHeight;
}

TEST(FlxCamera, ViewMarginsFollowTheZoom) {
  auto camera = make<FlxCamera>(0, 0, 1280, 720);
  camera->set_zoom(2);
  EXPECT_DOUBLE_EQ(camera->viewMarginX, 320);
  EXPECT_DOUBLE_EQ(camera->get_viewWidth(), 640);
  camera->set_zoom(0.5);
  // Zoomed out, the view is larger than the camera, so the margin turns negative: (1280 - 2560) /
  // 2 = -640. The left edge is then 10 - 640 = -630.
  EXPECT_DOUBLE_EQ(camera->viewMarginX, -640);
  EXPECT_DOUBLE_EQ(camera->get_viewWidth(), 2560);
  camera->scroll->set(10, 20);
  EXPECT_DOUBLE_EQ(camera->get_viewLeft(), -630);
  EXPECT_DOUBLE_EQ(camera->get_viewBottom(), 20 + 720 + 360);
}

TEST(FlxCamera, SizeSettersIgnoreZeroAndNegative) {
  auto camera = make<FlxCamera>(0, 0, 100, 50);
  // The setters hand back the value they were given even when they refuse it, so the fields must
  // be checked separately.
  EXPECT_EQ(camera->set_width(0), 0);
  EXPECT_EQ(camera->set_height(-3), -3);
  EXPECT_EQ(camera->width, 100);
  EXPECT_EQ(camera->height, 50);
}

TEST(FlxCamera, DestroyReturnsItsScroll) {
  auto camera = make<FlxCamera>(0, 0, 10, 10);
  // The reference held here keeps the camera itself alive, so its fields can still be read
  // afterwards.
  camera->destroy();
  EXPECT_FALSE(camera->scroll);
  EXPECT_FALSE(camera->exists);
}

}  // namespace
}  // namespace flixel
