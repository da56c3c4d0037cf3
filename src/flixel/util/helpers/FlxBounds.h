#pragma once
// A minimum and a maximum of any value (numbers, colours, points). The
// holder neither copies nor owns what its values refer to.

#include <optional>
#include <string>
#include <type_traits>

#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Convert.h"

namespace flixel::util::helpers {

namespace detail {

// Omitted: no value, or for dynamic values also null.
template <class T>
bool given(const std::optional<T>& v) {
  if constexpr (std::is_same_v<T, runtime::Dynamic>) {
    return v && !v->isNull();
  } else {
    return v.has_value();
  }
}

// Numbers by value, texts by content, objects by identity.
template <class T>
bool valueEquals(const T& a, const T& b) {
  if constexpr (std::is_class_v<T> && !std::is_same_v<T, runtime::Dynamic> && requires { a.ptr(); }) {
    return a.ptr() == b.ptr();
  } else {
    return a == b;
  }
}

template <class T>
runtime::Dynamic debugValue(const T& v) {
  if constexpr (std::is_class_v<T> && !std::is_same_v<T, runtime::Dynamic> && requires { v.ptr(); }) {
    return runtime::Dynamic(static_cast<runtime::Object*>(v.ptr()));
  } else {
    return runtime::toDynamic(v);
  }
}

}  // namespace detail

template <class T>
class FlxBounds : public runtime::Object {
  RUNTIME_OBJECT(FlxBounds)
 public:
  void construct(T min_, std::optional<T> max_ = std::nullopt) { set(std::move(min_), std::move(max_)); }

  FlxBounds* set(T min_, std::optional<T> max_ = std::nullopt) {
    max = detail::given(max_) ? *max_ : min_;
    min = std::move(min_);
    return this;
  }

  bool equals(const FlxBounds& other) const {
    return detail::valueEquals(min, other.min) && detail::valueEquals(max, other.max);
  }

  std::string toString() const override {
    return FlxStringUtil::getDebugString(
        {LabelValuePair::weak("min", detail::debugValue(min)), LabelValuePair::weak("max", detail::debugValue(max))});
  }

  T min{};
  T max{};
  bool active = true;
};

}  // namespace flixel::util::helpers
