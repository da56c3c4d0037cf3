#pragma once
// A range of start values and a range of end values. One argument is
// enough: the others default along a chain (see `construct` and `set`,
// which differ in where an omitted end maximum comes from).

#include "flixel/util/helpers/FlxBounds.h"

namespace flixel::util::helpers {

template <class T>
class FlxRangeBounds : public runtime::Object {
  RUNTIME_OBJECT(FlxRangeBounds)
 public:
  using Opt = std::optional<T>;

  // An omitted end maximum is the start maximum.
  void construct(T startMin, Opt startMax = std::nullopt, Opt endMin = std::nullopt, Opt endMax = std::nullopt) {
    start = runtime::make<FlxBounds<T>>(startMin, startMax);
    T endLow = detail::given(endMin) ? *endMin : startMin;
    end = runtime::make<FlxBounds<T>>(endLow, detail::given(endMax) ? *endMax : start->max);
  }

  // An omitted end maximum is the new end minimum when that was given, else
  // the start maximum.
  FlxRangeBounds* set(T startMin, Opt startMax = std::nullopt, Opt endMin = std::nullopt, Opt endMax = std::nullopt) {
    start->min = startMin;
    start->max = detail::given(startMax) ? *startMax : start->min;
    end->min = detail::given(endMin) ? *endMin : start->min;
    if (detail::given(endMax)) {
      end->max = *endMax;
    } else {
      end->max = detail::given(endMin) ? end->min : start->max;
    }
    return this;
  }

  bool equals(const FlxRangeBounds& other) const {
    return detail::valueEquals(start->min, other.start->min) && detail::valueEquals(start->max, other.start->max) &&
           detail::valueEquals(end->min, other.end->min) && detail::valueEquals(end->max, other.end->max);
  }

  std::string toString() const override {
    return FlxStringUtil::getDebugString({LabelValuePair::weak("start.min", detail::debugValue(start->min)),
                                          LabelValuePair::weak("start.max", detail::debugValue(start->max)),
                                          LabelValuePair::weak("end.min", detail::debugValue(end->min)),
                                          LabelValuePair::weak("end.max", detail::debugValue(end->max))});
  }

  runtime::Ref<FlxBounds<T>> start;
  runtime::Ref<FlxBounds<T>> end;
  bool active = true;
};

}  // namespace flixel::util::helpers
