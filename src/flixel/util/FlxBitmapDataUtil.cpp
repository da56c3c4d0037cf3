/*
 * Reads and writes bitmaps pixel by pixel or line by line, and registers most of these helpers for
 * scripts. merge clips its rectangle and point, then mixes channels through mergeColorComponent;
 * compare builds its difference picture with getDiff. addSpacesAndBorders places the frames of a
 * sheet apart and then lets copyBorderPixels fill the borders, so both must compute frame
 * positions in the same way. generateRotations draws through one shared static matrix, which
 * scripts may replace. A bad frame size or rotation count gives a warning and a plain copy, while
 * a bitmap missing from a script call throws.
 */
#include "flixel/util/FlxBitmapDataUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

// Shared by all calls, so its content means nothing between them; generateRotations resets it for
// each cell.
Ref<math::FlxMatrix> FlxBitmapDataUtil::matrix = runtime::make<math::FlxMatrix>();

namespace {

// Falls back to the plain trace output while FlxG::log is not set, so a warning raised that early
// is not lost.
void warn(const std::string& text) {
  if (FlxG::log) {
    FlxG::log->warn(runtime::Dynamic(text));
  } else {
    runtime::Trace::trace(runtime::Dynamic(text));
  }
}

int32_t toInt(double v) { return runtime::num::floatToInt(v); }
int32_t roundInt(double v) { return runtime::num::roundToInt(v); }
int32_t channel(uint32_t argb, int shift) { return int32_t((argb >> shift) & 0xFF); }
// Keeps a value inside its 8 bits before it is shifted into place; a negative or larger one would
// spill into the neighbouring channels.
uint32_t clampByte(int32_t v) { return uint32_t(std::clamp(v, 0, 255)); }

// Comparisons with NaN are false, so without this test a NaN coordinate would pass the range
// checks in clipMerge.
bool anyNaN(const Rectangle& r, const Point& p) {
  return std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height) ||
         std::isnan(p.x) || std::isnan(p.y);
}

// Clips the rectangle to the source and the point to non-negative values,
// in place; false when nothing is left to merge.
bool clipMerge(const BitmapData& src, Rectangle& r, const BitmapData& dst, Point& p) {
  const double sw = src.width(), sh = src.height(), dw = dst.width(), dh = dst.height();
  if (anyNaN(r, p)) return false;
  if (p.x >= dw || p.y >= dh) return false;
  if (r.x >= sw || r.y >= sh || r.x + r.width <= 0 || r.y + r.height <= 0) return false;
  // Each pass only narrows the rectangle, so a few passes settle it.
  for (int pass = 0; pass < 4; ++pass) {
    if (r.x + r.width > sw) r.width = sw - r.x;
    if (r.y + r.height > sh) r.height = sh - r.y;
    // Moving the left edge to 0 moves the destination by the same amount, so each source pixel
    // still lands where it would have without clipping. With r.x = -3, width 10 and p.x = 5 the
    // result is r.x = 0, width 7 and p.x = 8.
    if (r.x < 0) {
      p.x -= r.x;
      r.width += r.x;
      r.x = 0;
    }
    if (r.y < 0) {
      p.y -= r.y;
      r.height += r.y;
      r.y = 0;
    }
    // Tested again because the clipping above may have pushed the point past the right or bottom
    // edge.
    if (p.x >= dw || p.y >= dh) return false;
    // The mirror case: a point left of the destination skips the source columns that would fall
    // outside. With p.x = -2 the source starts 2 columns later and is 2 narrower, which leaves its
    // right edge unchanged.
    if (p.x < 0) {
      r.x -= p.x;
      r.width += p.x;
      p.x = 0;
    }
    if (p.y < 0) {
      r.y -= p.y;
      r.height += p.y;
      p.y = 0;
    }
    bool inside = r.x >= 0 && r.y >= 0 && r.x + r.width <= sw && r.y + r.height <= sh;
    if (inside) break;
  }
  // The width or height can have dropped to zero or below while the edges were moved, which also
  // means there is nothing to merge.
  return r.width > 0 && r.height > 0;
}

}  // namespace

// A weighted mean in 256ths: source 200, dest 100 and multiplier 64 give (12800 + 19200) / 256 =
// 125. The products are formed as doubles, so large arguments do not overflow an int.
int32_t FlxBitmapDataUtil::mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier) {
  double mixed = (double(source) * multiplier + double(dest) * (256 - multiplier)) * (1.0 / 256);
  return toInt(mixed);
}

