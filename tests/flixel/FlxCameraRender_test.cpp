// Rendering through the GL device, offscreen: the batch shader's arithmetic
// on single pixels, and golden scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace flixel {
namespace {

using graphics::FlxGraphic;
using graphics::frames::FlxFrame;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using runtime::make;
using runtime::Ref;

// Points the engine at the shared device and a fresh target of `w` x `h`.
struct Canvas {
  // The scale is set to 1 so that a camera pixel is a target pixel. Both the graphics and the tile
  // canvas need the device before anything is uploaded or drawn, and the target is cleared to
  // transparent black so that unpainted pixels read back as 0.
  Canvas(platform::gl::GLDevice& device, int w, int h) : device(device) {
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    FlxGraphic::setDevice(&device);
    graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(w, h);
    device.setTarget(target.get());
    device.clear(0);
  }
  // Undoes the setup in reverse. The body runs before the members are destroyed, so the device
  // lets go of the target while it still exists, and the statics do not keep a pointer to the
  // device after the test.
  ~Canvas() {
    device.setTarget(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    FlxGraphic::setDevice(nullptr);
  }
  platform::gl::GLDevice& device;
  std::shared_ptr<platform::gl::RenderTarget> target;
};

Ref<FlxGraphic> graphicOf(Ref<platform::display::BitmapData> bitmap, const char* key) {
  return make<FlxGraphic>(FlxGraphic::Key(key), bitmap);
}

Ref<FlxFrame> wholeFrame(FlxGraphic* graphic) {
  auto frame = make<FlxFrame>(Ref<FlxGraphic>(graphic));
  frame->set_frame(math::FlxRect::get(0, 0, graphic->width, graphic->height));
  return frame;
}

// The shift of an unsigned value leaves just the top eight bits, so no mask is needed here, unlike
// for red.
int alphaOf(uint32_t argb) { return int(argb >> 24); }
int redOf(uint32_t argb) { return int((argb >> 16) & 0xFF); }

TEST(FlxCameraRender, BatchShaderArithmeticOnAPixel) {
  ZINDLE_REQUIRE_GL(device);
  struct Case {
    const char* name;
    uint32_t texel;  // straight ARGB
    ColorTransform transform;
    // Reading back divides the colour by its alpha. Premultiplied (0.25, 0, 0, 0.25) gives alpha
    // 64 and red 255, and (0.125, 0, 0, 0.25) gives alpha 64 and red 128. An alpha offset of 255
    // lifts the faint texel, 51 + 255 held at 255, but leaves a fully transparent one at 0.
    int alpha, red;  // straight result read back
  };
  // (0.5, 0, 0, 0.5) premultiplied at vertex alpha 0.5 gives (0.25, 0, 0, 0.25);
  // with red multiplier 0.5, (0.125, 0, 0, 0.25).
  const Case cases[] = {
      {"alpha", 0x80FF0000, ColorTransform(1, 1, 1, 0.5), 64, 255},
      {"red multiplier", 0x80FF0000, ColorTransform(0.5, 1, 1, 0.5), 64, 128},
      {"alpha offset on a transparent texel", 0x00FF0000, ColorTransform(1, 1, 1, 1, 0, 0, 0, 255), 0, 0},
      {"alpha offset on a faint texel", 0x33FF0000, ColorTransform(1, 1, 1, 1, 0, 0, 0, 255), 255, 255},
  };
  // Each case runs once with no shader given and once with a shader passed in, and both ways must
  // give the same numbers.
  for (bool ownShader : {false, true}) {
    for (const Case& c : cases) {
      // A new target for each case, so that no pixel is left over from the one before.
      Canvas canvas(*device, 4, 4);
      auto graphic = graphicOf(make<platform::display::BitmapData>(1, 1, true, c.texel), "texel");
      auto frame = wholeFrame(graphic.get());
      auto camera = make<FlxCamera>(0, 0, 4, 4, 1);
      auto shader = ownShader ? make<graphics::tile::FlxGraphicsShader>() : nullptr;
      // Scaling by 4 spreads the single texel over the whole 4 x 4 target, so the pixel read at
      // (1, 1) is covered whatever happens at the edges.
      camera->drawPixels(frame.get(), nullptr, Matrix(4, 0, 0, 4, 0, 0), &c.transform, {}, false, shader.get());
      // Drawing only reaches the target after render() and then presentCanvas(), so the pixel must
      // be read after both.
      camera->render();
      camera->presentCanvas();
      const uint32_t pixel = device->readPixels(1, 1, 1, 1).pixels[0];
      EXPECT_NEAR(alphaOf(pixel), c.alpha, 2) << c.name << (ownShader ? " (own shader)" : "");
      // With alpha 0 there is no straight colour to recover, so red is not compared.
      if (c.alpha > 0) {
        EXPECT_NEAR(redOf(pixel), c.red, 3) << c.name << (ownShader ? " (own shader)" : "");
      }
      camera->clearDrawStack();
    }
  }
}

// A 16 x 16 picture whose quadrants tell every flip and turn apart.
Ref<platform::display::BitmapData> quadrants() {
  auto bitmap = make<platform::display::BitmapData>(16, 16, true, 0u);
  const uint32_t colors[4] = {0xFFE04040, 0xFF40C040, 0xFF4060E0, 0xFFF0F0F0};
  // Integer division picks the quadrant: x = 12, y = 3 gives 0 * 2 + 1 = 1, the green one at the
  // top right.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) bitmap->setPixel32(x, y, colors[(y / 8) * 2 + x / 8]);
  // One black pixel near the top left corner, so that a shift or blur inside a quadrant shows as
  // well.
  bitmap->setPixel32(1, 1, 0xFF000000);
  return bitmap;
}

// Builds the matrix for a 16 x 16 picture whose centre lands on (x, y). Moving the centre to the
// origin has to come first, and the final move last, so that scaling and turning happen about the
// centre. A scale of -1 therefore flips the picture in place.
Matrix placed(double sx, double sy, double degrees, double x, double y) {
  Matrix m(1, 0, 0, 1, -8, -8);
  m.scale(sx, sy);
  m.rotate(degrees * M_PI / 180);
  m.translate(x, y);
  return m;
}

TEST(FlxCameraRender, GoldenZoomedScrolledSceneWithAFlash) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 160, 90);
  auto graphic = graphicOf(quadrants(), "quadrants");
  auto frame = wholeFrame(graphic.get());
  auto clipped = make<FlxFrame>(graphic);
  clipped->set_frame(math::FlxRect::get(0, 0, 8, 16));
  auto camera = make<FlxCamera>(0, 0, 160, 90, 1);
  camera->set_zoom(1.5);
  camera->scroll->set(-10, -5);
  camera->bgColor = 0xFF202840;
  // The colour is passed without its alpha byte, since the opacity is an argument of its own, here
  // 1.
  camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
  // These are handed over by address and stay alive until the camera has rendered.
  const ColorTransform tint(1, 0.5, 0.5, 1), faded(1, 1, 1, 0.5);
  // Camera-local: world minus scroll.
  auto local = [&](double wx, double wy) { return std::pair{wx + 10, wy + 5}; };
  // With a scroll of (-10, -5), world (40, 30) becomes (50, 35) on the camera.
  auto [ax, ay] = local(40, 30);
  camera->drawPixels(frame.get(), nullptr, placed(1, 1, 0, ax, ay));
  auto [bx, by] = local(70, 30);
  camera->drawPixels(frame.get(), nullptr, placed(1.5, 1.5, 30, bx, by));
  auto [cx, cy] = local(100, 30);
  camera->drawPixels(frame.get(), nullptr, placed(-1, 1, 0, cx, cy));
  auto [dx, dy] = local(40, 60);
  camera->drawPixels(frame.get(), nullptr, placed(1, -1, 0, dx, dy), &tint);
  auto [ex, ey] = local(70, 60);
  camera->drawPixels(frame.get(), nullptr, placed(1, 1, 0, ex, ey), &faded);
  auto [fx, fy] = local(100, 60);
  // The matrix still centres a 16-pixel picture, so this 8-pixel-wide frame fills only the left
  // half of that place.
  camera->drawPixels(clipped.get(), nullptr, placed(1, 1, 0, fx, fy));
  camera->flash(0xFFFFFFFF, 1);
  camera->update(0.75);  // a quarter of the flash is left
  camera->render();
  // The flash is drawn after render(), so it covers the sprites instead of lying under them.
  camera->drawFX();
  camera->presentCanvas();
  EXPECT_TRUE(testsupport::matchesGolden(device->readPixels(), "flixel-camera/scene", 3));
  camera->clearDrawStack();
}

