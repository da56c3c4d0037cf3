/*
 * Turns a Lua status into a thrown runtime error whose message comes from a given text, the Lua
 * stack or the status itself. `ifErrorThrow` builds the exception from a raw thread, while the
 * game's side passes a state handle, which is first reduced to its thread.
 */
#include "llua/LuaException.h"

#include <lua.hpp>

#include "llua/LuaState.h"
#include "llua/Lua_helper.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace llua {

using runtime::Dynamic;

void LuaException::construct(const std::optional<std::string>& text, const Dynamic& before,
                             const std::optional<int32_t>& code, lua_State* l) {
  error_code = code.value_or(0);
  previous = before;
  // A given text wins, and the stack is then not read; `error_code` and `previous` are kept either
  // way.
  if (text) {
    message = *text;
    return;
  }
  switch (error_code) {
    case LUA_ERRRUN:
      message = (l ? Lua_helper::read_stack_text(l, -1) : std::nullopt).value_or("Lua Runtime Error: UNKNOWN ERROR?");
      break;
    case LUA_ERRMEM:
      message = "luavm ran out of memory";
      break;
    case LUA_ERRERR:
      message = "LUA_ERRERR";
      break;
    default:
      // No code counts as 0, so an exception built without text or code reads "Lua Error:0".
      message = "Lua Error:" + std::to_string(error_code);
  }
}

void LuaException::construct(const std::optional<std::string>& text, const Dynamic& before,
                             const std::optional<int32_t>& code, const runtime::Ref<LuaState>& l) {
  // With a null thread, a run-time error takes the fixed "UNKNOWN ERROR?" text.
  construct(text, before, code, l && !l->closed() ? l->thread() : nullptr);
}

void LuaException::ifErrorThrow(lua_State* l, int status) {
  if (status == 0) return;
  throw runtime::Error(Dynamic(runtime::make<LuaException>(std::nullopt, Dynamic(), status, l)));
}

RUNTIME_REGISTER() {
  using E = LuaException;
  runtime::ClassBuilder<E>("llua.LuaException")
      .constructor<std::optional<std::string>, Dynamic, std::optional<int32_t>, runtime::Ref<LuaState>>(
          {Dynamic(), Dynamic(), Dynamic(), Dynamic()})
      .field("message", &E::message)
      .field("previous", &E::previous)
      .field("error_code", &E::error_code)
      .rawStaticMethod("ifErrorThrow", 2, [](runtime::Args a) {
        const runtime::Ref<LuaState> l = a.empty() ? nullptr : runtime::fromDynamic<runtime::Ref<LuaState>>(a[0]);
        // A missing status counts as 0, so the call returns without throwing.
        const int status = a.size() > 1 ? a[1].asInt() : 0;
        E::ifErrorThrow(l && !l->closed() ? l->thread() : nullptr, status);
        return Dynamic();
      });
}

}  // namespace llua
