/*
 * Points the global graphics state at one device, builds a picture and a camera, and lets draw
 * render a frame and return its pixels. The device is held by reference and must outlive the
 * Scene, whose destructor detaches it again.
 */
#pragma once
// A small offscreen scene for camera filter tests: one camera with a
// background, a checked picture drawn into it, and an inverting shader.

#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/image/Image.h"

namespace testsupport {

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using runtime::make;
using runtime::Ref;

// Subtracting from alpha instead of 1 inverts premultiplied colour: 0.2 at alpha 0.5 becomes 0.3,
// never above alpha.
inline const char* kInvert = R"(#pragma header
void main() {
  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
  gl_FragColor = vec4(color.a - color.rgb, color.a);
}
)";

struct Scene {
  explicit Scene(platform::gl::GLDevice& device) : device(device) {
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(48, 32);
    auto bitmap = make<platform::display::BitmapData>(4, 4, true, 0);
    // Opaque and half-transparent pixels alternate, so blending affects the result as well as
    // colour.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) bitmap->setPixel32(x, y, (x + y) % 2 ? 0xFFFF4000u : 0x8000C0FFu);
    graphic = make<FlxGraphic>(FlxGraphic::Key("camera filter picture"), bitmap);
    frame = make<FlxFrame>(graphic);
    frame->set_frame(flixel::math::FlxRect::get(0, 0, 4, 4));
    // A 32 by 24 view at (8, 4) leaves a border of 8 and 4 pixels inside the 48 by 32 target.
    camera = make<FlxCamera>(8, 4, 32, 24, 1);
    camera->bgColor = 0xFF102030;
  }
  ~Scene() {
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    FlxGraphic::setDevice(nullptr);
  }
  platform::image::Image draw() {
    device.setTarget(target.get());
    device.clear(0xFF000000);
    camera->clearDrawStack();
    camera->canvas->clear();
    // The mask drops the alpha byte, since opacity is passed separately as 1.
    camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
    const platform::geom::ColorTransform none;
    // Scaled by 5 and moved by (4, 2), the picture covers x 4 to 24 and y 2 to 22, inside the
    // view.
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

}  // namespace testsupport