TEST(FlxCameraRender, SeededShakeStaysWithinItsBounds) {
  ZINDLE_REQUIRE_GL(device);
  auto saved = FlxG::random;
  // A fixed seed repeats the same shake on every run, which the golden picture depends on.
  // Changing how many numbers are drawn before it, or the count of updates below, moves the
  // picture.
  FlxG::random = make<math::FlxRandom>(1234);
  Canvas canvas(*device, 120, 80);
  auto graphic = graphicOf(quadrants(), "quadrants");
  auto frame = wholeFrame(graphic.get());
  auto camera = make<FlxCamera>(10, 10, 100, 60, 1);
  camera->shake(0.05, 1);
  for (int i = 0; i < 3; ++i) camera->update(1.0 / 60);
  // At most 5 pixels either way on x, 3 on y.
  EXPECT_LE(std::abs(camera->flashSprite->x - 60), 5);
  // At rest the sprite sits at the camera's centre, (10 + 100 / 2, 10 + 60 / 2) = (60, 40). The
  // shake is a share of the camera's size: 0.05 * 100 = 5 and 0.05 * 60 = 3.
  EXPECT_LE(std::abs(camera->flashSprite->y - 40), 3);
  camera->bgColor = 0xFF336699;
  camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
  camera->drawPixels(frame.get(), nullptr, placed(1, 1, 0, 50, 30));
  camera->render();
  camera->presentCanvas();
  const auto image = device->readPixels();
  EXPECT_TRUE(testsupport::matchesGolden(image, "flixel-camera/shake", 3));
  // Nothing outside the shaken camera's box is painted.
  EXPECT_EQ(image.pixels[0], 0u);
  // At the furthest shake the box still starts at (5, 7), so the corner pixel checked above can
  // never be covered.
  camera->clearDrawStack();
  FlxG::random = saved;
}

