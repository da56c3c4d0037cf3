/*
 * Keeps four doubles for a rectangle and derives edges, unions, intersections, hit tests and
 * rotated bounds from them, with instances recycled through one shared pool. A rectangle leaves
 * the pool through `get` or `weak` and returns through `put`; `_inPool` and `_weak` record where
 * it stands. Operations that consume an argument read what they need first and call `putWeak` on
 * it afterwards, because a pooled rectangle may be handed out again and overwritten. The mutators
 * return `this` so calls can be chained, and the block at the end binds the class to the runtime
 * under its registered name.
 */
#include "flixel/math/FlxRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flixel/math/FlxPoint.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace flixel::math {

namespace num = runtime::num;
using util::LabelValuePair;

namespace {

// Turns a null argument into a runtime error before any field is read or written, so a failed call
// leaves this rectangle unchanged.
FlxRect& required(FlxRect* rect) {
  if (!rect) throw runtime::Error("Null rectangle argument");
  return *rect;
}

// A caller's result is wrapped and reused as it is; without one, a strong rectangle comes from the
// pool, and the caller has to `put` it.
runtime::Ref<FlxRect> resultOrNew(FlxRect* result) { return result ? runtime::Ref<FlxRect>(result) : FlxRect::get(); }

// The tolerance is absolute, not relative to the size of the values. A NaN on either side compares
// as not near.
bool near(double a, double b) { return std::abs(a - b) <= 1e-7; }

// Every input is read before `out` is written, so `out` may be either one.
void intersect(const FlxRect& a, const FlxRect& b, FlxRect& out) {
  double right = std::min(b.x + b.width, a.x + a.width);
  double left = std::max(b.x, a.x);
  double top = std::max(b.y, a.y);
  double bottom = std::min(b.y + b.height, a.y + a.height);
  // Touching edges count as no overlap, and so does a negative size, whose right edge lies left of
  // its left edge. The result is then all zeros, not an empty rectangle at the point of contact.
  // For (0, 0, 10, 10) and (5, 5, 10, 10) the edges are 5 and 10 on both axes, which gives (5, 5,
  // 5, 5).
  if (right <= left || top >= bottom) {
    out.set(0, 0, 0, 0);
  } else {
    out.set(left, top, right - left, bottom - top);
  }
}

}  // namespace

// The pool is a function-local static, so it is built on first use, even when that comes from
// another file's static initialisation.
util::FlxPool<FlxRect>& FlxRect::_pool() {
  static util::FlxPool<FlxRect> rects(
      util::PoolFactory<FlxRect>::fromFunction([] { return runtime::make<FlxRect>(); }));
  return rects;
}

runtime::Ref<FlxRect> FlxRect::get(double x, double y, double width, double height) {
  runtime::Ref<FlxRect> rect = _pool().get();
  rect->set(x, y, width, height);
  // Without this reset the next `put` would return early and the rectangle would never get back to
  // the pool. `_weak` needs no reset, since `put` cleared it on the way in.
  rect->_inPool = false;
  return rect;
}

runtime::Ref<FlxRect> FlxRect::weak(double x, double y, double width, double height) {
  runtime::Ref<FlxRect> rect = get(x, y, width, height);
  rect->_weak = true;
  return rect;
}

void FlxRect::construct(double x_, double y_, double width_, double height_) { set(x_, y_, width_, height_); }

void FlxRect::put() {
  // A second `put` does nothing; otherwise the pool would hold the same rectangle twice and could
  // give it to two owners.
  if (_inPool) return;
  _weak = false;
  _inPool = true;
  _pool().putUnsafe(this);
}

void FlxRect::putWeak() {
  // Strong rectangles pass through untouched, which is why operations can call this on every
  // argument they consume.
  if (_weak && !_inPool) put();
}

std::string FlxRect::toString() const {
  return util::FlxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                              LabelValuePair::weak("w", width), LabelValuePair::weak("h", height)});
}

