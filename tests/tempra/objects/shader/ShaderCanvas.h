#pragma once
// What the shader tests share: an offscreen camera to draw textures through
// a shader and read the pixels back, the comparison of a read-back pixel
// with a shader's premultiplied output, small pictures, and reads of a
// uniform's value list by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ShaderParameter.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/image/Image.h"
#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace tempra::objects::shader::shadertest {

using flixel::FlxCamera;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::tile::FlxGraphicsShader;
using platform::display::BitmapData;
using platform::display::ShaderParameter;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using platform::image::Image;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using runtime::Symbol;

// Premultiplied colour, channels 0 to 1, as a shader writes it.
struct Rgba {
  double r, g, b, a;
};

inline Rgba premultiplied(uint32_t argb) {
  const double a = double(argb >> 24) / 255;
  return {double((argb >> 16) & 0xFF) / 255 * a, double((argb >> 8) & 0xFF) / 255 * a,
          double(argb & 0xFF) / 255 * a, a};
}

// A read-back pixel (straight ARGB) against the shader output it should
// come from, within `tolerance` / 255 on each channel.
inline ::testing::AssertionResult near(uint32_t actual, Rgba expected, int tolerance = 2) {
  auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  const double a = clamp(expected.a);
  const double rgb[3] = {clamp(expected.r), clamp(expected.g), clamp(expected.b)};
  int want[4] = {int(std::lround(a * 255)), 0, 0, 0};
  for (int i = 0; i < 3; ++i) want[i + 1] = a > 0 ? int(std::lround(std::min(1.0, rgb[i] / a) * 255)) : 0;
  const int got[4] = {int(actual >> 24), int((actual >> 16) & 0xFF), int((actual >> 8) & 0xFF),
                      int(actual & 0xFF)};
  // At alpha 0 the colour channels carry nothing.
  const int channels = want[0] == 0 && got[0] == 0 ? 1 : 4;
  for (int i = 0; i < channels; ++i)
    if (std::abs(want[i] - got[i]) > tolerance) {
      char text[96];
      std::snprintf(text, sizeof text, "got %08X, want %02X%02X%02X%02X", actual, want[0], want[1], want[2],
                    want[3]);
      return ::testing::AssertionFailure() << text;
    }
  return ::testing::AssertionSuccess();
}

// One camera the size of an offscreen target, cleared to transparent black.
struct Canvas {
  Canvas(platform::gl::GLDevice& device, int w, int h) : device(device), width(w), height(h) {
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(w, h);
    device.setTarget(target.get());
    device.clear(0);
    camera = make<FlxCamera>(0, 0, w, h, 1);
    camera->bgColor = 0;
  }
  ~Canvas() {
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    FlxGraphic::setDevice(nullptr);
  }
  Ref<FlxGraphic> graphicOf(const Ref<BitmapData>& bitmap) {
    auto graphic = make<FlxGraphic>(FlxGraphic::Key("shader canvas " + std::to_string(++drawn)), bitmap);
    graphics.push_back(graphic);
    return graphic;
  }
  // The bitmap whole, `scale` times its size, at (x, y).
  void draw(const Ref<BitmapData>& bitmap, FlxGraphicsShader* shader, double scale = 1, double x = 0,
            double y = 0, const ColorTransform& transform = ColorTransform()) {
    auto frame = make<FlxFrame>(graphicOf(bitmap));
    frame->set_frame(flixel::math::FlxRect::get(0, 0, bitmap->width(), bitmap->height()));
    frames.push_back(frame);
    camera->drawPixels(frame.get(), nullptr, Matrix(scale, 0, 0, scale, x, y), &transform, {}, false, shader);
  }
  // The whole canvas covered by two triangles whose texture coordinates
  // run from `uv0` to `uv1`.
  void drawTriangles(const Ref<BitmapData>& bitmap, FlxGraphicsShader* shader, std::array<double, 2> uv0,
                     std::array<double, 2> uv1) {
    const double w = width, h = height;
    const FlxCamera::DrawVertices vertices = {0, 0, w, 0, w, h, 0, h};
    const FlxCamera::DrawIndices indices = {0, 1, 2, 0, 2, 3};
    const FlxCamera::DrawVertices uvs = {uv0[0], uv0[1], uv1[0], uv0[1], uv1[0], uv1[1], uv0[0], uv1[1]};
    camera->drawTriangles(graphicOf(bitmap).get(), vertices, indices, uvs, nullptr, nullptr, {}, false, false,
                          nullptr, shader);
  }
  Image finish() {
    camera->render();
    camera->presentCanvas();
    camera->clearDrawStack();
    return device.readPixels();
  }
  platform::gl::GLDevice& device;
  int width, height;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<FlxCamera> camera;
  std::vector<Ref<FlxGraphic>> graphics;
  std::vector<Ref<FlxFrame>> frames;
  int drawn = 0;
};

