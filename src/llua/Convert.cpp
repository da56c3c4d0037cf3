#include "llua/Convert.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/Bind.h"

namespace llua {

using runtime::Dynamic;

Dynamic Convert::fromLua(lua_State* l, int index) {
  switch (lua_type(l, index)) {
    case LUA_TBOOLEAN:
      return Dynamic(lua_toboolean(l, index) != 0);
    case LUA_TNUMBER: {
      const double n = lua_tonumber(l, index);
      if (std::floor(n) == n && n >= INT32_MIN && n <= INT32_MAX) return Dynamic(int32_t(n));
      return Dynamic::rawFloat(n);
    }
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(l, index, &length);
      return Dynamic(std::string(text, length));
    }
    default:
      return Dynamic();
  }
}

void Convert::toLua(lua_State* l, const Dynamic& value) {
  if (value.isBool()) {
    lua_pushboolean(l, value.asBool() ? 1 : 0);
  } else if (value.isInt()) {
    lua_pushinteger(l, value.asInt());
  } else if (value.isFloat()) {
    lua_pushnumber(l, value.asFloat());
  } else if (value.isString()) {
    const std::string text = value.toString();
    lua_pushlstring(l, text.data(), text.size());
  } else {
    lua_pushnil(l);
  }
}

RUNTIME_REGISTER() { runtime::ClassBuilder<Convert>("llua.Convert"); }

}  // namespace llua
