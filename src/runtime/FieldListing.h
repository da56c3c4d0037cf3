#pragma once
// Fields that answer by name (read, write, call) but stay out of the
// listing of a class's fields: replaceable functions kept in a field, which
// reflection reports the way it reports methods.

#include "runtime/Symbol.h"

namespace runtime {

class ClassInfo;

// Call before the registry links the classes (in a class's registration).
void unlistField(const ClassInfo* cls, Symbol name);
bool isUnlistedField(const ClassInfo* cls, Symbol name);

}  // namespace runtime