void FlxBitmapDataUtil::merge(const BitmapData& sourceBitmapData, Rectangle& sourceRect,
                              BitmapData& destBitmapData, Point& destPoint, int32_t redMultiplier,
                              int32_t greenMultiplier, int32_t blueMultiplier, int32_t alphaMultiplier) {
  if (!clipMerge(sourceBitmapData, sourceRect, destBitmapData, destPoint)) return;
  // Rounding comes after clipping, which works on the fractional values; from here on only whole
  // pixels are used.
  const int32_t sx = roundInt(sourceRect.x), sy = roundInt(sourceRect.y);
  const int32_t w = roundInt(sourceRect.width), h = roundInt(sourceRect.height);
  const int32_t dx = roundInt(destPoint.x), dy = roundInt(destPoint.y);
  // Ordered by byte position, lowest first, so that index c matches the shift c * 8 below: blue 0,
  // green 8, red 16, alpha 24.
  const int32_t multipliers[4] = {blueMultiplier, greenMultiplier, redMultiplier, alphaMultiplier};
  for (int32_t i = 0; i < w; ++i) {
    for (int32_t j = 0; j < h; ++j) {
      uint32_t s = sourceBitmapData.getPixel32(sx + i, sy + j);
      uint32_t d = destBitmapData.getPixel32(dx + i, dy + j);
      uint32_t out = 0;
      for (int c = 0; c < 4; ++c) {
        int shift = c * 8;
        // The clamp matters for multipliers outside 0 .. 256: source 200, dest 100 and multiplier
        // 512 mix to 300, which is stored as 255.
        out |= clampByte(mergeColorComponent(channel(s, shift), channel(d, shift), multipliers[c])) << shift;
      }
      destBitmapData.setPixel32(dx + i, dy + j, out);
    }
  }
}

// Wraps a negative difference around 256, so for byte values the result stays in 0 .. 255 and
// depends on the argument order: 20 and 10 give 10, but 10 and 20 give 246.
int32_t FlxBitmapDataUtil::getDiff(int32_t value1, int32_t value2) {
  int32_t diff = value1 - value2;
  return diff < 0 ? diff + 256 : diff;
}

// The result is either a number or a bitmap, hence the Dynamic. The same reference on both sides
// is answered before anything is dereferenced, and width is tested before height, so bitmaps that
// differ in both report -3.
runtime::Dynamic FlxBitmapDataUtil::compare(const Ref<BitmapData>& bitmap1, const Ref<BitmapData>& bitmap2) {
  if (bitmap1 == bitmap2) return runtime::Dynamic(0);
  if (bitmap1->width() != bitmap2->width()) return runtime::Dynamic(-3);
  if (bitmap1->height() != bitmap2->height()) return runtime::Dynamic(-4);
  const int w = bitmap1->width(), h = bitmap1->height();
  // Starts fully transparent, so pixels that are equal can be skipped and stay 0 in the result.
  Ref<BitmapData> diff = runtime::make<BitmapData>(w, h, true, 0u);
  bool differs = false;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      uint32_t p1 = bitmap1->getPixel32(x, y), p2 = bitmap2->getPixel32(x, y);
      if (p1 == p2) continue;
      differs = true;
      uint32_t out;
      if ((p1 & 0xFFFFFF) == (p2 & 0xFFFFFF)) {
        // Only the alpha differs: the difference becomes the alpha of a white pixel. Alphas 0x80
        // and 0x40 give 0x40FFFFFF.
        out = 0x00FFFFFF | clampByte(getDiff(channel(p1, 24), channel(p2, 24))) << 24;
      } else {
        // Once the colours differ the pixel is opaque and holds the channel differences, and a
        // difference in alpha is not recorded. 0xFF102030 against 0xFF101010 gives 0xFF001020.
        out = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8)
          out |= clampByte(getDiff(channel(p1, shift), channel(p2, shift))) << shift;
      }
      diff->setPixel32(x, y, out);
    }
  }
  if (!differs) return runtime::Dynamic(0);
  return runtime::Dynamic(static_cast<runtime::Object*>(diff.get()));
}

// Counts four bytes per pixel, so 100 x 50 gives 20000. The first factor is a double, which keeps
// the product from overflowing an int.
double FlxBitmapDataUtil::getMemorySize(const BitmapData& bitmap) {
  return double(bitmap.width()) * bitmap.height() * 4;
}

