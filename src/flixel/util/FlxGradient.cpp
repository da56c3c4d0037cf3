/*
 * Renders linear gradients into bitmaps and hands them out in several forms. createGradientMatrix
 * works out the geometry, alphas and colour positions, gradientShape turns them into a vector
 * shape, and createGradientBitmapData rasterises that shape. The array, sprite and overlay
 * functions all build on that bitmap, and those that need it only briefly dispose of it once its
 * pixels are used.
 */
#include "flixel/util/FlxGradient.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/display/Shape.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

using platform::display::BitmapData;
using runtime::Ref;

namespace {

// Falls back to a trace when the game's log does not exist, so gradients can be made without it.
void warn(const std::string& text) {
  if (FlxG::log) {
    FlxG::log->warn(runtime::Dynamic(text));
  } else {
    runtime::Trace::trace(runtime::Dynamic(text));
  }
}

// A band of no rows cannot be drawn; a chunk of 0 is read as smooth.
uint32_t validChunk(uint32_t chunkSize) {
  // Chunk sizes are divisors further on, so 0 has to be replaced before any of that arithmetic.
  if (chunkSize >= 1) return chunkSize;
  warn("FlxGradient: chunkSize 0 is treated as 1");
  return 1;
}

// Draws the gradient at band height, one row for each band; with a chunk size of 1 that is the
// full height. Alpha travels separately in `d.alpha`, and `interpolate` picks blending in RGB over
// linear RGB.
Ref<platform::display::Shape> gradientShape(double width, double bandHeight, const GradientFillData& d,
                                            const FlxGradient::Colors& colors, bool interpolate) {
  using namespace platform::display;
  Ref<Shape> shape = runtime::make<Shape>();
  std::vector<uint32_t> rgb(colors.begin(), colors.end());
  std::vector<double> ratios(d.ratio.begin(), d.ratio.end());
  shape->graphics().beginGradientFill(
      GradientType::LINEAR, rgb, d.alpha, ratios, &d.matrix, SpreadMethod::PAD,
      interpolate ? InterpolationMethod::RGB : InterpolationMethod::LINEAR_RGB, 0);
  shape->graphics().drawRect(0, 0, width, bandHeight);
  return shape;
}

}  // namespace

// Divides by chunkSize without checking it, so callers pass at least 1. The gradient box is as
// tall as the number of bands: height 100 with chunks of 4 gives 25. Rotation comes in degrees,
// and 90 runs the colours from top to bottom.
GradientFillData FlxGradient::createGradientMatrix(int32_t width, int32_t height, const Colors& colors,
                                                   uint32_t chunkSize, int32_t rotation) {
  GradientFillData d;
  d.matrix.createGradientBox(width, double(height) / chunkSize, rotation * std::numbers::pi / 180, 0, 0);
  // The top byte of a colour is its alpha, scaled to the range 0 to 1: 0x80 becomes 128 / 255,
  // about 0.502.
  for (FlxColor c : colors) d.alpha.push_back(double(c.value() >> 24) / 255);
  if (colors.size() <= 2) {
    d.ratio = {0, 255};
    return d;
  }
  // Positions run from 0 to 255 in whole steps: four colours give 0, 85, 170, 255. With three the
  // step is rounded down to 127, and the last position is set to 255 directly so that the final
  // colour still sits at the very end.
  int32_t spread = int32_t(255 / (colors.size() - 1));
  for (size_t i = 0; i + 1 < colors.size(); ++i) d.ratio.push_back(spread * int32_t(i));
  d.ratio.push_back(255);
  return d;
}

Ref<BitmapData> FlxGradient::createGradientBitmapData(uint32_t width, uint32_t height,
                                                      const Colors& colors, uint32_t chunkSize,
                                                      int32_t rotation, bool interpolate) {
  chunkSize = validChunk(chunkSize);
  // Both sides are raised to at least 1, so a bitmap always has a pixel to draw on.
  width = std::max(width, 1u);
  height = std::max(height, 1u);
  GradientFillData d = createGradientMatrix(int32_t(width), int32_t(height), colors, chunkSize, rotation);
  Ref<platform::display::Shape> shape =
      gradientShape(width, double(height) / chunkSize, d, colors, interpolate);
  Ref<BitmapData> data = runtime::make<BitmapData>(int32_t(width), int32_t(height), true, 0u);
  // With one row to a band the shape is already full height and needs no stretching.
  if (chunkSize == 1) {
    data->draw(*shape);
    return data;
  }
  // Rasterise one row per band, then stretch each row to chunkSize rows.
  int32_t bandRows = int32_t(height / chunkSize);
  // Only whole bands are stretched. Height 10 with chunks of 4 gives 2 bands covering 8 rows;
  // height 3 gives none, and the fill below then colours the entire bitmap.
  int32_t covered = bandRows * int32_t(chunkSize);
  if (bandRows > 0) {
    Ref<BitmapData> band = runtime::make<BitmapData>(int32_t(width), bandRows, true, 0u);
    band->draw(*shape);
    platform::geom::Matrix stretch;
    stretch.scale(1, chunkSize);
    data->draw(*band, &stretch);
    band->dispose();
  }
  // Rows left over below the last whole band take the final colour, or stay transparent when there
  // are no colours. In the example of height 10 these are rows 8 and 9; when the chunks divide the
  // height evenly the rectangle has no rows.
  uint32_t last = colors.empty() ? 0u : colors.back().value();
  data->fillRect({0, double(covered), double(width), double(int32_t(height) - covered)}, last);
  return data;
}

