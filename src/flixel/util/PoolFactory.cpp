/*
 * Non-template helpers of the pool factory, kept here so that the header can merely
 * forward-declare the class type.
 */
#include "flixel/util/PoolFactory.h"

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace flixel::util::detail {

runtime::Ref<runtime::Object> createFromClass(const runtime::ClassInfo* cls) {
  if (!cls) return nullptr;
  return cls->create();
}

void throwNullFactory() { throw runtime::Error("The pool has no factory to make a new object"); }

}  // namespace flixel::util::detail