// A pixel must match in all 32 bits, alpha included. When pixels changed but positions were not
// requested, the result is an empty list rather than null, so callers must test for null and not
// for emptiness.
std::optional<std::vector<math::FlxPoint>> FlxBitmapDataUtil::replaceColor(BitmapData& bitmapData, FlxColor color,
                                                                           FlxColor newColor, bool fetchPositions,
                                                                           math::FlxRect* rect) {
  int32_t x0 = 0, y0 = 0, w = bitmapData.width(), h = bitmapData.height();
  if (rect) {
    x0 = toInt(rect->x);
    y0 = toInt(rect->y);
    w = toInt(rect->width);
    h = toInt(rect->height);
  }
  // Only pixels inside the bitmap are scanned: a pixel outside reads as 0 and
  // would "match" a transparent colour without anything being written.
  const int32_t left = std::max(x0, 0), top = std::max(y0, 0);
  // The sum is formed in 64 bits because a rectangle far to the right could overflow an int. With
  // x0 = 8, w = 20 and a bitmap 10 wide, right becomes 10; a right edge at or before left leaves
  // the loop empty.
  const int32_t right = int32_t(std::min<int64_t>(int64_t(x0) + std::min(w, bitmapData.width()), bitmapData.width()));
  const int32_t bottom = int32_t(std::min<int64_t>(int64_t(y0) + std::min(h, bitmapData.height()), bitmapData.height()));
  std::vector<math::FlxPoint> positions;
  bool changed = false;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      if (bitmapData.getPixel32(x, y) != color.value()) continue;
      bitmapData.setPixel32(x, y, newColor.value());
      changed = true;
      // Positions are in bitmap coordinates, not relative to rect, and come row by row from the
      // top.
      if (fetchPositions) positions.push_back(math::FlxPoint::get(x, y));
    }
  }
  if (fetchPositions || changed) return positions;
  return std::nullopt;
}

Ref<BitmapData> FlxBitmapDataUtil::addSpacesAndBorders(const BitmapData& bitmap, math::FlxPoint frameSize,
                                                       math::FlxPoint spacing, math::FlxPoint border,
                                                       math::FlxRect* region) {
  Rectangle area = bitmap.rect();
  if (region) area = Rectangle(region->x, region->y, region->width, region->height);
  // Without a frame size the whole area is treated as one frame.
  const int32_t frameW = frameSize ? toInt(frameSize->x) : toInt(area.width);
  const int32_t frameH = frameSize ? toInt(frameSize->y) : toInt(area.height);
  // Must come before the divisions by frameW and frameH below.
  if (frameW <= 0 || frameH <= 0) {
    warn("FlxBitmapDataUtil.addSpacesAndBorders: frame size must be positive");
    return bitmap.clone();
  }
  // Only whole frames count: an area 70 wide with frames of 32 holds 2, and the 6 columns left
  // over are not copied.
  const int32_t across = toInt(area.width / frameW), down = toInt(area.height / frameH);
  const int32_t spaceX = spacing ? toInt(spacing->x) : 0, spaceY = spacing ? toInt(spacing->y) : 0;
  const int32_t borderX = border ? toInt(border->x) : 0, borderY = border ? toInt(border->y) : 0;
  // Spacing goes between frames, a border on both sides of each one. For an area 64 wide, frames
  // of 32, spacing 2 and border 1 this gives 2 + 64 + 4 = 70. Doubles let the size be checked
  // against kMaxSide before it is turned into an int.
  const double width = double(across - 1) * spaceX + toInt(area.width) + 2.0 * borderX * across;
  const double height = double(down - 1) * spaceY + toInt(area.height) + 2.0 * borderY * down;
  if (across < 1 || down < 1 || width < 1 || height < 1 || width > BitmapData::kMaxSide ||
      height > BitmapData::kMaxSide) {
    warn("FlxBitmapDataUtil.addSpacesAndBorders: no frame fits the region");
    return bitmap.clone();
  }
  Ref<BitmapData> result = runtime::make<BitmapData>(toInt(width), toInt(height), true, 0u);
  for (int32_t i = 0; i < across; ++i) {
    for (int32_t j = 0; j < down; ++j) {
      Rectangle from(area.x + double(i) * frameW, area.y + double(j) * frameH, frameW, frameH);
      // One step is frame, two borders and a space. With the numbers above the frames start at x =
      // 1 and x = 37, and the second ends at 69, leaving the last column for its border.
      Point to(double(i) * (frameW + 2 * borderX + spaceX) + borderX,
               double(j) * (frameH + 2 * borderY + spaceY) + borderY);
      result->copyPixels(bitmap, from, to);
    }
  }
  // Runs after the frames are in place, since the borders are copied from their outermost pixels.
  copyBorderPixels(*result, frameW, frameH, spaceX, spaceY, borderX, borderY, across, down);
  return result;
}

