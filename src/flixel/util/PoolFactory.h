#pragma once
// How a pool makes a new object when it has none parked: a function without
// arguments. A default-constructed factory is null and throws when called.

#include <functional>
#include <utility>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace runtime {
class ClassInfo;
}

namespace flixel::util {

namespace detail {
// A new instance through the registry with no arguments; null for no class.
runtime::Ref<runtime::Object> createFromClass(const runtime::ClassInfo* cls);
[[noreturn]] void throwNullFactory();
}  // namespace detail

template <class T>
class PoolFactory {
 public:
  using Function = std::function<runtime::Ref<T>()>;

  PoolFactory() = default;
  PoolFactory(std::nullptr_t) {}

  static PoolFactory fromFunction(Function fn) {
    PoolFactory f;
    f.fn_ = std::move(fn);
    return f;
  }
  static Function getFunction(const PoolFactory& factory) { return factory.fn_; }

  // Instances of a registered class made without arguments; an instance
  // that is not a T reads as null, and so does every call for a null class.
  static PoolFactory fromClass(const runtime::ClassInfo* cls) {
    return fromFunction([cls]() -> runtime::Ref<T> {
      runtime::Ref<runtime::Object> obj = detail::createFromClass(cls);
      return runtime::Ref<T>(dynamic_cast<T*>(obj.get()));
    });
  }
  static PoolFactory fromClass(const runtime::Dynamic& cls) { return fromClass(cls.asClass()); }

  explicit operator bool() const { return static_cast<bool>(fn_); }

  runtime::Ref<T> operator()() const {
    if (!fn_) detail::throwNullFactory();
    return fn_();
  }

 private:
  Function fn_;
};

}  // namespace flixel::util
