// The game's shaders on the GPU, offscreen: small textures drawn through
// each class and read back against the per-pixel formulas, the values of
// unwritten uniforms, several instances in one frame, a filtered camera, a
// shader the driver refuses, and one picture per family.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
#include "platform/display/ShaderFilter.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/system/Log.h"
#include "runtime/Array.h"
#include "runtime/Convert.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/shader/Abberation.h"
#include "tempra/objects/shader/AdjustColorShader.h"
#include "tempra/objects/shader/BloomEffect.h"
#include "tempra/objects/shader/BloomShaderB.h"
#include "tempra/objects/shader/BuildingEffect.h"
#include "tempra/objects/shader/ChromaticAberrationEffect.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/objects/shader/GreenScreenShader.h"
#include "tempra/objects/shader/GreyscaleEffect.h"
#include "tempra/objects/shader/HSLColorSwap.h"
#include "tempra/objects/shader/InvertColorsEffect.h"
#include "tempra/objects/shader/OverlayShader.h"
#include "tempra/objects/shader/PulseEffect.h"
#include "tempra/objects/shader/ShaderValues.h"
#include "tempra/objects/shader/TiltshiftEffect.h"
#include "tempra/objects/shader/WiggleEffect.h"

namespace tempra::objects::shader {
namespace {

using flixel::FlxCamera;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::tile::FlxGraphicsShader;
using platform::display::BitmapData;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Premultiplied colour, channels 0 to 1, as a shader writes it.
struct Rgba {
  // Nothing here keeps r, g and b at or below a. The camera filter test expects 0.8 red at alpha
  // 0, and near clamps whatever lies outside 0 to 1.
  double r, g, b, a;
};

// Splits straight ARGB into bytes and multiplies each colour by alpha: 0x80FF0000 has a = 128/255
// = 0.502 and full red, so it becomes {0.502, 0, 0, 0.502}.
Rgba premultiplied(uint32_t argb) {
  const double a = double(argb >> 24) / 255;
  return {double((argb >> 16) & 0xFF) / 255 * a, double((argb >> 8) & 0xFF) / 255 * a, double(argb & 0xFF) / 255 * a,
          a};
}

// Compares a read-back pixel (straight ARGB) with the shader output it
// should come from, within 2/255 on each channel.
::testing::AssertionResult near(uint32_t actual, Rgba expected, int tolerance = 2) {
  // An 8-bit target can only hold 0 to 1, so expected values from the formulas may overshoot and
  // are cut here rather than in each test.
  auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  const double a = clamp(expected.a);
  const double rgb[3] = {clamp(expected.r), clamp(expected.g), clamp(expected.b)};
  int want[4] = {int(std::lround(a * 255)), 0, 0, 0};
  // Goes back from premultiplied to straight colour so that both sides are in the same form:
  // {0.25, 0, 0, 0.5} becomes 80 80 00 00 in hex. The quotient is capped because a shader may
  // write a colour larger than its alpha, and alpha 0 yields black instead of a division by zero.
  for (int i = 0; i < 3; ++i) want[i + 1] = a > 0 ? int(std::lround(std::min(1.0, rgb[i] / a) * 255)) : 0;
  const int got[4] = {int(actual >> 24), int((actual >> 16) & 0xFF), int((actual >> 8) & 0xFF), int(actual & 0xFF)};
  // At alpha 0 the colour channels carry nothing.
  const int channels = want[0] == 0 && got[0] == 0 ? 1 : 4;
  // Index 0 is alpha in both arrays, so a count of 1 compares alpha alone. That holds only when
  // both alphas are exactly 0; an alpha of 1 against 0 still has its colours compared.
  for (int i = 0; i < channels; ++i)
    if (std::abs(want[i] - got[i]) > tolerance) {
      char text[96];
      std::snprintf(text, sizeof text, "got %08X, want %02X%02X%02X%02X", actual, want[0], want[1], want[2], want[3]);
      return ::testing::AssertionFailure() << text;
    }
  return ::testing::AssertionSuccess();
}

// One offscreen frame: construct, call draw as often as needed, then finish once and index the
// pixels as y * width + x. The constructor points global device pointers at this device and the
// destructor clears them. A second Canvas made while one is alive therefore takes over the target,
// and the first must have been finished by then.
struct Canvas {
  Canvas(platform::gl::GLDevice& device, int w, int h) : device(device), width(w), height(h) {
    // The scale mode is global, so its scale is put back to 1 to let one camera unit match one
    // pixel of the w by h target.
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(w, h);
    // The target has to be bound before the clear, and it stays bound until the destructor so that
    // finish reads from it.
    device.setTarget(target.get());
    device.clear(0);
    camera = make<FlxCamera>(0, 0, w, h, 1);
    // With a fully transparent background, pixels no sprite covers stay 0. The camera filter test
    // relies on this when it expects the empty corner to invert to opaque white.
    camera->bgColor = 0;
  }
  ~Canvas() {
    // Unbound first, because the target itself is a member and is released only after this body
    // has run; the device is not left with a target that is gone.
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    FlxGraphic::setDevice(nullptr);
  }
  // The bitmap whole, `scale` times its size, at (x, y).
  void draw(const Ref<BitmapData>& bitmap, FlxGraphicsShader* shader, double scale = 1, double x = 0, double y = 0,
            const ColorTransform& transform = ColorTransform()) {
    // The counter gives each graphic of this canvas its own key, "shader test 1", then "shader
    // test 2". It starts again at 0 for the next Canvas.
    auto graphic = make<FlxGraphic>(FlxGraphic::Key("shader test " + std::to_string(++drawn)), bitmap);
    auto frame = make<FlxFrame>(graphic);
    frame->set_frame(flixel::math::FlxRect::get(0, 0, graphic->width, graphic->height));
    // The camera receives a bare frame pointer and the drawing happens later, in finish, so the
    // frame is held here until the canvas goes. The shader is also passed as a bare pointer, but
    // nothing here holds it: the caller must keep it alive until finish returns.
    frames.push_back(frame);
    camera->drawPixels(frame.get(), nullptr, Matrix(scale, 0, 0, scale, x, y), &transform, {}, false, shader);
  }
  platform::image::Image finish() {
    // The order matters: render works through the queued draws, presentCanvas brings the camera's
    // picture to the bound target, and only then does readPixels see it. The draw stack is emptied
    // before the return.
    camera->render();
    camera->presentCanvas();
    camera->clearDrawStack();
    return device.readPixels();
  }
  // Borrowed, not owned; the device must outlive the canvas because the destructor still calls it.
  platform::gl::GLDevice& device;
  int width, height;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<FlxCamera> camera;
  std::vector<Ref<FlxFrame>> frames;
  int drawn = 0;
};

Ref<BitmapData> solid(uint32_t argb, int w = 1, int h = 1) { return make<BitmapData>(w, h, true, argb); }

// One texel drawn 4 x 4 through the shader; the middle pixel.
uint32_t drawSolid(platform::gl::GLDevice& device, uint32_t argb, FlxGraphicsShader* shader,
                   const ColorTransform& transform = ColorTransform()) {
  // The single texel fills all 16 pixels, and index 10 is pixel (2, 2), inside the quad on every
  // side. Each call has a Canvas of its own, so two calls with the same shader are two separate
  // frames.
  Canvas canvas(device, 4, 4);
  canvas.draw(solid(argb), shader, 4, 0, 0, transform);
  return canvas.finish().pixels[2 * 4 + 2];
}

// A deterministic picture whose neighbouring texels all differ.
Ref<BitmapData> pattern(int w, int h) {
  // Going one column right adds 37 to red and one row down adds 59 to green, both modulo 256, so a
  // shift by a single texel is far outside the tolerance of near. At x = 7 red wraps from 259 to
  // 3. Blue and alpha are constant.
  auto bitmap = make<BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->setPixel32(x, y, 0xFF000000u | uint32_t((x * 37) & 0xFF) << 16 | uint32_t((y * 59) & 0xFF) << 8 | 0x40);
  return bitmap;
}

// CPU forms of the formulas the shaders follow, on premultiplied colours.
double fract(double x) { return x - std::floor(x); }

// Converts to hue, saturation and value, changes those three and converts back. Teal (0.2, 0.6,
// 0.8) has hue 0.5556, saturation 0.75 and value 0.8; a hue shift of 1/3 gives 0.8889 and the
// colour (0.8, 0.2, 0.6). Alpha passes through unchanged.
Rgba colorSwapReference(Rgba c, double hue, double saturation, double brightness) {
  const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  double h = 0;
  if (d > 0) {
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2 + (c.b - c.r) / d;
    else h = 4 + (c.r - c.g) / d;
    // Between magenta and red the first branch is negative, and fract wraps it into 0 to 1: (1, 0,
    // 0.5) gives -0.5 / 6 = -0.083, which becomes 0.917. A grey has d = 0 and keeps hue 0.
    h = fract(h / 6);
  }
  double s = mx > 0 ? d / mx : 0, v = mx;
  // The sum is not wrapped here; channel takes the fraction later, which is why shifts of 1 and -1
  // both return the original colour.
  h += hue;
  // Saturation is an added amount, cut to 0 to 1, while brightness is a factor. With -0.5 and 0.2,
  // teal goes from saturation 0.75 to 0.25 and from value 0.8 to 0.96.
  s = std::min(1.0, std::max(0.0, s + saturation));
  v *= 1 + brightness;
  // Each channel reads the same hue at an offset of 1, 2/3 or 1/3 turn. The clamped ramp is 1 near
  // the channel's own hue and 0 opposite it, and s blends between white and that ramp before v
  // scales the result.
  auto channel = [&](double k) {
    const double p = std::abs(fract(h + k) * 6 - 3);
    return v * (1 + (std::min(1.0, std::max(0.0, p - 1)) - 1) * s);
  };
  return {channel(1), channel(2.0 / 3), channel(1.0 / 3), c.a};
}

// The steps run in a fixed order: brightness, hue rotation, contrast, saturation. They do not
// commute, since contrast clamps before saturation reads its grey. The premultiplied colour is
// used as it is, with no division by alpha, so the half-alpha case gets results that depend on its
// alpha.
Rgba adjustReference(Rgba t, double hue, double saturation, double brightness, double contrast) {
  double c[3] = {t.r + brightness / 255, t.g + brightness / 255, t.b + brightness / 255};
  const double angle = hue * M_PI / 180, cs = std::cos(angle), sn = std::sin(angle);
  // Row i builds output channel i as A + cos * B + sin * C. At angle 0 the sum A + B is the
  // identity, for example 0.213 + 0.787 = 1 and 0.715 - 0.715 = 0 in the first row, so hue 0 and
  // hue 360 change nothing.
  const double A[3] = {0.213, 0.715, 0.072};
  const double B[3][3] = {{0.787, -0.715, -0.072}, {-0.213, 0.285, -0.072}, {-0.213, -0.715, 0.928}};
  const double C[3][3] = {{-0.213, -0.715, 0.928}, {0.143, 0.140, -0.283}, {-0.787, 0.715, 0.072}};
  double rotated[3];
  for (int i = 0; i < 3; ++i) {
    rotated[i] = 0;
    for (int j = 0; j < 3; ++j) rotated[i] += (A[j] + cs * B[i][j] + sn * C[i][j]) * c[j];
  }
  // Contrast scales the distance from 0.25, not from 0.5. At -100 k is 0 and every channel lands
  // on 0.25. Above 0 the curve is exponential: 50 gives k = 1.846 and 100 gives 11.009, the
  // factors written out in the solid cases.
  double k = 1 + contrast / 100;
  if (k > 1) k = ((0.00852259 * std::exp(4.76454 * (k - 1))) * 1.01 - 0.0086078159) * 10 + 1;
  for (double& v : rotated) v = std::min(1.0, std::max(0.0, (v - 0.25) * k + 0.25));
  // Positive saturation counts three times, so 100 gives ks = 4, while -100 gives ks = 0 and
  // leaves only grey. The grey weights 79, 155 and 21 add up to 255, so a neutral colour keeps its
  // level.
  const double s = saturation > 0 ? saturation * 3 : saturation, ks = 1 + s / 100;
  const double grey = rotated[0] * 79 / 255 + rotated[1] * 155 / 255 + rotated[2] * 21 / 255;
  for (double& v : rotated) v = std::min(1.0, std::max(0.0, grey + (v - grey) * ks));
  return {rotated[0], rotated[1], rotated[2], t.a};
}

// A case holds a factory instead of a shader, so each one is built just before its own draw and no
// case sees values written by another.
struct SolidCase {
  const char* what;
  uint32_t texel;
  std::function<Ref<FlxGraphicsShader>()> shader;
  Rgba expected;
};

// Builds a wrapper W from the arguments, runs the setup on it and returns only its shader. The
// local wrapper reference ends with the call, so the draw depends on what the setters left in the
// shader's uniforms. Passing {} for setup makes an empty function, which is skipped.
template <class W, class... A>
std::function<Ref<FlxGraphicsShader>()> wrapped(std::function<void(W&)> setup, A... args) {
  return [=]() {
    auto w = make<W>(args...);
    if (setup) setup(*w);
    return Ref<FlxGraphicsShader>(w->shader);
  };
}

// For shader classes drawn as constructed, without a wrapper or any values set.
template <class S>
std::function<Ref<FlxGraphicsShader>()> plain() {
  return []() { return Ref<FlxGraphicsShader>(make<S>()); };
}

TEST(ShaderPixels, SolidTexelsFollowTheFormulas) {
  ZINDLE_REQUIRE_GL(device);
  const uint32_t teal = 0xFF3399CC, halfRed = 0x80FF0000;
  const Rgba tealP = premultiplied(teal);
  // Teal through the grey weights of adjustReference: (0.2 * 79 + 0.6 * 155 + 0.8 * 21) / 255 =
  // 0.49255.
  const Rgba greyDot = {0.49255, 0.49255, 0.49255, 1};
  // Some expectations worked out: ColorSwap saturation -1 leaves the value 0.8 in every channel.
  // HSL lightness 1 doubles a grey, so 0x40 gives 128 and 0xC0 is cut to white. BloomEffect(0, 1)
  // takes all samples from one texel, and the total is 1 + 1 * 1.96 = 2.96. BuildingEffect 0.5
  // subtracts 0.5 from every channel of (1, 0.8, 0.6, 1).
  const std::vector<SolidCase> cases = {
      {"fresh ColorSwap", teal, wrapped<ColorSwap>({}), tealP},
      {"ColorSwap hue 1", teal, wrapped<ColorSwap>([](ColorSwap& w) { w.set_hue(1); }), tealP},
      {"ColorSwap hue -1", teal, wrapped<ColorSwap>([](ColorSwap& w) { w.set_hue(-1); }), tealP},
      {"ColorSwap hue 1/3", teal, wrapped<ColorSwap>([](ColorSwap& w) { w.set_hue(1.0 / 3); }),
       colorSwapReference(tealP, 1.0 / 3, 0, 0)},
      {"ColorSwap saturation -1", teal, wrapped<ColorSwap>([](ColorSwap& w) { w.set_saturation(-1); }),
       {0.8, 0.8, 0.8, 1}},
      {"ColorSwap saturation -0.5, brightness 0.2", teal,
       wrapped<ColorSwap>([](ColorSwap& w) { w.set_saturation(-0.5), w.set_brightness(0.2); }),
       colorSwapReference(tealP, 0, -0.5, 0.2)},
      {"ColorSwap brightness -1", teal, wrapped<ColorSwap>([](ColorSwap& w) { w.set_brightness(-1); }), {0, 0, 0, 1}},
      {"ColorSwap flash 1", halfRed, wrapped<ColorSwap>([](ColorSwap& w) { w.set_flash(1); }),
       {128 / 255.0, 128 / 255.0, 128 / 255.0, 128 / 255.0}},
      {"ColorSwap daAlpha 0.5", teal, wrapped<ColorSwap>([](ColorSwap& w) { w.set_daAlpha(0.5); }),
       {tealP.r / 2, tealP.g / 2, tealP.b / 2, 0.5}},
      {"HSLColorSwap grey, hue", 0xFF808080, wrapped<HSLColorSwap>([](HSLColorSwap& w) { w.set_hue(0.37); }),
       premultiplied(0xFF808080)},
      {"HSLColorSwap grey, saturation -0.5", 0xFF808080,
       wrapped<HSLColorSwap>([](HSLColorSwap& w) { w.set_saturation(-0.5); }), premultiplied(0xFF808080)},
      {"HSLColorSwap lightness -1", teal, wrapped<HSLColorSwap>([](HSLColorSwap& w) { w.set_lightness(-1); }),
       {0, 0, 0, 1}},
      {"HSLColorSwap lightness 1 on grey", 0xFF404040,
       wrapped<HSLColorSwap>([](HSLColorSwap& w) { w.set_lightness(1); }), {128 / 255.0, 128 / 255.0, 128 / 255.0, 1}},
      {"HSLColorSwap lightness 1 on light grey", 0xFFC0C0C0,
       wrapped<HSLColorSwap>([](HSLColorSwap& w) { w.set_lightness(1); }), {1, 1, 1, 1}},
      {"HSLColorSwap hue 1", teal, wrapped<HSLColorSwap>([](HSLColorSwap& w) { w.set_hue(1); }), tealP},
      {"AdjustColorShader all 0", teal, wrapped<AdjustColorShader>({}), tealP},
      {"AdjustColorShader saturation -100", teal, wrapped<AdjustColorShader>({}, 0.0, -100.0), greyDot},
      {"AdjustColorShader saturation 100", teal, wrapped<AdjustColorShader>({}, 0.0, 100.0),
       adjustReference(tealP, 0, 100, 0, 0)},
      {"AdjustColorShader contrast -100", teal, wrapped<AdjustColorShader>({}, 0.0, 0.0, 0.0, -100.0),
       {0.25, 0.25, 0.25, 1}},
      {"AdjustColorShader hue 360", teal, wrapped<AdjustColorShader>({}, 360.0), tealP},
      {"AdjustColorShader contrast 50", teal, wrapped<AdjustColorShader>({}, 0.0, 0.0, 0.0, 50.0),
       {(0.2 - 0.25) * 1.846 + 0.25, (0.6 - 0.25) * 1.846 + 0.25, 1, 1}},
      {"AdjustColorShader contrast 100", 0xFF444444, wrapped<AdjustColorShader>({}, 0.0, 0.0, 0.0, 100.0),
       {(0x44 / 255.0 - 0.25) * 11.009 + 0.25, (0x44 / 255.0 - 0.25) * 11.009 + 0.25,
        (0x44 / 255.0 - 0.25) * 11.009 + 0.25, 1}},
      {"AdjustColorShader mixed", teal, wrapped<AdjustColorShader>({}, 90.0, -30.0, 20.0, 25.0),
       adjustReference(tealP, 90, -30, 20, 25)},
      {"AdjustColorShader on half alpha", 0x80CC6633, wrapped<AdjustColorShader>({}, 0.0, -100.0),
       adjustReference(premultiplied(0x80CC6633), 0, -100, 0, 0)},
      {"GreenScreenShader green", 0xFF00FF00, plain<GreenScreenShader>(), {0, 0, 0, 0}},
      {"GreenScreenShader red", 0xFFFF0000, plain<GreenScreenShader>(), {1, 0, 0, 1}},
      {"InvertShader transparent", 0x00000000, wrapped<InvertColorsEffect>({}, true), {1, 1, 1, 1}},
      {"InvertShader white", 0xFFFFFFFF, wrapped<InvertColorsEffect>({}, false), {0, 0, 0, 0}},
      {"GreyscaleShader red", 0xFFFF0000, wrapped<GreyscaleEffect>({}), {0.299, 0.299, 0.299, 1}},
      {"BloomEffect(0, 1)", 0xFF202020, wrapped<BloomEffect>({}, 0.0, 1.0),
       {0x20 / 255.0 * 2.96, 0x20 / 255.0 * 2.96, 0x20 / 255.0 * 2.96, 1}},
      {"BloomEffect intensity 0", teal, wrapped<BloomEffect>({}, 0.01, 0.0), tealP},
      {"Tiltshift bluramount 0", 0x80FF8040, wrapped<TiltshiftEffect>({}, 0.0, 1.0),
       [] {
         // Without blur the colour stays as it was but alpha gains 1/9, here 0.502 + 0.111 =
         // 0.613. On opaque texels the gain vanishes in the clamp, so this case needs a
         // half-transparent one.
         Rgba c = premultiplied(0x80FF8040);
         c.a += 1.0 / 9;
         return c;
       }()},
      {"BuildingEffect 0.5, visible", 0xFFFFCC99,
       wrapped<BuildingEffect>([](BuildingEffect& w) { w.setAlpha(0.5); }), {0.5, 0.3, 0.1, 0.5}},
      {"BuildingEffect 0.5, transparent", 0x00000000,
       wrapped<BuildingEffect>([](BuildingEffect& w) { w.setAlpha(0.5); }), {0, 0, 0, 0}},
      {"Abberation on transparent", 0x00000000, [] { return Ref<FlxGraphicsShader>(make<Abberation>(0.5)); },
       {0, 0, 0, 1}},
      {"PulseEffect without uampmul", teal, wrapped<PulseEffect>([](PulseEffect& w) { w.set_Enabled(true); }, 1.0,
                                                                 2.0, 3.0),
       tealP},
  };
  for (const SolidCase& c : cases) {
    // This reference keeps the shader alive through the draw, as the canvas only takes a bare
    // pointer.
    Ref<FlxGraphicsShader> shader = c.shader();
    EXPECT_TRUE(near(drawSolid(*device, c.texel, shader.get()), c.expected)) << c.what;
  }
}

TEST(ShaderPixels, ColorSwapOwnHeaderDrawsATintedPixelLikeTheStandardOne) {
  ZINDLE_REQUIRE_GL(device);
  // Teal's red 0.2 is halved to 0.1, and blue 0.8 + 64/255 = 1.05 is cut to 1.
  ColorTransform tint;
  tint.redMultiplier = 0.5;
  tint.blueOffset = 64;
  auto swap = make<ColorSwap>();
  const uint32_t standard = drawSolid(*device, 0xFF3399CC, nullptr, tint);
  // The second pixel is compared with the first as read back, and the line below ties that first
  // one to fixed numbers. Without it, a tint ignored by both shaders would go unnoticed.
  EXPECT_TRUE(near(drawSolid(*device, 0xFF3399CC, swap->shader.get(), tint), premultiplied(standard)));
  EXPECT_TRUE(near(standard, {0.1, 0.6, std::min(1.0, 0.8 + 64 / 255.0), 1}));
}

TEST(ShaderPixels, ColorSwapOutlineLightsHalfTransparentPixelsNearTheShape) {
  ZINDLE_REQUIRE_GL(device);
  // The centres lie on either side of half alpha, 0x7F being 0.498 and 0x82 being 0.510. Only the
  // lower one turns white, and only with an opaque texel nearby; the third case shows that low
  // alpha alone is not enough.
  struct Case {
    uint32_t centre;
    bool neighbour;
    Rgba expected;
  };
  for (const Case& c : {Case{0x7F2040C0, true, {1, 1, 1, 1}}, Case{0x822040C0, true, premultiplied(0x822040C0)},
                        Case{0x7F2040C0, false, premultiplied(0x7F2040C0)}}) {
    auto bitmap = make<BitmapData>(7, 7, true, 0);
    bitmap->setPixel32(3, 3, c.centre);
    // Three texels to the right of the centre, in the same row, so the outline has to reach that
    // far.
    if (c.neighbour) bitmap->setPixel32(6, 3, 0xFFFF0000);
    auto swap = make<ColorSwap>();
    writeSingle(swap->shader->awesomeOutline.get(), Dynamic(true));
    Canvas canvas(*device, 28, 28);
    canvas.draw(bitmap, swap->shader.get(), 4);
    // At scale 4 texel (3, 3) covers pixels 12 to 15 both ways, so (14, 14) lies inside it. The
    // tolerance is 3 here because at about half alpha a step of one in a premultiplied byte
    // becomes about two in straight colour.
    EXPECT_TRUE(near(canvas.finish().pixels[14 * 28 + 14], c.expected, 3)) << std::hex << c.centre;
  }
}

TEST(ShaderPixels, OverlayBlendsTheSecondImage) {
  ZINDLE_REQUIRE_GL(device);
  // A clear overlay and a mid grey both leave the base as it is. White doubles the red 0x40 to
  // about 0.5 and takes green and blue, both at or above one half, to 1.
  struct Case {
    uint32_t overlay;
    Rgba expected;
  };
  const Rgba base = premultiplied(0xFF40BF80);
  for (const Case& c : {Case{0x00FFFFFF, base}, Case{0xFF808080, base}, Case{0xFFFFFFFF, {0.5, 1, 1, 1}}}) {
    auto shader = make<OverlayShader>();
    shader->setBitmapOverlay(solid(c.overlay));
    EXPECT_TRUE(near(drawSolid(*device, 0xFF40BF80, shader.get()), c.expected)) << std::hex << c.overlay;
  }
}

// Fraction of the picture's pixels equal (within 2) to `reference`.
double agreement(const platform::image::Image& picture, const std::function<uint32_t(int, int)>& reference) {
  // The reference returns straight ARGB like the picture, hence the premultiplied call before
  // near. The picture must not be empty, as the result divides by its pixel count.
  int same = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (near(picture.pixels[size_t(y * picture.width + x)], premultiplied(reference(x, y)))) ++same;
  return double(same) / (picture.width * picture.height);
}

TEST(ShaderPixels, WiggleFlagMovesEachPixelBySinesOfItsPosition) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 64;
  auto bitmap = pattern(n, n);
  auto wiggle = make<WiggleEffect>();
  wiggle->set_effectType(runtime::toDynamic(WiggleEffectType::FLAG));
  // With frequency 0 the sine phases reduce to 5v + t and 10u + t, the form used in the reference
  // below.
  wiggle->set_waveFrequency(0);
  wiggle->set_waveSpeed(1);
  // An amplitude of 0.01 on 64 texels moves a sample by at most 0.64 texel. Starting from a texel
  // centre, it reaches the neighbour only where the sine exceeds about 0.78, so part of the
  // picture stays in place.
  wiggle->set_waveAmplitude(0.01);
  const double t = 1.3;
  wiggle->setValue(t);
  Canvas canvas(*device, n, n);
  canvas.draw(bitmap, wiggle->shader.get());
  const platform::image::Image picture = canvas.finish();
  // Nearest-texel lookup with coordinates held at the border, so a sample pushed past an edge
  // repeats the edge texel.
  auto texel = [&](double u, double v) {
    const int x = std::min(n - 1, std::max(0, int(std::floor(u * n))));
    const int y = std::min(n - 1, std::max(0, int(std::floor(v * n))));
    return bitmap->getPixel32(x, y);
  };
  const double moved = agreement(picture, [&](int x, int y) {
    const double u = (x + 0.5) / n, v = (y + 0.5) / n;
    return texel(u + std::sin(5 * v + t) * 0.01, v + std::sin(10 * u + t) * 0.01);
  });
  const double still = agreement(picture, [&](int x, int y) { return bitmap->getPixel32(x, y); });
  // Not all pixels have to agree, because a sample landing almost on a texel border may round
  // either way on the GPU. The second bound is the control: if the shader moved nothing, still
  // would be 1.
  EXPECT_GT(moved, 0.95);
  EXPECT_LT(still, 0.6);
}

TEST(ShaderPixels, UnwrittenUniformsDrawTheirDeclarationsOnEveryInstance) {
  ZINDLE_REQUIRE_GL(device);
  {
    // One white texel in a row: its neighbour one texel over shows the
    // 0.15 weight of the default blur size (1/512) times the default
    // intensity (0.35).
    auto row = make<BitmapData>(512, 1, true, 0);
    row->setPixel32(256, 0, 0xFFFFFFFF);
    auto bloom = make<BloomShader>();
    Canvas canvas(*device, 512, 1);
    canvas.draw(row, bloom.get());
    const platform::image::Image picture = canvas.finish();
    EXPECT_TRUE(near(picture.pixels[257], {0.0525, 0.0525, 0.0525, 0.0525}));
    // The lit texel itself adds glow to a value that is already 1, so it is cut to white.
    EXPECT_TRUE(near(picture.pixels[256], {1, 1, 1, 1}));
    // On a single texel every sample reads the same colour, so the default intensity gives 1 +
    // 0.35 * 1.96 = 1.686 times 0x40/255 = 0.251.
    EXPECT_TRUE(near(drawSolid(*device, 0xFF404040, bloom.get()), {0.251 * 1.686, 0.251 * 1.686, 0.251 * 1.686, 1}));
  }
  const int n = 32;
  auto bitmap = pattern(n, n);
  auto flag = make<WiggleEffect>();
  flag->set_effectType(runtime::toDynamic(WiggleEffectType::FLAG));
  flag->set_waveSpeed(1);
  flag->set_waveFrequency(3);
  flag->set_waveAmplitude(0.05);
  flag->setValue(2);
  // Only the time is written on this one; its pattern, speed, frequency and amplitude stay unset.
  // It is drawn right after an instance that has all of them, so any value carried over from the
  // first draw would bend the right half of the picture.
  auto fresh = make<WiggleEffect>();
  fresh->update(5);
  Canvas canvas(*device, n * 2, n);
  canvas.draw(bitmap, flag->shader.get());
  canvas.draw(bitmap, fresh->shader.get(), 1, n, 0);
  const platform::image::Image picture = canvas.finish();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      ASSERT_TRUE(near(picture.pixels[size_t(y * n * 2 + n + x)], premultiplied(bitmap->getPixel32(x, y))))
          << x << ", " << y;
}

TEST(ShaderPixels, TwoColorSwapsDrawTheirOwnHuesInOneFrame) {
  ZINDLE_REQUIRE_GL(device);
  auto toGreen = make<ColorSwap>();
  toGreen->set_hue(1.0 / 3);
  auto toBlue = make<ColorSwap>();
  toBlue->set_hue(2.0 / 3);
  // Read before the first draw. Two instances of the class may add at most one program between
  // them, and none if an earlier test already built it; their hues must therefore travel as
  // uniforms with each draw.
  const int built = device->programsBuilt();
  Canvas canvas(*device, 8, 4);
  canvas.draw(solid(0xFFFF0000), toGreen->shader.get(), 4);
  canvas.draw(solid(0xFFFF0000), toBlue->shader.get(), 4, 4, 0);
  const platform::image::Image picture = canvas.finish();
  // Pure red has hue 0, so adding 1/3 gives green and adding 2/3 gives blue. The two pixels are
  // (2, 2) and (6, 2), one in each 4 x 4 square.
  EXPECT_TRUE(near(picture.pixels[2 * 8 + 2], {0, 1, 0, 1}));
  EXPECT_TRUE(near(picture.pixels[2 * 8 + 6], {0, 0, 1, 1}));
  EXPECT_LE(device->programsBuilt() - built, 1);
}

TEST(ShaderPixels, TiltshiftLeavesTheMiddleRowAndAberrationTheCentre) {
  ZINDLE_REQUIRE_GL(device);
  // An odd size puts a pixel centre exactly in the middle: (4 + 0.5) / 9 = 0.5. With an even size
  // no row or pixel would sit where both effects leave the picture alone.
  const int n = 9;
  auto bitmap = pattern(n, n);
  {
    auto tilt = make<TiltshiftEffect>(1.0, 1.0);
    Canvas canvas(*device, n, n);
    canvas.draw(bitmap, tilt->shader.get());
    const platform::image::Image picture = canvas.finish();
    for (int x = 0; x < n; ++x)
      EXPECT_TRUE(near(picture.pixels[size_t(4 * n + x)], premultiplied(bitmap->getPixel32(x, 4)))) << x;
  }
  auto abberation = make<Abberation>(0.5);
  Canvas canvas(*device, n, n);
  canvas.draw(bitmap, abberation.get());
  EXPECT_TRUE(near(canvas.finish().pixels[size_t(4 * n + 4)], premultiplied(bitmap->getPixel32(4, 4))));
}

TEST(ShaderPixels, ACameraFilterDrawsThroughAGameShader) {
  ZINDLE_REQUIRE_GL(device);
  auto invert = make<InvertShader>();
  Canvas canvas(*device, 4, 4);
  // The filter works on the camera's whole picture after the sprites are drawn, so it also changes
  // pixels no sprite touched.
  canvas.camera->filters = runtime::makeArray({Dynamic(make<platform::display::ShaderFilter>(invert))});
  // Scale 2 covers pixels 0 and 1 in each direction, so (1, 1) lies in the sprite and (3, 3)
  // outside it.
  canvas.draw(solid(0xFF3399CC), nullptr, 2);
  const platform::image::Image picture = canvas.finish();
  EXPECT_TRUE(near(picture.pixels[1 * 4 + 1], {1 - 0.2, 1 - 0.6, 1 - 0.8, 0}))
      << "the sprite inverted, its alpha too";
  EXPECT_TRUE(near(picture.pixels[3 * 4 + 3], {1, 1, 1, 1})) << "the empty corner becomes opaque white";
}

TEST(ShaderPixels, AShaderTheDriverRefusesIsReportedOnceAndDrawsAsTheDefault) {
  ZINDLE_REQUIRE_GL(device);
  std::vector<std::string> errors;
  platform::system::Log::setSink([&](platform::system::Log::Level level, const std::string& text) {
    if (level == platform::system::Log::Level::Error) errors.push_back(text);
  });
  // Allocated without make so that the source can be replaced before construct runs; construct
  // keeps a source that is already there.
  Ref<BloomShader> broken(new BloomShader());
  broken->glFragmentSource = std::string("void main() { gl_FragColor = vec4(notDeclared); }\n");
  broken->construct();
  const uint32_t first = drawSolid(*device, 0xFF3399CC, broken.get());
  // The second draw shows that the failure is remembered: the pixel is again the default one, yet
  // the log must still hold a single error.
  const uint32_t second = drawSolid(*device, 0xFF3399CC, broken.get());
  // Restored before the first ASSERT, which may leave the test early; the sink refers to the local
  // errors and must not outlive it.
  platform::system::Log::setSink({});
  EXPECT_EQ(first, 0xFF3399CCu);
  EXPECT_EQ(second, 0xFF3399CCu);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("tempra.objects.shader.BloomShader"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("notDeclared"), std::string::npos) << errors[0];
}

// One picture per family: the pattern drawn through several settings side
// by side, 16 x 16 texels at twice their size.
void family(platform::gl::GLDevice& device, const std::vector<Ref<FlxGraphicsShader>>& shaders, const char* golden) {
  auto bitmap = make<BitmapData>(16, 16, true, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The ring holds texels between 3.5 and 6.5 from the centre, opaque with a colour gradient;
      // texel (12, 7) is at 4.53 and gets red 0xC0 and green 0x70. Elsewhere every fifth diagonal
      // is half-transparent green and the rest is clear, so each shader meets opaque, translucent
      // and empty texels.
      const bool ring = std::abs(std::hypot(x - 7.5, y - 7.5) - 5) < 1.5;
      bitmap->setPixel32(x, y, ring ? 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0xA0
                                    : (x + y) % 5 == 0 ? 0x8000C040u : 0u);
    }
  // Each shader gets a 32 x 32 cell, so three shaders make a picture of 96 x 32. Changing the
  // order or number of shaders changes the golden.
  Canvas canvas(device, int(shaders.size()) * 32, 32);
  for (size_t i = 0; i < shaders.size(); ++i) canvas.draw(bitmap, shaders[i].get(), 2, double(i) * 32, 0);
  EXPECT_TRUE(testsupport::matchesGolden(canvas.finish(), golden));
}

TEST(ShaderPixels, FamilyPicturesMatchTheirGoldens) {
  ZINDLE_REQUIRE_GL(device);
  auto swap = make<ColorSwap>();
  swap->set_hue(0.5);
  swap->set_saturation(-0.2);
  auto outlined = make<ColorSwap>();
  writeSingle(outlined->shader->awesomeOutline.get(), Dynamic(true));
  outlined->set_flash(0.3);
  auto hsl = make<HSLColorSwap>();
  hsl->set_hue(0.25);
  hsl->set_lightness(0.3);
  family(*device, {swap->shader, outlined->shader, hsl->shader}, "shader_family_color_swap");

  auto adjust = make<AdjustColorShader>(90.0, 40.0, 10.0, 30.0);
  auto overlay = make<OverlayShader>();
  overlay->setBitmapOverlay(pattern(16, 16));
  family(*device,
         {adjust->shader, overlay, make<GreenScreenShader>(), make<InvertShader>(), make<GreyscaleShader>()},
         "shader_family_color_adjust");

  auto wavy = make<WiggleEffect>();
  wavy->set_effectType(runtime::toDynamic(WiggleEffectType::WAVY));
  wavy->set_waveFrequency(10);
  wavy->set_waveSpeed(2);
  wavy->set_waveAmplitude(0.05);
  wavy->update(0.4);
  auto pulse = make<PulseEffect>(1.0, 4.0, 0.5);
  // PulseEffect leaves uampmul at 0, and at 0 the picture is drawn unchanged, so the wave shows
  // only after this direct write.
  writeSingle(pulse->shader->uampmul.get(), Dynamic(1.0));
  pulse->update(0.7);
  family(*device, {wavy->shader, pulse->shader}, "shader_family_wave");

  // On a 16-texel bitmap 1/16 is exactly one texel, a visible step for both the blur and the
  // colour offset.
  auto bloom = make<BloomEffect>(1.0 / 16, 0.5);
  auto chrom = make<ChromaticAberrationEffect>(1.0 / 16);
  auto building = make<BuildingEffect>();
  building->setAlpha(0.25);
  auto tilt = make<TiltshiftEffect>(8.0, 1.0);
  family(*device,
         {bloom->shader, make<BloomShaderB>(), tilt->shader, chrom->shader, make<Abberation>(2.0), building->shader},
         "shader_family_bloom");
}

TEST(ShaderPixels, BloomCountsOfZeroOrBelowDrawWithTheDefaults) {
  ZINDLE_REQUIRE_GL(device);
  // Draws the pattern with the two counts written straight into the uniforms, on a fresh shader
  // and canvas, so no call affects the next.
  auto picture = [&](double directions, double quality) {
    auto bloom = make<BloomShaderB>();
    writeSingle(bloom->Directions.get(), Dynamic(directions));
    writeSingle(bloom->Quality.get(), Dynamic(quality));
    Canvas canvas(*device, 16, 16);
    canvas.draw(pattern(16, 16), bloom.get());
    return canvas.finish();
  };
  // 16 and 8 are the values a new BloomShaderB already holds. In each case below, a count that is
  // above 0 equals its default too, so this one picture serves for all six.
  const platform::image::Image expected = picture(16, 8);
  const std::pair<double, double> cases[] = {{0, 8}, {16, 0}, {0, 0}, {-4, 8}, {16, -2}, {-1, -1}};
  for (const auto& [directions, quality] : cases) {
    const platform::image::Image got = picture(directions, quality);
    // Must stop the test on a mismatch, because the loop indexes both pictures by the same i.
    ASSERT_EQ(got.pixels.size(), expected.pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i)
      differ += near(got.pixels[i], premultiplied(expected.pixels[i])) ? 0 : 1;
    EXPECT_EQ(differ, 0u) << "Directions " << directions << ", Quality " << quality;
  }
}

}  // namespace
}  // namespace tempra::objects::shader
