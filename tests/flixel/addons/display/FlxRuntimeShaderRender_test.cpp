// The runtime shader on the GPU, offscreen: a mod-style shader on a sprite,
// programs shared between instances without sharing their values, arrays
// sized by the linked program, and compiler errors.
#include <gtest/gtest.h>

#include <cmath>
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
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "runtime/Error.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace flixel::addons::display {
namespace {

using graphics::FlxGraphic;
using graphics::frames::FlxFrame;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Directs the engine's drawing to an offscreen target for one scope. Nothing can be drawn or read
// back through it once it is gone, and the device must outlive it, as only a reference is kept.
struct Canvas {
  Canvas(platform::gl::GLDevice& device, int w, int h) : device(device) {
    // With a scale of 1, a camera pixel is one pixel of the target, which the sizes and read
    // positions in the tests depend on.
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    FlxGraphic::setDevice(&device);
    graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(w, h);
    device.setTarget(target.get());
    device.clear(0);
  }
  ~Canvas() {
    // Runs before the members are released, so the device stops using the target while it still
    // exists.
    device.setTarget(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    FlxGraphic::setDevice(nullptr);
  }
  platform::gl::GLDevice& device;
  std::shared_ptr<platform::gl::RenderTarget> target;
};

// A frame of a small picture, drawn `scale` times its size at (x, y).
struct Picture {
  // The graphic is declared before the frame and is therefore built first, which the frame needs.
  Picture(Ref<platform::display::BitmapData> bitmap, const char* key)
      : graphic(make<FlxGraphic>(FlxGraphic::Key(key), bitmap)), frame(make<FlxFrame>(graphic)) {
    // The frame is given the whole graphic as its area.
    frame->set_frame(math::FlxRect::get(0, 0, graphic->width, graphic->height));
  }
  void draw(FlxCamera& camera, graphics::tile::FlxGraphicsShader* shader, double scale, double x = 0, double y = 0) {
    // A colour transform left at its defaults, so the result depends on the picture and the shader
    // alone.
    const ColorTransform none;
    camera.drawPixels(frame.get(), nullptr, Matrix(scale, 0, 0, scale, x, y), &none, {}, false, shader);
  }
  Ref<FlxGraphic> graphic;
  Ref<FlxFrame> frame;
};

Ref<platform::display::BitmapData> checker() {
  auto bitmap = make<platform::display::BitmapData>(4, 4, true, 0);
  // Red grows with x, green with y: the pixel at (2, 1) is 0xFFA050C0. All sixteen differ, so a
  // flipped or shifted picture cannot pass for the right one, and 3 * 80 = 240 still fits in a
  // byte.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) bitmap->setPixel32(x, y, 0xFF000000u | uint32_t(x * 80) << 16 | uint32_t(y * 80) << 8 | 0xC0);
  return bitmap;
}

// Draws the picture at four times its size through a camera of its own and returns one pixel from
// the middle of the target. A picture of 1 by 1 fills the 4 by 4 view, so its new colour replaces
// that of an earlier call. A Canvas must be alive.
uint32_t drawOnce(platform::gl::GLDevice& device, Picture& picture, graphics::tile::FlxGraphicsShader* shader) {
  auto camera = make<FlxCamera>(0, 0, 4, 4, 1);
  picture.draw(*camera, shader, 4);
  camera->render();
  camera->presentCanvas();
  camera->clearDrawStack();
  return device.readPixels(2, 2, 1, 1).pixels[0];
}

const char* kModShader = R"(#pragma header
uniform float iTime;
void main() {
  vec2 uv = openfl_TextureCoordv;
  vec4 color = flixel_texture2D(bitmap, uv);
  float wave = 0.5 + 0.5 * sin(iTime + uv.x * 6.2831853);
  gl_FragColor = vec4(color.r * wave, color.g, color.b * uv.y, color.a);
}
)";

TEST(FlxRuntimeShaderRender, ModStyleShaderOnASpriteMatchesItsPicture) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 32, 32);
  Picture picture(checker(), "runtime shader checker");
  auto shader = make<FlxRuntimeShader>(std::string(kModShader));
  // A fixed time makes the wave, and so the picture, the same on each run.
  shader->setFloat("iTime", 1.5);
  auto camera = make<FlxCamera>(0, 0, 32, 32, 1);
  picture.draw(*camera, shader.get(), 8);
  camera->render();
  camera->presentCanvas();
  camera->clearDrawStack();
  EXPECT_TRUE(testsupport::matchesGolden(device->readPixels(), "runtime_shader_mod_style"));
}

TEST(FlxRuntimeShaderRender, InstancesShareOneProgramButNotTheirValues) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 4, 4);
  Picture white(make<platform::display::BitmapData>(1, 1, true, 0xFFFFFFFF), "runtime shader white");
  const std::string source = R"(#pragma header
