// The game's shader bases on the GPU, offscreen: a broken fragment source is
// reported once and the sprite draws as it would with no shader at all.
#include "tempra/backend/TempraShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "platform/gl/ShaderSource.h"
#include "platform/system/Log.h"
#include "runtime/Error.h"
#include "support/GlTestContext.h"
#include "tempra/backend/TempraRuntimeShader.h"

namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using runtime::make;
using runtime::Ref;
using tempra::backend::TempraRuntimeShader;
using tempra::backend::TempraShader;

// Lends the device to the static slots of FlxGraphic and TileCanvas and makes a cleared target
// current while the object lives. The destructor unbinds the target first; the member that owns it
// is released only after that body has run.
struct Canvas {
  Canvas(platform::gl::GLDevice& device, int w, int h) : device(device) {
    // The scale mode is shared through FlxG, so it is set to 1 to keep one camera pixel on one
    // target pixel.
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(w, h);
    device.setTarget(target.get());
    device.clear(0);
  }
  ~Canvas() {
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    FlxGraphic::setDevice(nullptr);
  }
  platform::gl::GLDevice& device;
  std::shared_ptr<platform::gl::RenderTarget> target;
};

// Log lines that name the box's caption.
struct Boxes {
  Boxes() {
    // The sink holds a pointer to this object, so the destructor has to replace it before the
    // lines go away.
    platform::system::Log::setSink([this](platform::system::Log::Level, const std::string& text) {
      lines.push_back(text);
    });
  }
  ~Boxes() { platform::system::Log::setSink({}); }
  int count(const std::string& word) const {
    int n = 0;
    // Adds one for each line that holds the word, however often the word occurs in it.
    for (const std::string& line : lines) n += line.find(word) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

Ref<platform::display::BitmapData> checker() {
  // Red grows by 80 with x and green by 80 with y, so the 16 pixels all differ; (3, 1) is
  // 0xFFF050C0. A shifted or flipped draw therefore cannot compare equal.
  auto bitmap = make<platform::display::BitmapData>(4, 4, true, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      bitmap->setPixel32(x, y, 0xFF000000u | uint32_t(x * 80) << 16 | uint32_t(y * 80) << 8 | 0xC0);
  return bitmap;
}

// The checker drawn 4 times its size over a 16 x 16 target, `frames` times.
std::vector<uint32_t> draw(platform::gl::GLDevice& device, flixel::graphics::tile::FlxGraphicsShader* shader,
                           int frames = 1) {
  // Declared first so that it is destroyed last: the graphic, frame and camera below go while the
  // device is still set.
  Canvas canvas(device, 16, 16);
  auto graphic = make<FlxGraphic>(FlxGraphic::Key("tempra shader checker"), checker());
  auto frame = make<FlxFrame>(graphic);
  frame->set_frame(flixel::math::FlxRect::get(0, 0, 4, 4));
  auto camera = make<FlxCamera>(0, 0, 16, 16, 1);
  const platform::geom::ColorTransform none;
  for (int i = 0; i < frames; ++i) {
    // Clearing at each turn leaves only the last frame to read, which lets 100 frames be compared
    // with one.
    device.clear(0);
    camera->drawPixels(frame.get(), nullptr, platform::geom::Matrix(4, 0, 0, 4, 0, 0), &none, {}, false, shader);
    camera->render();
    camera->presentCanvas();
    // Empties the queue, or the next turn would draw this frame's quad again.
    camera->clearDrawStack();
  }
  return device.readPixels().pixels;
}

// The undeclared name makes the compile fail and also appears in the error text, which is how the
// tests find the report.
const char* kBrokenFragment = "#pragma header\nvoid main() { gl_FragColor = nope; }\n";

TEST(TempraShaderTest, NamesAndTemplate) {
  EXPECT_EQ(make<TempraShader>()->toString(), "TempraShader");
  // The comparison is exact, so the mixed tabs, spaces and CR LF line ends are part of what is
  // expected.
  const std::string body =
      "\r\n\t\tvoid main() \r\n        {\r\n\t\t\tgl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);\r\n"
      "\t\t}\r\n\r\n    ";
  EXPECT_EQ(TempraShader::_templateFrag, platform::gl::ShaderSource::fragmentHeader() + body);
}

TEST(TempraShaderTest, ABrokenFragmentIsReportedOnceAndDrawsAsNoShader) {
  ZINDLE_REQUIRE_GL(device);
  // Drawn before the sink is installed, so only the broken shader's messages are collected.
  const std::vector<uint32_t> plain = draw(*device, nullptr);
  Boxes boxes;
  auto broken = make<TempraRuntimeShader>(std::string(kBrokenFragment));
  // Many frames build the program once: one failure, one retry, one box.
  EXPECT_EQ(draw(*device, broken.get(), 100), plain);
  EXPECT_EQ(boxes.count("nope"), 1) << ::testing::PrintToString(boxes.lines);
  // The retry without the broken fragment succeeded, so the shader does not count as failed.
  EXPECT_FALSE(broken->programFailed());
}

TEST(TempraShaderTest, AValidSourceShowsNoBox) {
  ZINDLE_REQUIRE_GL(device);
  Boxes boxes;
  // With the sink already in place, a message from the draw without a shader would fail the test
  // too.
  const std::vector<uint32_t> plain = draw(*device, nullptr);
  EXPECT_EQ(draw(*device, make<TempraShader>().get()), plain);
  auto runtimeShader = make<TempraRuntimeShader>(std::string(
      "#pragma header\nvoid main() { gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv); }\n"));
  EXPECT_EQ(draw(*device, runtimeShader.get()), plain);
  EXPECT_TRUE(boxes.lines.empty()) << ::testing::PrintToString(boxes.lines);
}

TEST(TempraShaderTest, ABrokenVertexFailsTheRetryToo) {
  ZINDLE_REQUIRE_GL(device);
  Boxes boxes;
  // No fragment is given and the vertex source is the broken one, so a retry that gives up only
  // the fragment meets the same error again.
  auto broken = make<TempraRuntimeShader>(std::optional<std::string>(), std::string("void main() { gl_Position = nope; }\n"));
  // No draw happens here to supply the context, so it is set by hand before the program is
  // requested.
  broken->_context = device;
  EXPECT_THROW(broken->program(*device), runtime::Error);
  EXPECT_TRUE(broken->programFailed());
  // Two builds fail, yet just one line may name the error.
  EXPECT_EQ(boxes.count("nope"), 1);
}

}  // namespace
