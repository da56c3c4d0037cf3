#pragma once
// Registration of a class made only of statics (helper classes, constant
// tables): no instances, no constructor, just static functions and fields.
//
//   RUNTIME_REGISTER() {
//     runtime::StaticsBuilder("flixel.util.FlxSort")
//         .staticField("ASCENDING", &FlxSort::ASCENDING)
//         .staticMethod("byValues", &FlxSort::byValues);
//   }

#include <string>

#include "runtime/Bind.h"

namespace runtime {

class StaticsBuilder {
 public:
  explicit StaticsBuilder(std::string name) : info_(Registry::defineClass(std::move(name))) {}

  ClassInfo* info() const { return info_; }

  template <class F>
  StaticsBuilder& staticMethod(const char* name, F* fn, Defaults defaults = {}) {
    StaticInfo& s = info_->ownStatic(Symbol(name));
    s.arity = static_cast<int>(bind::Free<F*>::arity);
    s.call = [fn, defaults](Args args) { return bind::Free<F*>::invoke(fn, args, defaults); };
    return *this;
  }

  StaticsBuilder& rawStaticMethod(const char* name, int arity, std::function<Dynamic(Args)> fn) {
    StaticInfo& s = info_->ownStatic(Symbol(name));
    s.arity = arity;
    s.call = std::move(fn);
    return *this;
  }

  template <class V>
  StaticsBuilder& staticField(const char* name, V* var) {
    StaticInfo& s = info_->ownStatic(Symbol(name));
    s.get = [var]() { return toDynamic(*var); };
    if constexpr (!std::is_const_v<V>) {
      s.set = [var](const Dynamic& v) { *var = fromDynamic<V>(v); };
    }
    return *this;
  }

  template <class G, class S = std::nullptr_t>
  StaticsBuilder& staticProperty(const char* name, G* get, S set = nullptr) {
    StaticInfo& s = info_->ownStatic(Symbol(name));
    s.get = [get]() { return toDynamic(get()); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      s.set = [set](const Dynamic& v) { bind::Free<S>::invoke(set, Args(&v, 1), {}); };
    }
    return *this;
  }

 private:
  ClassInfo* info_;
};

}  // namespace runtime
