#pragma once
// A downcast that asks the object's registered class first. A dynamic cast
// walks the object's type ancestry, and the per-frame walks over notes,
// receptors and script hosts would make thousands of them a frame; an
// object whose registered class is exactly `T`'s is a `T` (or a subclass
// without a registration of its own), so only other objects pay for the
// dynamic cast.

#include <type_traits>
#include <typeinfo>

#include "runtime/Object.h"

namespace runtime {

// The type record of `o`'s class. The program is linked whole, so each class
// has one record and records compare by address, with no call. Asked from a
// function of its own: inside a template, GCC 12 may give the record of the
// static type for `typeid(*pointer)`.
inline const std::type_info* typeRecordOf(const Object& o) { return &typeid(o); }

// `o` when its registered class is exactly `T`'s, else null, with no cast:
// for callers that try several classes and leave the dynamic casts for last.
template <class T>
T* exactCast(Object* o) {
  static_assert(std::is_same_v<typename T::RuntimeSelf, T>, "T must declare its own registry slot");
  if (!o) return nullptr;
  const ClassInfo* cls = T::staticClassSlot();
  return cls && o->getClass() == cls ? static_cast<T*>(o) : nullptr;
}

template <class T>
T* exactOrDynamicCast(Object* o) {
  if (o && typeRecordOf(*o) == &typeid(T)) return static_cast<T*>(o);
  if (T* exact = exactCast<T>(o)) return exact;
  return dynamic_cast<T*>(o);
}

}  // namespace runtime
