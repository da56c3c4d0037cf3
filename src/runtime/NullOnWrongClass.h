#pragma once
// The few object fields whose class promises that a written value of another
// class is stored as none: their readers take null as "none", so for them the
// binder's refusal of such a value is lifted. Called after the field is
// registered; include it only in registration code.

#include "runtime/Bind.h"

namespace runtime {

template <class T, class V, class C>
void storeNullOnWrongClass(ClassInfo* info, const char* name, V C::*member) {
  static_assert(std::is_base_of_v<C, T> && bind::IsObjectValue<V>::value);
  info->ownField(Symbol(name)).set = [member](Object* o, const Dynamic& v) {
    static_cast<T*>(o)->*member = fromDynamic<V>(v);
  };
}

template <class V>
void storeNullOnWrongClass(ClassInfo* info, const char* name, V* var) {
  static_assert(bind::IsObjectValue<V>::value);
  info->ownStatic(Symbol(name)).set = [var](const Dynamic& v) { *var = fromDynamic<V>(v); };
}

}  // namespace runtime