double FlxRect::set_left(double value) {
  // The width must change before `x` does, as the difference needs the old edge. The right edge
  // stays put: with x 10 and width 20, a left of 15 gives width 15 and the right edge is still 30.
  width -= value - x;
  x = value;
  return value;
}

double FlxRect::set_right(double value) {
  // Only the size changes; a value left of `x` gives a negative width.
  width = value - x;
  return value;
}

double FlxRect::set_top(double value) {
  height -= value - y;
  y = value;
  return value;
}

double FlxRect::set_bottom(double value) {
  height = value - y;
  return value;
}

FlxRect* FlxRect::set(double x_, double y_, double width_, double height_) {
  x = x_;
  y = y_;
  width = width_;
  height = height_;
  return this;
}

FlxRect* FlxRect::setPosition(double x_, double y_) {
  x = x_;
  y = y_;
  return this;
}

FlxRect* FlxRect::setSize(double width_, double height_) {
  width = width_;
  height = height_;
  return this;
}

FlxRect* FlxRect::setBounds(double x1, double y1, double x2, double y2) { return set(x1, y1, x2 - x1, y2 - y1); }

FlxRect* FlxRect::setAbs(double x_, double y_, double width_, double height_) {
  // A negative size moves the position to the opposite edge and flips the sign, so the same area
  // is covered: x 10 with width -4 becomes x 6 with width 4.
  return set(width_ > 0 ? x_ : x_ + width_, height_ > 0 ? y_ : y_ + height_, width_ > 0 ? width_ : -width_,
             height_ > 0 ? height_ : -height_);
}

FlxRect* FlxRect::setBoundsAbs(double x1, double y1, double x2, double y2) {
  return setAbs(x1, y1, x2 - x1, y2 - y1);
}

FlxRect* FlxRect::offset(double dx, double dy) { return setPosition(x + dx, y + dy); }

// Position and size are rounded separately, so the right edge is not the floor of the old one: x
// 1.6 and width 2.6 end at 4.2 before, and at 1 + 2 = 3 after.
FlxRect* FlxRect::floor() {
  return set(num::floatToInt(std::floor(x)), num::floatToInt(std::floor(y)), num::floatToInt(std::floor(width)),
             num::floatToInt(std::floor(height)));
}

FlxRect* FlxRect::ceil() {
  return set(num::floatToInt(std::ceil(x)), num::floatToInt(std::ceil(y)), num::floatToInt(std::ceil(width)),
             num::floatToInt(std::ceil(height)));
}

FlxRect* FlxRect::round() {
  return set(num::roundToInt(x), num::roundToInt(y), num::roundToInt(width), num::roundToInt(height));
}

FlxRect* FlxRect::copyFrom(FlxRect* rect) {
  FlxRect& r = required(rect);
  set(r.x, r.y, r.width, r.height);
  r.putWeak();
  return this;
}

FlxRect* FlxRect::copyFromFlash(const FlashRect& rect) { return set(rect.x, rect.y, rect.width, rect.height); }

FlxRect* FlxRect::union_(FlxRect* rect) {
  FlxRect& r = required(rect);
  // Both rectangles are read in full before the argument is released and before `set` overwrites
  // this one. (0, 0, 10, 10) joined with (20, 5, 10, 10) gives (0, 0, 30, 15).
  double minX = std::min(x, r.x), minY = std::min(y, r.y);
  double maxX = std::max(get_right(), r.get_right()), maxY = std::max(get_bottom(), r.get_bottom());
  r.putWeak();
  return set(minX, minY, maxX - minX, maxY - minY);
}

FlxRect* FlxRect::unionWithPoint(const FlxPoint& point) {
  FlxBasePoint& p = point.required();
  // The point acts as a rectangle without size: (0, 0, 10, 10) stretched to (15, -5) becomes (0,
  // -5, 15, 15).
  double minX = std::min(x, p.x), minY = std::min(y, p.y);
  double maxX = std::max(get_right(), p.x), maxY = std::max(get_bottom(), p.y);
  p.putWeak();
  return set(minX, minY, maxX - minX, maxY - minY);
}