// Changes the bitmap in place and expects frames already laid out as addSpacesAndBorders does it.
// Columns are repeated first over the full height, then rows over the full width; the row pass
// thus also copies the new side borders, which fills the corners.
BitmapData& FlxBitmapDataUtil::copyBorderPixels(BitmapData& bitmap, int32_t frameWidth, int32_t frameHeight,
                                                int32_t spaceX, int32_t spaceY, int32_t borderX, int32_t borderY,
                                                int32_t horizontalFrames, int32_t verticalFrames) {
  // Copies inside one bitmap go through a snapshot of the line, so an
  // overlapping source is never read after being written.
  auto copyLine = [&bitmap](Rectangle from, Point to) {
    Ref<BitmapData> line = runtime::make<BitmapData>(int(from.width), int(from.height), true, 0u);
    line->copyPixels(bitmap, from, {0, 0});
    bitmap.copyPixels(*line, line->rect(), to);
  };
  if (bitmap.width() < 1 || bitmap.height() < 1) return bitmap;
  const double fullH = bitmap.height(), fullW = bitmap.width();
  for (int32_t i = 0; i < horizontalFrames && borderX > 0; ++i) {
    const double cx = double(i) * (frameWidth + 2 * borderX + spaceX) + borderX;
    // With borderX = 2, frameWidth 32 and cx = 2, column 2 is copied to columns 1 and 0, and the
    // last column 33 goes to 34 and 35.
    for (int32_t k = 0; k < borderX; ++k) copyLine({cx, 0, 1, fullH}, {cx - k - 1, 0});
    const double last = cx + frameWidth - 1;
    for (int32_t k = 0; k < borderX; ++k) copyLine({last, 0, 1, fullH}, {cx + frameWidth + k, 0});
  }
  for (int32_t j = 0; j < verticalFrames && borderY > 0; ++j) {
    const double cy = double(j) * (frameHeight + 2 * borderY + spaceY) + borderY;
    for (int32_t k = 0; k < borderY; ++k) copyLine({0, cy, fullW, 1}, {0, cy - k - 1});
    const double last = cy + frameHeight - 1;
    for (int32_t k = 0; k < borderY; ++k) copyLine({0, last, fullW, 1}, {0, cy + frameHeight + k});
  }
  return bitmap;
}

Ref<BitmapData> FlxBitmapDataUtil::generateRotations(const BitmapData& brush, int32_t rotations, bool smoothing,
                                                     bool enlargeCells) {
  if (rotations < 1) {
    warn("FlxBitmapDataUtil.generateRotations: rotations must be at least 1");
    return brush.clone();
  }
  int32_t cell = std::max(brush.width(), brush.height());
  // A square's diagonal is about 1.41 times its side, so a factor of 1.5 leaves room for the
  // corners at every angle: a 16 x 16 brush gets cells of 24.
  if (enlargeCells) cell = toInt(cell * 1.5);
  // Gives a nearly square sheet: 16 rotations make 4 x 4, while 10 make 3 rows of 4. At least one
  // rotation is ensured above, so rows is not 0 in the division.
  const int32_t rows = toInt(std::sqrt(double(rotations)));
  const int32_t columns = int32_t(std::ceil(double(rotations) / rows));
  Ref<BitmapData> result = runtime::make<BitmapData>(columns * cell, rows * cell, true, 0u);
  const int32_t halfW = toInt(brush.width() * 0.5), halfH = toInt(brush.height() * 0.5);
  const int32_t centre = toInt(cell * 0.5);
  const double step = 360.0 / rotations;
  double angle = 0;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < columns; ++col) {
      // The order matters: the middle of the brush goes to the origin, is turned there, and is
      // then moved to the middle of its cell. For a cell of 24, row 1 and column 2 that middle is
      // (60, 36).
      matrix->identity();
      matrix->translate(-halfW, -halfH);
      matrix->rotate(angle * std::numbers::pi / 180);
      matrix->translate(double(col) * cell + centre, double(centre) + double(row) * cell);
      result->draw(brush, matrix.get(), nullptr, platform::display::BlendMode::NORMAL, nullptr, smoothing);
      // The angle grows along the rows, so rotation n lies at row n / columns, column n % columns.
      // With 10 rotations in 12 cells the last two reach 360 and 396 degrees and repeat the first
      // two.
      angle += step;
    }
  }
  return result;
}

