#pragma once
// Values across the Lua boundary. What exists so far carries the plain
// values: nil, booleans, numbers (whole ones within 32 bits as Int) and
// strings; anything else reads as null and is pushed as nil.

#include "runtime/Dynamic.h"

struct lua_State;

namespace llua {

class Convert : public runtime::Object {
  RUNTIME_OBJECT(Convert)
 public:
  // The value at stack index `index`.
  static runtime::Dynamic fromLua(lua_State* l, int index);
  // Pushes one value.
  static void toLua(lua_State* l, const runtime::Dynamic& value);
};

}  // namespace llua
