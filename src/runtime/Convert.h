#pragma once
// Conversions between C++ values and Dynamic, used by the registry bindings.
// Enumerations registered with `defineEnum<E>` travel as enumeration values;
// other C++ enums travel as Int.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Enum.h"
#include "runtime/ListView.h"

namespace runtime {

template <class E>
struct EnumBinding {
  static inline const EnumInfo* info = nullptr;
};

template <class T, class Enable = void>
struct Convert;

template <>
struct Convert<Dynamic> {
  static const Dynamic& to(const Dynamic& v) { return v; }
  static const Dynamic& from(const Dynamic& v) { return v; }
};

template <>
struct Convert<bool> {
  static Dynamic to(bool v) { return Dynamic(v); }
  // A Bool only from true-valued data: the Bool itself or a number equal to 1.
  static bool from(const Dynamic& v) { return v.isTrue(); }
};

template <>
struct Convert<int32_t> {
  static Dynamic to(int32_t v) { return Dynamic(v); }
  static int32_t from(const Dynamic& v) { return v.asInt(); }
};

template <>
struct Convert<uint32_t> {
  static Dynamic to(uint32_t v) { return Dynamic(v); }
  static uint32_t from(const Dynamic& v) { return static_cast<uint32_t>(v.asInt()); }
};

template <>
struct Convert<double> {
  static Dynamic to(double v) { return Dynamic(v); }
  static double from(const Dynamic& v) { return v.asFloat(); }
};

template <>
struct Convert<float> {
  static Dynamic to(float v) { return Dynamic(v); }
  static float from(const Dynamic& v) { return static_cast<float>(v.asFloat()); }
};

template <>
struct Convert<std::string> {
  static Dynamic to(const std::string& v) { return Dynamic(v); }
  // Null stays an empty text; other values by their text form.
  static std::string from(const Dynamic& v) { return v.isNull() ? std::string() : v.toString(); }
};

// A list view given where C++ takes an array: an array of the list's items
// as they are now.
template <>
struct Convert<Ref<Array>> {
  static Dynamic to(const Ref<Array>& v) { return Dynamic(static_cast<Object*>(v.get())); }
  static Ref<Array> from(const Dynamic& v) {
    if (auto* view = dynamic_cast<ListView*>(v.asObject())) return view->copy();
    return Ref<Array>(v.asArray());
  }
};

// An array argument: the array itself, or a copy of a list view's items
// that lives as long as the call.
class ArrayArgument {
 public:
  explicit ArrayArgument(const Dynamic& v) : held_(Convert<Ref<Array>>::from(v)) {}
  operator Array*() const { return held_.get(); }

 private:
  Ref<Array> held_;
};

template <>
struct Convert<Array*> {
  static Dynamic to(Array* v) { return Dynamic(static_cast<Object*>(v)); }
  static ArrayArgument from(const Dynamic& v) { return ArrayArgument(v); }
};

template <>
struct Convert<const Array*> {
  static Dynamic to(const Array* v) { return Dynamic(static_cast<const Object*>(v)); }
  static ArrayArgument from(const Dynamic& v) { return ArrayArgument(v); }
};

template <class T>
struct Convert<Ref<T>> {
  static Dynamic to(const Ref<T>& v) { return Dynamic(static_cast<Object*>(v.get())); }
  static Ref<T> from(const Dynamic& v) { return Ref<T>(dynamic_cast<T*>(v.asObject())); }
};

template <class T>
struct Convert<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static Dynamic to(T* v) { return Dynamic(static_cast<Object*>(const_cast<std::remove_const_t<T>*>(v))); }
  static T* from(const Dynamic& v) { return dynamic_cast<T*>(v.asObject()); }
};

template <class E>
struct Convert<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Dynamic to(E v) {
    if (const EnumInfo* info = EnumBinding<E>::info) return Dynamic(static_cast<Object*>(info->value(static_cast<int>(v))));
    return Dynamic(static_cast<int32_t>(v));
  }
  static E from(const Dynamic& v) {
    if (EnumValue* e = v.asEnum()) return static_cast<E>(e->index());
    return static_cast<E>(v.asInt());
  }
};

template <class T>
struct Convert<std::vector<T>> {
  static Dynamic to(const std::vector<T>& v) {
    auto array = makeArray();
    array->items.reserve(v.size());
    for (const auto& item : v) array->items.push_back(Convert<T>::to(item));
    return Dynamic(array);
  }
  static std::vector<T> from(const Dynamic& v) {
    std::vector<T> out;
    if (Array* array = v.asArray()) {
      for (const auto& item : array->items) out.push_back(Convert<T>::from(item));
    } else if (auto* view = dynamic_cast<ListView*>(v.asObject())) {
      for (int32_t i = 0, n = view->get_length(); i < n; ++i) out.push_back(Convert<T>::from(view->get(i)));
    }
    return out;
  }
};

// An optional argument or result: null stands for "not given".
template <class T>
struct Convert<std::optional<T>> {
  static Dynamic to(const std::optional<T>& v) { return v ? Convert<T>::to(*v) : Dynamic(); }
  static std::optional<T> from(const Dynamic& v) {
    if (v.isNull()) return std::nullopt;
    return Convert<T>::from(v);
  }
};

template <class T>
Dynamic toDynamic(const T& v) {
  return Convert<std::decay_t<T>>::to(v);
}

// What `fromDynamic<T>` gives: a T, except that an array argument comes as
// an `ArrayArgument`, which turns into the pointer for the call it is made
// for and keeps a list view's copy alive until then.
template <class T>
struct FromDynamic {
  using type = T;
};
template <>
struct FromDynamic<Array*> {
  using type = ArrayArgument;
};
template <>
struct FromDynamic<const Array*> {
  using type = ArrayArgument;
};

template <class T>
typename FromDynamic<std::decay_t<T>>::type fromDynamic(const Dynamic& v) {
  return Convert<std::decay_t<T>>::from(v);
}

}  // namespace runtime