FlxRect* FlxRect::fromTwoPoints(const FlxPoint& point1, const FlxPoint& point2) {
  FlxBasePoint& p1 = point1.required();
  FlxBasePoint& p2 = point2.required();
  // The points may be any two opposite corners in either order; the size never comes out negative,
  // and the old bounds play no part.
  double minX = std::min(p1.x, p2.x), minY = std::min(p1.y, p2.y);
  double maxX = std::max(p1.x, p2.x), maxY = std::max(p1.y, p2.y);
  p1.putWeak();
  p2.putWeak();
  return set(minX, minY, maxX - minX, maxY - minY);
}

FlxRect* FlxRect::clipTo(FlxRect* rect) {
  // Neither rectangle is consumed: a weak argument stays in use.
  intersect(*this, required(rect), *this);
  return this;
}

FlxRect* FlxRect::copyTo(FlxRect* rect) const {
  FlxRect& r = required(rect);
  r.set(x, y, width, height);
  r.putWeak();
  return &r;
}

FlxRect::FlashRect FlxRect::copyToFlash() const { return FlashRect(x, y, width, height); }

FlxRect::FlashRect& FlxRect::copyToFlash(FlashRect& rect) const {
  rect.setTo(x, y, width, height);
  return rect;
}

FlxPoint FlxRect::getMidpoint(const FlxPoint& point) const {
  // A given point is written in place and comes back as the result, so it is not released here
  // even if it is weak.
  FlxPoint p = point ? point : FlxPoint::get();
  p->set(x + width * 0.5, y + height * 0.5);
  return p;
}

bool FlxRect::equals(FlxRect* rect) const {
  FlxRect& r = required(rect);
  bool result = near(x, r.x) && near(y, r.y) && near(width, r.width) && near(height, r.height);
  r.putWeak();
  return result;
}

bool FlxRect::overlaps(FlxRect* rect) const {
  FlxRect& r = required(rect);
  // On each axis, both rectangles must start before the other ends. (0, 0, 10, 10) and (10, 0, 5,
  // 5) fail at 10 < 10.
  bool result = r.x < get_right() && x < r.get_right() && r.y < get_bottom() && y < r.get_bottom();
  r.putWeak();
  return result;
}

bool FlxRect::contains(FlxRect* rect) const {
  FlxRect& r = required(rect);
  // Edges are inclusive, so a rectangle contains itself.
  bool result = x <= r.x && get_right() >= r.get_right() && y <= r.y && get_bottom() >= r.get_bottom();
  r.putWeak();
  return result;
}

bool FlxRect::containsPoint(const FlxPoint& point) const {
  FlxBasePoint& p = point.required();
  bool result = containsXY(p.x, p.y);
  p.putWeak();
  return result;
}

bool FlxRect::containsXY(double px, double py) const {
  // All four edges belong to the rectangle, unlike in `overlaps`. With a negative size no point
  // can satisfy both comparisons of that axis.
  return px >= x && px <= get_right() && py >= y && py <= get_bottom();
}

runtime::Ref<FlxRect> FlxRect::intersection(FlxRect* rect, FlxRect* result) const {
  FlxRect& r = required(rect);
  runtime::Ref<FlxRect> out = resultOrNew(result);
  intersect(*this, r, *out);
  r.putWeak();
  return out;
}

