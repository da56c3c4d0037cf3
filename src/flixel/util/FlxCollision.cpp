#include "flixel/util/FlxCollision.h"

#include <cmath>
#include <optional>

#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace flixel::util {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;

FlxPoint FlxCollision::pointA = FlxPoint::get();
FlxPoint FlxCollision::pointB = FlxPoint::get();
FlxPoint FlxCollision::centerA = FlxPoint::get();
FlxPoint FlxCollision::centerB = FlxPoint::get();
Ref<math::FlxMatrix> FlxCollision::matrixA = runtime::make<math::FlxMatrix>();
Ref<math::FlxMatrix> FlxCollision::matrixB = runtime::make<math::FlxMatrix>();
Ref<math::FlxMatrix> FlxCollision::testMatrix = runtime::make<math::FlxMatrix>();
Ref<FlxRect> FlxCollision::boundsA = runtime::make<FlxRect>();
Ref<FlxRect> FlxCollision::boundsB = runtime::make<FlxRect>();
Ref<FlxRect> FlxCollision::intersect = runtime::make<FlxRect>();
platform::geom::Rectangle FlxCollision::flashRect;

namespace {

struct Hit {
  double x, y;
};

std::optional<Hit> entry(const FlxRect& rect, double sx, double sy, double ex, double ey) {
  const double L = rect.x, R = rect.x + rect.width, T = rect.y, B = rect.y + rect.height;
  if (L <= sx && sx <= R && T <= sy && sy <= B) return Hit{sx, sy};
  if ((T > sy && T > ey) || (sy > B && ey > B) || (sx > R && ex > R) || (sx < L && ex < L)) return std::nullopt;
  if (sx == ex) return Hit{sx, T > sy ? T : B};
  const double m = (sy - ey) / (sx - ex);
  const double c = sy - m * sx;
  const double yL = m * L + c, yR = m * R + c;
  if ((T > yL && T > yR) || (B < yL && B < yR)) return std::nullopt;
  const double yEdge = sx < ex ? yL : yR;
  if (T > yEdge) return Hit{(T - c) / m, T};
  if (B < yEdge) return Hit{(B - c) / m, B};
  return Hit{sx < ex ? L : R, yEdge};
}

// Alpha of the pixel at the k-th position of an area, 0 outside the bitmap.
uint32_t alphaAt(const platform::display::BitmapData& bmd, const platform::geom::Rectangle& area, int32_t width,
                 int64_t k) {
  const int64_t x = int64_t(area.x) + k % width, y = int64_t(area.y) + k / width;
  if (x < 0 || y < 0 || x >= bmd.width() || y >= bmd.height()) return 0;
  return bmd.getPixel32(double(x), double(y)) >> 24;
}

}  // namespace

FlxPoint FlxCollision::calcRectEntry(FlxRect* rect, FlxPoint start, FlxPoint end, FlxPoint result) {
  if (!rect || !start || !end) throw runtime::Error("FlxCollision: a rectangle, start and end are required");
  std::optional<Hit> hit = entry(*rect, start->x, start->y, end->x, end->y);
  FlxPoint out;
  if (hit) {
    out = result ? result : FlxPoint::get();
    out->set(hit->x, hit->y);
  }
  start->putWeak();
  end->putWeak();
  rect->putWeak();
  return out;
}

FlxPoint FlxCollision::calcRectExit(FlxRect* rect, FlxPoint start, FlxPoint end, FlxPoint result) {
  return calcRectEntry(rect, end, start, result);
}

bool FlxCollision::overlapPixels(const BitmapData& a, const platform::geom::Rectangle& areaA, const BitmapData& b,
                                 const platform::geom::Rectangle& areaB, int32_t tolerance) {
  const int32_t width = runtime::num::floatToInt(areaA.width);
  const int32_t height = runtime::num::floatToInt(areaA.height);
  if (width <= 0 || height <= 0) return false;
  const int64_t n = int64_t(width) * height;
  auto both = [&](int64_t k) {
    return int32_t(alphaAt(a, areaA, width, k)) >= tolerance && int32_t(alphaAt(b, areaB, width, k)) >= tolerance;
  };
  for (int64_t k = 0; k < n; k += 2)
    if (both(k)) return true;
  for (int64_t k = 1; k < n; k += 2)
    if (both(k)) return true;
  return false;
}

RUNTIME_REGISTER() {
  using C = FlxCollision;
  runtime::ClassBuilder<C>("flixel.util.FlxCollision")
      .staticField("pointA", &C::pointA)
      .staticField("pointB", &C::pointB)
      .staticField("centerA", &C::centerA)
      .staticField("centerB", &C::centerB)
      .staticField("matrixA", &C::matrixA)
      .staticField("matrixB", &C::matrixB)
      .staticField("testMatrix", &C::testMatrix)
      .staticField("boundsA", &C::boundsA)
      .staticField("boundsB", &C::boundsB)
      .staticField("intersect", &C::intersect)
      .staticMethod("calcRectEntry", &C::calcRectEntry)
      .staticMethod("calcRectExit", &C::calcRectExit);
}

}  // namespace flixel::util
