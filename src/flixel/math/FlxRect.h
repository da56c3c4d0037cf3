#pragma once
// An axis-aligned rectangle of float position and size, pooled like points:
// `get` and `weak` take one from the pool, `put` parks it, and a weak
// rectangle goes back by itself after the first operation that consumes it.
// Sizes may be negative; only `setAbs` and `setBoundsAbs` normalise them.

#include <string>

#include "flixel/util/FlxPool.h"
#include "flixel/util/IFlxPooled.h"
#include "runtime/Object.h"

namespace platform::geom {
struct Rectangle;
}

namespace flixel::math {

class FlxPoint;

class FlxRect : public runtime::Object, public util::IFlxPooled {
  RUNTIME_OBJECT(FlxRect)
 public:
  using FlashRect = platform::geom::Rectangle;

  static util::FlxPool<FlxRect>& _pool();
  static util::FlxPool<FlxRect>& get_pool() { return _pool(); }
  static runtime::Ref<FlxRect> get(double x = 0, double y = 0, double width = 0, double height = 0);
  static runtime::Ref<FlxRect> weak(double x = 0, double y = 0, double width = 0, double height = 0);

  void construct(double x = 0, double y = 0, double width = 0, double height = 0);

  void put() override;
  void putWeak();
  void destroy() override {}
  std::string toString() const override;

  double get_left() const { return x; }
  double set_left(double value);
  double get_right() const { return x + width; }
  double set_right(double value);
  double get_top() const { return y; }
  double set_top(double value);
  double get_bottom() const { return y + height; }
  double set_bottom(double value);
  // A NaN size is not 0.
  bool get_isEmpty() const { return width == 0 || height == 0; }

  FlxRect* set(double x, double y, double width, double height);
  FlxRect* setPosition(double x, double y);
  FlxRect* setSize(double width, double height);
  FlxRect* setBounds(double x1, double y1, double x2, double y2);
  FlxRect* setAbs(double x, double y, double width, double height);
  FlxRect* setBoundsAbs(double x1, double y1, double x2, double y2);
  FlxRect* offset(double dx, double dy);
  FlxRect* floor();
  FlxRect* ceil();
  FlxRect* round();
  FlxRect* copyFrom(FlxRect* rect);
  FlxRect* copyFromFlash(const FlashRect& rect);
  FlxRect* union_(FlxRect* rect);
  FlxRect* unionWithPoint(const FlxPoint& point);
  FlxRect* fromTwoPoints(const FlxPoint& point1, const FlxPoint& point2);
  FlxRect* clipTo(FlxRect* rect);

  FlxRect* copyTo(FlxRect* rect) const;
  FlashRect copyToFlash() const;
  FlashRect& copyToFlash(FlashRect& rect) const;
  FlxPoint getMidpoint(const FlxPoint& point) const;
  bool equals(FlxRect* rect) const;
  // Strict: rectangles that only touch do not overlap.
  bool overlaps(FlxRect* rect) const;
  bool contains(FlxRect* rect) const;
  bool containsPoint(const FlxPoint& point) const;
  bool containsXY(double px, double py) const;
  // Result may be this rectangle or the argument: both are read first.
  runtime::Ref<FlxRect> intersection(FlxRect* rect, FlxRect* result = nullptr) const;
  // The bounds after a rotation about `origin` (relative to the top-left
  // corner; none is the corner itself). Result may be this rectangle.
  runtime::Ref<FlxRect> getRotatedBounds(double degrees, const FlxPoint& origin, FlxRect* result = nullptr) const;

  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool _weak = false;
  bool _inPool = false;
};

}  // namespace flixel::math
