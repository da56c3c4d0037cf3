/*
 * Tests sprites for overlap by their visible pixels, finds where a segment enters or leaves a
 * rectangle, and builds walls around a camera. pixelPerfectCheck first intersects the screen
 * bounds, then draws rotated or scaled sprites into pooled bitmaps, and leaves the alpha
 * comparison to overlapPixels. It keeps its working values in static rectangles and matrices, so
 * each check overwrites those of the one before and two checks must not run at the same time.
 */
#include "flixel/util/FlxCollision.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/tile/FlxTileblock.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "flixel/util/FlxBitmapDataPool.h"
#include "runtime/Numbers.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using runtime::Ref;

FlxPoint FlxCollision::pointA = FlxPoint::get();
FlxPoint FlxCollision::pointB = FlxPoint::get();
FlxPoint FlxCollision::centerA = FlxPoint::get();
FlxPoint FlxCollision::centerB = FlxPoint::get();
Ref<math::FlxMatrix> FlxCollision::matrixA = runtime::make<math::FlxMatrix>();
Ref<math::FlxMatrix> FlxCollision::matrixB = runtime::make<math::FlxMatrix>();
Ref<math::FlxMatrix> FlxCollision::testMatrix = runtime::make<math::FlxMatrix>();
// These two change meaning during pixelPerfectCheck: first the screen bounds of the sprites, later
// the overlap area within each sprite's bitmap.
Ref<FlxRect> FlxCollision::boundsA = runtime::make<FlxRect>();
Ref<FlxRect> FlxCollision::boundsB = runtime::make<FlxRect>();
Ref<FlxRect> FlxCollision::intersect = runtime::make<FlxRect>();
platform::geom::Rectangle FlxCollision::flashRect;

namespace {

struct Hit {
  double x, y;
};

// Finds the first point of the segment on or in the rectangle, using the line y = m * x + c. For a
// rectangle from (10, 10) to (30, 30) and a segment from (0, 0) to (40, 20), m is 0.5 and the line
// meets the left edge at y = 5, above the top, so the entry is (20, 10).
std::optional<Hit> entry(const FlxRect& rect, double sx, double sy, double ex, double ey) {
  const double L = rect.x, R = rect.x + rect.width, T = rect.y, B = rect.y + rect.height;
  // A start inside or on an edge is its own entry point.
  if (L <= sx && sx <= R && T <= sy && sy <= B) return Hit{sx, sy};
  if ((T > sy && T > ey) || (sy > B && ey > B) || (sx > R && ex > R) || (sx < L && ex < L)) return std::nullopt;
  // A vertical segment has no slope and would divide by zero. It is known to cross the rectangle
  // here, so it enters by the edge nearer to its start.
  if (sx == ex) return Hit{sx, T > sy ? T : B};
  const double m = (sy - ey) / (sx - ex);
  const double c = sy - m * sx;
  const double yL = m * L + c, yR = m * R + c;
  // The line passes over or under the rectangle at both side edges and so misses it.
  if ((T > yL && T > yR) || (B < yL && B < yR)) return std::nullopt;
  const double yEdge = sx < ex ? yL : yR;
  // The slope cannot be 0 in these two divisions: a level line beyond the top or bottom was
  // already refused above.
  if (T > yEdge) return Hit{(T - c) / m, T};
  if (B < yEdge) return Hit{(B - c) / m, B};
  return Hit{sx < ex ? L : R, yEdge};
}

// Alpha of the pixel at the k-th position of an area, 0 outside the bitmap.
uint32_t alphaAt(const platform::display::BitmapData& bmd, const platform::geom::Rectangle& area, int32_t width,
                 int64_t k) {
  // Positions run row by row: with width 10, k = 23 is the pixel 3 to the right and 2 down from
  // the corner of the area.
  const int64_t x = int64_t(area.x) + k % width, y = int64_t(area.y) + k / width;
  if (x < 0 || y < 0 || x >= bmd.width() || y >= bmd.height()) return 0;
  return bmd.getPixel32(double(x), double(y)) >> 24;
}

}  // namespace