TEST(FlxCameraRender, BatchShaderDeclaresTheNamesContentShadersUse) {
  ZINDLE_REQUIRE_GL(device);
  auto shader = make<graphics::tile::FlxGraphicsShader>();
  platform::gl::ShaderProgram& program = shader->program(*device);
  for (const char* name : {"openfl_Position", "openfl_TextureCoord", "openfl_Alpha", "openfl_ColorMultiplier",
                           "openfl_ColorOffset", "alpha", "colorMultiplier", "colorOffset"})
    EXPECT_TRUE(program.hasAttribute(name)) << name;
  for (const char* name : {"openfl_Matrix", "openfl_HasColorTransform", "hasTransform", "hasColorTransform", "bitmap"})
    EXPECT_TRUE(program.hasUniform(name)) << name;
  // These are looked up in the source text. A varying such as openfl_TextureCoordv is neither an
  // attribute nor a uniform, so the linked program cannot be asked for it.
  for (const char* name : {"openfl_TextureSize", "openfl_Alphav", "openfl_ColorMultiplierv", "openfl_ColorOffsetv",
                           "openfl_TextureCoordv"})
    EXPECT_NE(shader->glVertexSource->find(name), std::string::npos) << name;
  EXPECT_NE(shader->glFragmentSource->find("vec4 flixel_texture2D(sampler2D"), std::string::npos);
}

TEST(FlxCameraRender, ACustomFragmentKeepsTheBatchTint) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 4, 4);
  auto graphic = graphicOf(make<platform::display::BitmapData>(1, 1, true, 0xFFFF0000u), "red texel");
  auto frame = wholeFrame(graphic.get());
  auto shader = make<graphics::tile::FlxGraphicsShader>();
  // A content shader's body: red and blue swapped after the batch's own
  // alpha and tint handling.
  std::string source = graphics::tile::FlxGraphicsShader::defaultFragmentSource();
  // Keeps the declarations and helper functions before main and appends a new main. This relies on
  // the default source spelling "void main(void)" exactly so. The helper flixel_texture2D applies
  // the tint, and .bgra then swaps red and blue.
  source = source.substr(0, source.find("void main(void)")) +
           "void main(void) { gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv).bgra; }\n";
  shader->set_glFragmentSource(source);
  auto camera = make<FlxCamera>(0, 0, 4, 4, 1);
  // Halves red only, so 255 turns into about 128 before the swap.
  const ColorTransform halfRed(0.5, 1, 1, 1);
  camera->drawPixels(frame.get(), nullptr, Matrix(4, 0, 0, 4, 0, 0), &halfRed, {}, false, shader.get());
  camera->render();
  camera->presentCanvas();
  const uint32_t pixel = device->readPixels(2, 2, 1, 1).pixels[0];
  EXPECT_NEAR(int(pixel & 0xFF), 128, 3);  // the halved red, now in blue
  EXPECT_NEAR(redOf(pixel), 0, 2);
  EXPECT_EQ(alphaOf(pixel), 255);
  camera->clearDrawStack();
}

}  // namespace
}  // namespace flixel