namespace {

// An argument the script left out reads as null, so the wrappers below can treat omitted and null
// alike.
runtime::Dynamic arg(runtime::Args a, size_t i) { return i < a.size() ? a[i] : runtime::Dynamic(); }

// The helpers take bitmaps by reference, so a null has to be stopped here, before it is
// dereferenced.
Ref<BitmapData> bitmapArg(runtime::Args a, size_t i) {
  Ref<BitmapData> bmd = runtime::fromDynamic<Ref<BitmapData>>(arg(a, i));
  if (!bmd) throw runtime::Error("FlxBitmapDataUtil: a bitmap is required");
  return bmd;
}

Ref<math::FlxMatrix> getMatrix() { return FlxBitmapDataUtil::matrix; }

// Rotations draw through this matrix, so only a real FlxMatrix may replace it.
void setMatrix(const runtime::Dynamic& value) {
  Ref<math::FlxMatrix> m = runtime::fromDynamic<Ref<math::FlxMatrix>>(value);
  if (!m) throw runtime::Error("FlxBitmapDataUtil.matrix must be an FlxMatrix");
  FlxBitmapDataUtil::matrix = m;
}

}  // namespace

RUNTIME_REGISTER() {
  using U = FlxBitmapDataUtil;
  using runtime::Args;
  using runtime::Dynamic;
  // The raw methods unpack their arguments by hand, since their C++ versions take references, raw
  // pointers or optional results. C++ default arguments do not apply there, so each wrapper
  // supplies its own.
  runtime::StaticsBuilder("flixel.util.FlxBitmapDataUtil")
      .staticMethod("mergeColorComponent", &U::mergeColorComponent)
      .staticMethod("compare", &U::compare)
      .staticMethod("getDiff", &U::getDiff)
      .rawStaticMethod("getMemorySize", 1, [](Args a) { return Dynamic(U::getMemorySize(*bitmapArg(a, 0))); })
      .rawStaticMethod("replaceColor", 5,
                       [](Args a) {
                         // The local reference keeps the rectangle alive while its raw pointer is
                         // in use.
                         Ref<math::FlxRect> rect = runtime::fromDynamic<Ref<math::FlxRect>>(arg(a, 4));
                         auto found = U::replaceColor(*bitmapArg(a, 0), runtime::fromDynamic<FlxColor>(arg(a, 1)),
                                                      runtime::fromDynamic<FlxColor>(arg(a, 2)),
                                                      !arg(a, 3).isNull() && arg(a, 3).asBool(), rect.get());
                         return found ? runtime::toDynamic(*found) : Dynamic();
                       })
      .rawStaticMethod("addSpacesAndBorders", 5,
                       [](Args a) {
                         auto point = [&](size_t i) { return runtime::fromDynamic<math::FlxPoint>(arg(a, i)); };
                         Ref<math::FlxRect> region = runtime::fromDynamic<Ref<math::FlxRect>>(arg(a, 4));
                         Ref<BitmapData> out = U::addSpacesAndBorders(*bitmapArg(a, 0), point(1), point(2),
                                                                      point(3), region.get());
                         return Dynamic(static_cast<runtime::Object*>(out.get()));
                       })
      .rawStaticMethod("copyBorderPixels", 9,
                       [](Args a) {
                         // The script gets back the bitmap it passed in, already changed, not a
                         // copy.
                         Ref<BitmapData> bmd = bitmapArg(a, 0);
                         int32_t v[8];
                         for (size_t i = 0; i < 8; ++i) v[i] = arg(a, i + 1).asInt();
                         U::copyBorderPixels(*bmd, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                         return Dynamic(static_cast<runtime::Object*>(bmd.get()));
                       })
      .rawStaticMethod("generateRotations", 4,
                       [](Args a) {
                         // Repeats the default of the C++ declaration; the two must be kept equal.
                         int32_t rotations = arg(a, 1).isNull() ? 16 : arg(a, 1).asInt();
                         bool smoothing = !arg(a, 2).isNull() && arg(a, 2).asBool();
                         bool enlarge = !arg(a, 3).isNull() && arg(a, 3).asBool();
                         Ref<BitmapData> out = U::generateRotations(*bitmapArg(a, 0), rotations, smoothing, enlarge);
                         return Dynamic(static_cast<runtime::Object*>(out.get()));
                       })
      .staticProperty("matrix", &getMatrix, &setMatrix);
}

}  // namespace flixel::util
