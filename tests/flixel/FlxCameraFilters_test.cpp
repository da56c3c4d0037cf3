// A camera's shader filters, offscreen: the picture drawn through an
// inverting shader while the filter is set and enabled, and unchanged once
// it is removed or filters are disabled.
#include <gtest/gtest.h>

#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/display/FlxRuntimeShader.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ShaderFilter.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace flixel {
namespace {

using graphics::FlxGraphic;
using graphics::frames::FlxFrame;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

const char* kInvert = R"(#pragma header
void main() {
  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
  gl_FragColor = vec4(color.a - color.rgb, color.a);
}
)";

struct Scene {
  explicit Scene(platform::gl::GLDevice& device) : device(device) {
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    FlxGraphic::setDevice(&device);
    graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(48, 32);
    auto bitmap = make<platform::display::BitmapData>(4, 4, true, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) bitmap->setPixel32(x, y, (x + y) % 2 ? 0xFFFF4000u : 0x8000C0FFu);
    graphic = make<FlxGraphic>(FlxGraphic::Key("camera filter picture"), bitmap);
    frame = make<FlxFrame>(graphic);
    frame->set_frame(math::FlxRect::get(0, 0, 4, 4));
    camera = make<FlxCamera>(8, 4, 32, 24, 1);
    camera->bgColor = 0xFF102030;
  }
  ~Scene() {
    device.setTarget(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    FlxGraphic::setDevice(nullptr);
  }
  platform::image::Image draw() {
    device.setTarget(target.get());
    device.clear(0xFF000000);
    camera->clearDrawStack();
    camera->canvas->clear();
    camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
    const platform::geom::ColorTransform none;
    camera->drawPixels(frame.get(), nullptr, platform::geom::Matrix(5, 0, 0, 5, 4, 2), &none);
    camera->render();
    camera->presentCanvas();
    camera->clearDrawStack();
    return device.readPixels();
  }
  platform::gl::GLDevice& device;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<FlxGraphic> graphic;
  Ref<FlxFrame> frame;
  Ref<FlxCamera> camera;
};

TEST(FlxCameraFilters, InvertingShaderOnACameraThenRemoved) {
  ZINDLE_REQUIRE_GL(device);
  Scene scene(*device);
  const platform::image::Image plain = scene.draw();
  auto filter = make<platform::display::ShaderFilter>(make<addons::display::FlxRuntimeShader>(std::string(kInvert)));
  scene.camera->filters = runtime::makeArray({Dynamic(filter)});
  const platform::image::Image inverted = scene.draw();
  EXPECT_TRUE(testsupport::matchesGolden(inverted, "camera_filter_invert"));
  EXPECT_EQ(inverted.pixels[0], plain.pixels[0]) << "outside the camera nothing changes";
  const uint32_t inside = plain.pixels[size_t(20 * 48 + 30)], flipped = inverted.pixels[size_t(20 * 48 + 30)];
  EXPECT_NEAR(int((flipped >> 16) & 0xFF), 255 - int((inside >> 16) & 0xFF), 2);

  scene.camera->filtersEnabled = false;
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "disabled";
  scene.camera->filtersEnabled = true;
  scene.camera->filters = runtime::makeArray({Dynamic(std::string("not a filter"))});
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "nothing of use in the list";
  scene.camera->filters = runtime::makeArray({Dynamic(filter), Dynamic(filter)});
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "inverted twice";
  scene.camera->filters = nullptr;
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "removed";
}

}  // namespace
}  // namespace flixel