inline Ref<BitmapData> solid(uint32_t argb, int w = 1, int h = 1) {
  return make<BitmapData>(w, h, true, argb);
}

// A deterministic opaque picture whose neighbouring texels all differ.
inline Ref<BitmapData> pattern(int w, int h) {
  auto bitmap = make<BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->setPixel32(
          x, y, 0xFF000000u | uint32_t((x * 37) & 0xFF) << 16 | uint32_t((y * 59) & 0xFF) << 8 | 0x40);
  return bitmap;
}

// The bitmap drawn 1:1 through the shader.
inline Image drawn(platform::gl::GLDevice& device, const Ref<BitmapData>& bitmap, FlxGraphicsShader* shader,
                   double scale = 1) {
  Canvas canvas(device, int(bitmap->width() * scale), int(bitmap->height() * scale));
  canvas.draw(bitmap, shader, scale);
  return canvas.finish();
}

// A texture read without filtering: the texel under (u, v), clamped to the
// edges, premultiplied.
inline Rgba texel(const BitmapData& bitmap, double u, double v) {
  const int w = bitmap.width(), h = bitmap.height();
  const int x = std::min(w - 1, std::max(0, int(std::floor(u * w))));
  const int y = std::min(h - 1, std::max(0, int(std::floor(v * h))));
  return premultiplied(bitmap.getPixel32(x, y));
}

// Fraction of the picture's pixels within 2 / 255 of `reference`, which
// gives the shader output at a pixel.
inline double agreement(const Image& picture, const std::function<Rgba(int, int)>& reference) {
  int same = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (near(picture.pixels[size_t(y * picture.width + x)], reference(x, y))) ++same;
  return double(same) / (picture.width * picture.height);
}

inline double fract(double x) { return x - std::floor(x); }
// GLSL's mod: the sign of the divisor.
inline double glslMod(double x, double y) { return x - y * std::floor(x / y); }
inline double smoothstep(double e0, double e1, double x) {
  const double t = std::min(1.0, std::max(0.0, (x - e0) / (e1 - e0)));
  return t * t * (3 - 2 * t);
}

inline ShaderParameter* parameter(const Dynamic& shader, const char* name) {
  return dynamic_cast<ShaderParameter*>(runtime::Reflect::field(shader, Symbol(name)).asObject());
}

// A uniform's value list as plain numbers (booleans as 0 and 1); a missing
// list reads as {-999} so that "unset" and "empty" stay apart, a missing
// member as {-1000}.
inline std::vector<double> values(const Dynamic& shader, const char* name) {
  ShaderParameter* p = parameter(shader, name);
  if (!p) return {-1000};
  if (!p->value) return {-999};
  std::vector<double> out;
  for (const Dynamic& v : p->value->items) out.push_back(v.isBool() ? (v.asBool() ? 1 : 0) : v.asFloat());
  return out;
}

using List = std::vector<double>;

inline Dynamic create(const std::string& name, std::vector<Dynamic> args = {}) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.objects.shader." + name);
  if (!cls) throw runtime::Error("no class " + name);
  return runtime::Type::createInstance(cls, runtime::Args(args.data(), args.size()));
}

// A method called by name, as a script calls it.
inline Dynamic call(const Dynamic& object, const char* method, std::vector<Dynamic> args = {}) {
  return runtime::Reflect::call(object, Symbol(method), runtime::Args(args.data(), args.size()));
}

inline Dynamic shaderOf(const Dynamic& wrapper) {
  return runtime::Reflect::getProperty(wrapper, Symbol("shader"));
}

inline FlxGraphicsShader* asShader(const Dynamic& value) {
  return dynamic_cast<FlxGraphicsShader*>(value.asObject());
}

}  // namespace tempra::objects::shader::shadertest