namespace {

bool isTransformed(const FlxSprite& s) { return s.angle != 0 || s.scale->x != 1 || s.scale->y != 1; }

// The sprite's frame drawn with its rotation and scale about its origin into
// a pooled bitmap the size of its screen bounds.
Ref<BitmapData> renderTransformed(FlxSprite& sprite, const FlxRect& bounds) {
  math::FlxMatrix& m = *FlxCollision::testMatrix;
  m.identity();
  m.translate(-sprite.origin->x, -sprite.origin->y);
  m.rotate(sprite.angle * std::numbers::pi / 180);
  m.scale(sprite.scale->x, sprite.scale->y);
  m.translate(bounds.width * 0.5, bounds.height * 0.5);
  // The bitmap may have been used before, so a transparent fill is requested; old pixels would
  // count as hits. The caller has to put it back into the pool.
  Ref<BitmapData> out = FlxBitmapDataPool::get(runtime::num::floatToInt(std::floor(bounds.width)),
                                               runtime::num::floatToInt(std::floor(bounds.height)), true, 0u);
  out->draw(*sprite.framePixels, &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, false);
  return out;
}

platform::geom::Rectangle toRectangle(const FlxRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

bool FlxCollision::pixelPerfectCheck(FlxSprite* contact, FlxSprite* target, int32_t alphaTolerance,
                                     FlxCamera* camera) {
  // If one sprite is transformed both are rendered, so that both bitmaps start at the corner of
  // their screen bounds.
  const bool transformed = isTransformed(*contact) || isTransformed(*target);
  contact->getScreenBounds(boundsA, camera);
  target->getScreenBounds(boundsB, camera);
  intersect->set(0, 0, 0, 0);
  boundsA->intersection(boundsB.get(), intersect.get());
  // Written as negations so that a NaN size is refused too. An overlap narrower than one pixel
  // does not count.
  if (!(intersect->width >= 1) || !(intersect->height >= 1)) return false;

  // The matrices only carry the offset of the overlap within each sprite. With bounds starting at
  // x = 100 and the overlap at 110, tx is -10 and is negated again below to give column 10.
  matrixA->identity();
  matrixA->translate(-(intersect->x - boundsA->x), -(intersect->y - boundsA->y));
  matrixB->identity();
  matrixB->translate(-(intersect->x - boundsB->x), -(intersect->y - boundsB->y));
  contact->drawFrame();
  target->drawFrame();
  Ref<BitmapData> bitmapA = contact->framePixels;
  Ref<BitmapData> bitmapB = target->framePixels;
  if (!bitmapA || !bitmapB || bitmapA->disposed() || bitmapB->disposed()) return false;

  const double overlapWidth = runtime::num::floatToInt(intersect->width);
  const double overlapHeight = runtime::num::floatToInt(intersect->height);
  if (transformed) {
    // Needs the screen bounds, so it must run before boundsA and boundsB are overwritten below.
    bitmapA = renderTransformed(*contact, *boundsA);
    bitmapB = renderTransformed(*target, *boundsB);
  }
  boundsA->set(runtime::num::floatToInt(-matrixA->tx), runtime::num::floatToInt(-matrixA->ty), overlapWidth,
               overlapHeight);
  boundsB->set(runtime::num::floatToInt(-matrixB->tx), runtime::num::floatToInt(-matrixB->ty), overlapWidth,
               overlapHeight);
  const platform::geom::Rectangle areaA = toRectangle(*boundsA);
  flashRect = toRectangle(*boundsB);
  const bool hit = overlapPixels(*bitmapA, areaA, *bitmapB, flashRect, alphaTolerance);
  // Only the rendered copies go to the pool. Otherwise the bitmaps are the sprites' own
  // framePixels, which must not be handed to other users.
  if (transformed) {
    FlxBitmapDataPool::put(bitmapA);
    FlxBitmapDataPool::put(bitmapB);
  }
  return hit;
}

Ref<group::FlxTypedGroup> FlxCollision::createCameraWall(FlxCamera* camera, bool placeOutside, int32_t thickness,
                                                         bool adjustWorldBounds) {
  const double X = camera->x, Y = camera->y, W = camera->width, H = camera->height, t = thickness;
  struct Box {
    double x, y, w, h;
  };
  // Left, right, top, bottom. The top and bottom walls take the corners, so the walls do not
  // overlap: a 640 x 480 camera at (0, 0) with thickness 10 gets a left wall at (-10, 0) of 10 x
  // 480 and a top wall at (-10, -10) of 660 x 10.
  const Box outside[] = {{X - t, Y, t, H}, {X + W, Y, t, H}, {X - t, Y - t, W + 2 * t, t}, {X - t, Y + H, W + 2 * t, t}};
  const Box inside[] = {{X, Y + t, t, H - 2 * t}, {X + W - t, Y + t, t, H - 2 * t}, {X, Y, W, t}, {X, Y + H - t, W, t}};
  const Box* boxes = placeOutside ? outside : inside;
  Ref<group::FlxTypedGroup> walls = runtime::make<group::FlxTypedGroup>();
  for (int i = 0; i < 4; ++i) {
    const Box& b = boxes[i];
    Ref<tile::FlxTileblock> wall = runtime::make<tile::FlxTileblock>(
        runtime::num::floatToInt(std::floor(b.x)), runtime::num::floatToInt(std::floor(b.y)),
        runtime::num::floatToInt(b.w), runtime::num::floatToInt(b.h));
    walls->add(wall.get());
  }
  if (adjustWorldBounds && FlxG::worldBounds) {
    // The world bounds must enclose the walls, so they grow by the thickness when the walls stand
    // outside the camera.
    if (placeOutside) {
      FlxG::worldBounds->set(X - t, Y - t, W + 2 * t, H + 2 * t);
    } else {
      FlxG::worldBounds->set(X, Y, W, H);
    }
  }
  return walls;
}

// Writes into result if one is given, else into a point from FlxPoint::get. A miss returns a null
// point and leaves result untouched.
FlxPoint FlxCollision::calcRectEntry(FlxRect* rect, FlxPoint start, FlxPoint end, FlxPoint result) {
  if (!rect || !start || !end) throw runtime::Error("FlxCollision: a rectangle, start and end are required");
  std::optional<Hit> hit = entry(*rect, start->x, start->y, end->x, end->y);
  FlxPoint out;
  if (hit) {
    out = result ? result : FlxPoint::get();
    out->set(hit->x, hit->y);
  }
  // Weak arguments are released only after their last use, on a hit as well as on a miss.
  start->putWeak();
  end->putWeak();
  rect->putWeak();
  return out;
}

// The exit is the entry seen from the other end, so an end point inside the rectangle is returned
// as it is.
FlxPoint FlxCollision::calcRectExit(FlxRect* rect, FlxPoint start, FlxPoint end, FlxPoint result) {
  return calcRectEntry(rect, end, start, result);
}

// Both areas are walked with the width and height of areaA, so they must be equal in size. A pixel
// counts if both alphas reach the tolerance; at 0 even fully transparent pixels do.
bool FlxCollision::overlapPixels(const BitmapData& a, const platform::geom::Rectangle& areaA, const BitmapData& b,
                                 const platform::geom::Rectangle& areaB, int32_t tolerance) {
  const int32_t width = runtime::num::floatToInt(areaA.width);
  const int32_t height = runtime::num::floatToInt(areaA.height);
  if (width <= 0 || height <= 0) return false;
  const int64_t n = int64_t(width) * height;
  auto both = [&](int64_t k) {
    return int32_t(alphaAt(a, areaA, width, k)) >= tolerance && int32_t(alphaAt(b, areaB, width, k)) >= tolerance;
  };
  // Even positions first, then odd ones: a solid overlap is usually found within the first half,
  // and no position is tested twice.
  for (int64_t k = 0; k < n; k += 2)
    if (both(k)) return true;
  for (int64_t k = 1; k < n; k += 2)
    if (both(k)) return true;
  return false;
}

RUNTIME_REGISTER() {
  using C = FlxCollision;
  // Fields are registered by address, so scripts share the working objects with the C++ code. The
  // listed defaults belong to the last parameters: pixelPerfectCheck gets tolerance 1 and a null
  // camera.
  runtime::StaticsBuilder("flixel.util.FlxCollision")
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
      .staticMethod("pixelPerfectCheck", &C::pixelPerfectCheck, {runtime::Dynamic(1), runtime::Dynamic()})
      .staticMethod("calcRectEntry", &C::calcRectEntry)
      .staticMethod("calcRectExit", &C::calcRectExit)
      .staticMethod("createCameraWall", &C::createCameraWall,
                    {runtime::Dynamic(true), runtime::Dynamic(), runtime::Dynamic(false)});
}

}  // namespace flixel::util
