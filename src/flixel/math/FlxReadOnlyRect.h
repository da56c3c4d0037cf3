#pragma once
// A view of a rectangle without its mutating operations: the view reads
// through to the rectangle, which can still change through other handles.

#include "flixel/math/FlxRect.h"

namespace flixel::math {

class FlxReadOnlyRect {
 public:
  FlxReadOnlyRect() = default;
  FlxReadOnlyRect(runtime::Ref<FlxRect> rect) : rect_(std::move(rect)) {}

  static FlxReadOnlyRect get(double x = 0, double y = 0, double width = 0, double height = 0) {
    return FlxRect::get(x, y, width, height);
  }
  static FlxReadOnlyRect weak(double x = 0, double y = 0, double width = 0, double height = 0) {
    return FlxRect::weak(x, y, width, height);
  }

  double x() const { return rect_->x; }
  double y() const { return rect_->y; }
  double width() const { return rect_->width; }
  double height() const { return rect_->height; }
  double left() const { return rect_->get_left(); }
  double right() const { return rect_->get_right(); }
  double top() const { return rect_->get_top(); }
  double bottom() const { return rect_->get_bottom(); }
  bool isEmpty() const { return rect_->get_isEmpty(); }

  // Every query of the rectangle; the mutating operations are out of reach.
  const FlxRect* operator->() const { return rect_.get(); }
  void put() const { rect_->put(); }
  void putWeak() const { rect_->putWeak(); }

 private:
  runtime::Ref<FlxRect> rect_;
};

}  // namespace flixel::math