runtime::Ref<FlxRect> FlxRect::getRotatedBounds(double degrees, const FlxPoint& origin, FlxRect* result) const {
  FlxPoint o = origin ? origin : FlxPoint::weak(0, 0);
  runtime::Ref<FlxRect> out = resultOrNew(result);
  // `fmod` keeps the sign, so -90 stays -90 and is lifted to 270 below. Whole turns give 0 and
  // copy the rectangle exactly, with no trigonometric rounding.
  double a = std::fmod(degrees, 360);
  if (a == 0) {
    out->set(x, y, width, height);
    o->putWeak();
    return out;
  }
  if (a < 0) a += 360;
  double radians = a * (std::numbers::pi / 180);
  double c = std::cos(radians), s = std::sin(radians);
  double ox = o->x, oy = o->y;
  // The edges relative to the pivot. The branches below rely on left <= right and top <= bottom.
  double left = -ox, right = width - ox, top = -oy, bottom = height - oy;
  double nx, ny;
  // In each quadrant the signs of `c` and `s` decide which corner ends up furthest left and which
  // furthest up, so two corners are enough. A 20 by 10 rectangle at (0, 0) turned by 90 degrees
  // about its corner takes the second branch: nx = 20 * 0 - 10 * 1 = -10 and ny = 0, with size 10
  // by 20, up to rounding.
  if (a < 90) {
    nx = ox + x + left * c - bottom * s;
    ny = oy + y + left * s + top * c;
  } else if (a < 180) {
    nx = ox + x + right * c - bottom * s;
    ny = oy + y + left * s + bottom * c;
  } else if (a < 270) {
    nx = ox + x + right * c - top * s;
    ny = oy + y + right * s + bottom * c;
  } else {
    nx = ox + x + left * c - top * s;
    ny = oy + y + right * s + top * c;
  }
  double nw = std::abs(s * height) + std::abs(c * width);
  double nh = std::abs(c * height) + std::abs(s * width);
  // Written last, since `out` may be this rectangle and the lines above still read its fields.
  out->set(nx, ny, nw, nh);
  o->putWeak();
  return out;
}

// `union` is a C++ keyword, so the method is `union_` in C++ and bound under the plain name.
RUNTIME_REGISTER() {
  using runtime::Args;
  using runtime::Dynamic;
  using R = FlxRect;
  Dynamic zero(0);
  runtime::ClassBuilder<R>("flixel.math.FlxRect")
      .constructor<double, double, double, double>({zero, zero, zero, zero})
      .field("x", &R::x)
      .field("y", &R::y)
      .field("width", &R::width)
      .field("height", &R::height)
      .field("_weak", &R::_weak)
      .field("_inPool", &R::_inPool)
      .staticMethod("get", +[](double x, double y, double w, double h) { return R::get(x, y, w, h); },
                    {zero, zero, zero, zero})
      .staticMethod("weak", +[](double x, double y, double w, double h) { return R::weak(x, y, w, h); },
                    {zero, zero, zero, zero})
      .property("left", &R::get_left, &R::set_left)
      .property("right", &R::get_right, &R::set_right)
      .property("top", &R::get_top, &R::set_top)
      .property("bottom", &R::get_bottom, &R::set_bottom)
      .getter("isEmpty", &R::get_isEmpty)
      .method("put", &R::put)
      .method("putWeak", &R::putWeak)
      .method("destroy", &R::destroy)
      .method("toString", &R::toString)
      .method("set", &R::set)
      .method("setPosition", &R::setPosition)
      .method("setSize", &R::setSize)
      .method("setBounds", &R::setBounds)
      .method("setAbs", &R::setAbs)
      .method("setBoundsAbs", &R::setBoundsAbs)
      .method("offset", &R::offset)
      .method("floor", &R::floor)
      .method("ceil", &R::ceil)
      .method("round", &R::round)
      .method("copyFrom", &R::copyFrom)
      .method("union", &R::union_)
      .method("unionWithPoint", &R::unionWithPoint)
      .method("fromTwoPoints", &R::fromTwoPoints)
      .method("clipTo", &R::clipTo)
      .method("copyTo", &R::copyTo)
      .method("getMidpoint", &R::getMidpoint)
      .method("equals", &R::equals)
      .method("overlaps", &R::overlaps)
      .method("contains", &R::contains)
      .method("containsPoint", &R::containsPoint)
      .method("containsXY", &R::containsXY)
      .method("intersection", &R::intersection)
      .method("getRotatedBounds", &R::getRotatedBounds);
}

}  // namespace flixel::math