// Reads the leftmost pixel of each row, so the result has one colour per row of the bitmap.
// Negative sizes are cut to 0 before the unsigned conversion, where -1 would turn into a huge
// number; the bitmap then has at least one row, and so does the array.
std::vector<FlxColor> FlxGradient::createGradientArray(int32_t width, int32_t height, const Colors& colors,
                                                       uint32_t chunkSize, int32_t rotation,
                                                       bool interpolate) {
  Ref<BitmapData> data = createGradientBitmapData(uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)),
                                                  colors, chunkSize, rotation, interpolate);
  std::vector<FlxColor> out;
  out.reserve(size_t(data->height()));
  for (int y = 0; y < data->height(); ++y) out.push_back(FlxColor(data->getPixel32(0, y)));
  data->dispose();
  return out;
}

Ref<FlxSprite> FlxGradient::createGradientFlxSprite(uint32_t width, uint32_t height, const Colors& colors,
                                                    uint32_t chunkSize, int32_t rotation, bool interpolate) {
  Ref<BitmapData> data = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
  Ref<FlxSprite> sprite = runtime::make<FlxSprite>(0.0, 0.0);
  sprite->set_pixels(data);
  return sprite;
}

// `dest` must not be null. Only width and height are cut to the sprite; destX and destY play no
// part in that cut. The temporary gradient sprite is destroyed once stamped.
FlxSprite* FlxGradient::overlayGradientOnFlxSprite(FlxSprite* dest, int32_t width, int32_t height,
                                                   const Colors& colors, int32_t destX, int32_t destY,
                                                   uint32_t chunkSize, int32_t rotation, bool interpolate) {
  if (dest->width < width) width = runtime::num::floatToInt(dest->width);
  if (dest->height < height) height = runtime::num::floatToInt(dest->height);
  Ref<FlxSprite> gradient = createGradientFlxSprite(uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)),
                                                    colors, chunkSize, rotation, interpolate);
  dest->stamp(gradient.get(), destX, destY);
  gradient->destroy();
  return dest;
}

Ref<BitmapData> FlxGradient::overlayGradientOnBitmapData(const Ref<BitmapData>& dest, int32_t width,
                                                         int32_t height, const Colors& colors,
                                                         int32_t destX, int32_t destY, uint32_t chunkSize,
                                                         int32_t rotation, bool interpolate) {
  width = std::min(width, dest->width());
  height = std::min(height, dest->height());
  Ref<BitmapData> source = createGradientBitmapData(uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)),
                                                    colors, chunkSize, rotation, interpolate);
  // The last argument merges alpha, so translucent gradient colours blend with what `dest` holds
  // instead of replacing it.
  dest->copyPixels(*source, source->rect(), {double(destX), double(destY)}, nullptr, nullptr, true);
  source->dispose();
  return dest;
}

namespace {

// Scripts get an anonymous record with the same three parts, its matrix copied value by value into
// a new FlxMatrix object.
runtime::Dynamic fillDataToDynamic(const GradientFillData& d) {
  const auto& m = d.matrix;
  Ref<math::FlxMatrix> matrix = runtime::make<math::FlxMatrix>(m.a, m.b, m.c, m.d, m.tx, m.ty);
  return runtime::Dynamic(static_cast<runtime::Object*>(runtime::makeAnon({
      {runtime::Symbol("matrix"), runtime::Dynamic(static_cast<runtime::Object*>(matrix.get()))},
      {runtime::Symbol("alpha"), runtime::toDynamic(d.alpha)},
      {runtime::Symbol("ratio"), runtime::toDynamic(d.ratio)},
  }).get()));
}

// Checks the chunk size here because createGradientMatrix does not.
runtime::Dynamic scriptMatrix(int32_t width, int32_t height, FlxGradient::Colors colors, uint32_t chunkSize,
                              int32_t rotation) {
  return fillDataToDynamic(FlxGradient::createGradientMatrix(width, height, colors, validChunk(chunkSize), rotation));
}

}  // namespace

// The defaults fill the trailing parameters and repeat those of the C++ declarations: chunk size
// 1, rotation 90 and interpolation on, preceded by a position of 0, 0 for the overlays.
RUNTIME_REGISTER() {
  using G = FlxGradient;
  using runtime::Dynamic;
  runtime::StaticsBuilder("flixel.util.FlxGradient")
      .staticMethod("createGradientMatrix", &scriptMatrix, {Dynamic(1), Dynamic(90)})
      .staticMethod("createGradientArray", &G::createGradientArray, {Dynamic(1), Dynamic(90), Dynamic(true)})
      .staticMethod("createGradientFlxSprite", &G::createGradientFlxSprite,
                    {Dynamic(1), Dynamic(90), Dynamic(true)})
      .staticMethod("createGradientBitmapData", &G::createGradientBitmapData,
                    {Dynamic(1), Dynamic(90), Dynamic(true)})
      .staticMethod("overlayGradientOnFlxSprite", &G::overlayGradientOnFlxSprite,
                    {Dynamic(0), Dynamic(0), Dynamic(1), Dynamic(90), Dynamic(true)})
      .staticMethod("overlayGradientOnBitmapData", &G::overlayGradientOnBitmapData,
                    {Dynamic(0), Dynamic(0), Dynamic(1), Dynamic(90), Dynamic(true)});
}

}  // namespace flixel::util