// shared values
uniform float amount = 0.5;
void main() { gl_FragColor = vec4(vec3(amount), 1.0) * flixel_texture2D(bitmap, openfl_TextureCoordv).a; }
)";
  auto first = make<FlxRuntimeShader>(source);
  auto second = make<FlxRuntimeShader>(source);
  // Taken after both instances were made but before either is drawn, so the difference at the end
  // covers the building that drawing causes.
  const int built = device->programsBuilt();
  first->setFloat("amount", 1.0);
  EXPECT_NEAR(int(drawOnce(*device, white, first.get()) & 0xFF), 255, 2);
  EXPECT_NEAR(int(drawOnce(*device, white, second.get()) & 0xFF), 128, 2)
      << "an unwritten uniform shows its declaration's value, not the other instance's";
  // An empty array has too few values for the uniform, so the declared 0.5 must hold, which is
  // again about 128.
  second->setFloatArray("amount", runtime::makeArray());
  EXPECT_NEAR(int(drawOnce(*device, white, second.get()) & 0xFF), 128, 2) << "a value shorter than the uniform";
  EXPECT_EQ(device->programsBuilt() - built, 1);
  EXPECT_EQ(first->glProgram(), second->glProgram());
}

TEST(FlxRuntimeShaderRender, ArrayUniformsTakeEveryElementGiven) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 4, 4);
  Picture white(make<platform::display::BitmapData>(1, 1, true, 0xFFFFFFFF), "runtime shader white");
  auto shader = make<FlxRuntimeShader>(std::string(R"(#pragma header
uniform float outlineColor[3];
void main() { gl_FragColor = vec4(outlineColor[0], outlineColor[1], outlineColor[2], 1.0); }
)"));
  // The three values land in red, green and blue: 1.0, 0.5 and 0.25 become about 255, 128 and 64.
  shader->setFloatArray("outlineColor", runtime::makeArray({Dynamic(1.0), Dynamic(0.5), Dynamic(0.25)}));
  uint32_t pixel = drawOnce(*device, white, shader.get());
  EXPECT_NEAR(int((pixel >> 16) & 0xFF), 255, 2);
  EXPECT_NEAR(int((pixel >> 8) & 0xFF), 128, 2);
  EXPECT_NEAR(int(pixel & 0xFF), 64, 2);
  // An array that is too short is dropped as a whole: neither its two values nor the three from
  // the draw before may show.
  shader->setFloatArray("outlineColor", runtime::makeArray({Dynamic(1.0), Dynamic(1.0)}));
  pixel = drawOnce(*device, white, shader.get());
  EXPECT_EQ(pixel & 0xFFFFFF, 0u) << "two of three elements: the declaration's zeros";
}

TEST(FlxRuntimeShaderRender, SamplerInputsBindBesideTheBitmap) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 4, 4);
  Picture white(make<platform::display::BitmapData>(1, 1, true, 0xFFFFFFFF), "runtime shader white");
  auto shader = make<FlxRuntimeShader>(std::string(R"(#pragma header
uniform sampler2D mask;
void main() { gl_FragColor = texture2D(mask, openfl_TextureCoordv) * flixel_texture2D(bitmap, openfl_TextureCoordv); }
)"));
  // Green times white is green. Had both samplers read the same texture, the result would be white
  // or, with the mask twice, could not be told apart, so the white bitmap helps to show a sampler
  // left on the bitmap's texture.
  shader->setSampler2D("mask", Dynamic(make<platform::display::BitmapData>(1, 1, true, 0xFF00FF00)));
  EXPECT_EQ(drawOnce(*device, white, shader.get()), 0xFF00FF00u);
}

TEST(FlxRuntimeShaderRender, FramesDrawnWithOneShaderBuildOneProgram) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 4, 4);
  Picture white(make<platform::display::BitmapData>(1, 1, true, 0xFFFFFFFF), "runtime shader white");
  // The added comment makes this source differ from the one in the picture test, so a program
  // already built there cannot lower the count to 0.
  auto shader = make<FlxRuntimeShader>(std::string(kModShader) + "// a hundred frames\n");
  const int built = device->programsBuilt();
  for (int frame = 0; frame < 100; ++frame) {
    // Only a uniform's value changes from frame to frame, which must not lead to a new program.
    shader->setFloat("iTime", frame * 0.016);
    drawOnce(*device, white, shader.get());
  }
  EXPECT_EQ(device->programsBuilt() - built, 1);
}

TEST(FlxRuntimeShaderRender, CompileErrorsCarryTheCompilersText) {
  ZINDLE_REQUIRE_GL(device);
  auto shader = make<FlxRuntimeShader>(std::string("#pragma header\nvoid main() { gl_FragColor = nope; }\n"));
  try {
    // Builds without drawing, so the test needs a device but no canvas.
    shader->program(*device);
    // Reaching this line means that broken source was accepted, which has to fail the test even
    // though nothing was thrown.
    ADD_FAILURE() << "no error";
  } catch (const runtime::Error& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("compile error in the fragment stage"), std::string::npos) << text;
    // The undeclared name from the source must appear, which shows that the driver's own message
    // is passed on and not just a general one.
    EXPECT_NE(text.find("nope"), std::string::npos) << text;
  }
  // The lower-level call takes no device argument, so the context is set by hand before it.
  shader->_context = device;
  EXPECT_THROW(shader->_createGLProgram(*shader->glVertexSource, *shader->glFragmentSource), runtime::Error);
}

}  // namespace
}  // namespace flixel::addons::display
