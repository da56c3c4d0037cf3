/*
 * Measures a finished gesture from its two end points and two tick stamps. Distance and angles are
 * computed on each call and not cached, so they follow changes to the points. After destroy the
 * points are gone and those measures read 0, while the duration remains because it needs only the
 * stamps.
 */
#include "flixel/input/FlxSwipe.h"

#include <cmath>
#include <numbers>

#include "flixel/input/GameLink.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"

namespace flixel::input {

void FlxSwipe::construct(int32_t id, math::FlxPoint start, math::FlxPoint end, int32_t startTimeInTicks) {
  ID = id;
  // The handles are moved in without copying the points, so the caller should pass points it is
  // ready to give up.
  startPosition = std::move(start);
  endPosition = std::move(end);
  _startTimeInTicks = startTimeInTicks;
  _endTimeInTicks = gameTicks();
}

void FlxSwipe::destroy() {
  if (startPosition) startPosition->put();
  if (endPosition) endPosition->put();
  // Clearing the handles keeps the swipe from reading points the pool may hand out again, and
  // makes a second destroy do nothing.
  startPosition = nullptr;
  endPosition = nullptr;
}

double FlxSwipe::get_distance() const {
  if (!startPosition || !endPosition) return 0;
  return std::hypot(endPosition->x - startPosition->x, endPosition->y - startPosition->y);
}

double FlxSwipe::get_radians() const {
  if (!startPosition || !endPosition) return 0;
  // Measured from the positive x axis. Since y grows downwards, a swipe from (0, 0) to (0, 10)
  // gives pi / 2, or 90 degrees, and one straight up gives -90. Equal points give 0.
  return std::atan2(endPosition->y - startPosition->y, endPosition->x - startPosition->x);
}

double FlxSwipe::get_degrees() const { return get_radians() * 180 / std::numbers::pi; }

std::string FlxSwipe::toString() const {
  using util::LabelValuePair;
  // A missing point is passed on as a null value, so a destroyed swipe can still be printed.
  auto point = [](const math::FlxPoint& p) { return p ? runtime::Dynamic(p->toString()) : runtime::Dynamic(); };
  return util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("ID", ID),
      LabelValuePair::weak("start", point(startPosition)),
      LabelValuePair::weak("end", point(endPosition)),
      LabelValuePair::weak("distance", get_distance()),
      LabelValuePair::weak("degrees", get_degrees()),
      LabelValuePair::weak("duration", get_duration()),
  });
}

RUNTIME_REGISTER() {
  // The measures are bound as getters without setters; scripts change them through the points and
  // ticks.
  runtime::ClassBuilder<FlxSwipe>("flixel.input.FlxSwipe")
      .constructor<int32_t, math::FlxPoint, math::FlxPoint, int32_t>()
      .field("ID", &FlxSwipe::ID)
      .field("startPosition", &FlxSwipe::startPosition)
      .field("endPosition", &FlxSwipe::endPosition)
      .field("_startTimeInTicks", &FlxSwipe::_startTimeInTicks)
      .field("_endTimeInTicks", &FlxSwipe::_endTimeInTicks)
      .getter("distance", &FlxSwipe::get_distance)
      .getter("radians", &FlxSwipe::get_radians)
      .getter("degrees", &FlxSwipe::get_degrees)
      .getter("duration", &FlxSwipe::get_duration)
      .method("get_distance", &FlxSwipe::get_distance)
      .method("get_radians", &FlxSwipe::get_radians)
      .method("get_degrees", &FlxSwipe::get_degrees)
      .method("get_duration", &FlxSwipe::get_duration)
      .method("destroy", &FlxSwipe::destroy)
      .method("toString", &FlxSwipe::toString);
}

}  // namespace flixel::input
