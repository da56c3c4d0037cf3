// The blitting renderer's branches: a buffer per camera, drawn into on the
// CPU.
#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"

namespace flixel {
namespace {

using runtime::make;

// Has to exist before the camera is made, since the buffer asserted below comes with the
// constructor. The destructor puts both flags back even when an ASSERT leaves the test early.
struct BlitMode {
  BlitMode() : blit(FlxG::renderBlit), tile(FlxG::renderTile) {
    FlxG::renderBlit = true;
    FlxG::renderTile = false;
  }
  ~BlitMode() {
    FlxG::renderBlit = blit;
    FlxG::renderTile = tile;
  }
  bool blit, tile;
};

TEST(FlxCameraBlit, ABufferOfTheCameraSizeAndTheBlitMatrixBelowTheInitialZoom) {
  BlitMode mode;
  auto camera = make<FlxCamera>(0, 0, 40, 30, 1);
  ASSERT_TRUE(camera->buffer);
  EXPECT_EQ(camera->buffer->width(), 40);
  EXPECT_TRUE(camera->pixelPerfectRender);
  EXPECT_FALSE(camera->canvas);
  // The initial zoom is 1: 0.5 lies below it and needs the matrix, 2 lies above it and does not.
  camera->set_zoom(0.5);
  EXPECT_TRUE(camera->_useBlitMatrix);
  camera->set_zoom(2);
  EXPECT_FALSE(camera->_useBlitMatrix);
  camera->setSize(20, 10);
  camera->checkResize();
  EXPECT_EQ(camera->buffer->width(), 20);
  EXPECT_EQ(camera->buffer->height(), 10);
}

TEST(FlxCameraBlit, FillReplacesOrBlends) {
  BlitMode mode;
  auto camera = make<FlxCamera>(0, 0, 4, 4, 1);
  camera->fill(0xFF0000FF, false);
  camera->fill(0x80FF0000, true);
  // Red at alpha 128 over opaque blue gives red near 128 and blue near 255 - 128 = 127, still
  // opaque; the tolerance of 2 allows for rounding.
  const uint32_t blended = camera->buffer->getPixel32(1, 1);
  EXPECT_EQ(blended >> 24, 0xFFu);
  EXPECT_NEAR(int((blended >> 16) & 0xFF), 128, 2);
  EXPECT_NEAR(int(blended & 0xFF), 127, 2);
  camera->fill(0x80FF0000, false);
  // Without blending the colour's own alpha replaces the opaque one.
  EXPECT_EQ(camera->buffer->getPixel32(1, 1) >> 24, 0x80u);
}

TEST(FlxCameraBlit, TrianglesOutsideTheViewAreDropped) {
  BlitMode mode;
  auto camera = make<FlxCamera>(0, 0, 20, 20, 1);
  auto graphic = make<graphics::FlxGraphic>(graphics::FlxGraphic::Key("blit"),
                                            make<platform::display::BitmapData>(2, 2, true, 0xFF00FF00u));
  // The triangle spans x from 30 to 40, past the 20 pixel wide view, so the shared vertex list
  // ends up empty.
  camera->drawTriangles(graphic.get(), {30, 0, 40, 0, 30, 10}, {0, 1, 2}, {0, 0, 1, 0, 0, 1});
  EXPECT_TRUE(FlxCamera::drawVertices.empty());
  EXPECT_EQ(camera->buffer->getPixel32(5, 5), 0u);
  camera->drawTriangles(graphic.get(), {0, 0, 20, 0, 0, 20}, {0, 1, 2}, {0, 0, 1, 0, 0, 1});
  // Three vertices of two coordinates each make 6 floats; pixel (3, 3) lies inside the half of the
  // view that the triangle covers.
  EXPECT_EQ(FlxCamera::drawVertices.size(), 6u);
  EXPECT_EQ(camera->buffer->getPixel32(3, 3), 0xFF00FF00u);
}

}  // namespace
}  // namespace flixel
