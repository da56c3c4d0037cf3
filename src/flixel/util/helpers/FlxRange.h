/*
 * Pairs two values of one type, with construct passing through set so that both fill a missing end
 * from the start. Comparison and printing go through the shared detail helpers, which lets one
 * body serve plain values, object handles and dynamic values.
 */
#pragma once
// A start and an end value of a property that changes over time.

#include "flixel/util/helpers/FlxBounds.h"

namespace flixel::util::helpers {

template <class T>
class FlxRange : public runtime::Object {
  RUNTIME_OBJECT(FlxRange)
 public:
  void construct(T start_, std::optional<T> end_ = std::nullopt) { set(std::move(start_), std::move(end_)); }

  FlxRange* set(T start_, std::optional<T> end_ = std::nullopt) {
    // The end is settled first because the next line moves start_ away; set(5) gives 5 to 5.
    end = detail::given(end_) ? *end_ : start_;
    start = std::move(start_);
    return this;
  }

  bool equals(const FlxRange& other) const {
    return detail::valueEquals(start, other.start) && detail::valueEquals(end, other.end);
  }

  std::string toString() const override {
    return FlxStringUtil::getDebugString({LabelValuePair::weak("start", detail::debugValue(start)),
                                          LabelValuePair::weak("end", detail::debugValue(end))});
  }

  T start{};
  T end{};
  bool active = true;
};

}  // namespace flixel::util::helpers
