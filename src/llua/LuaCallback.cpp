/*
 * Keeps a Lua value alive through a registry reference so the game can call it later and release
 * it once. A handle made by `fromStack` owns its entry, and `dispose` or the destructor gives it
 * back; one built through `construct` only borrows the number. Each path checks that the state is
 * still open before touching it. Failed calls end in a trace.
 */
#include "llua/LuaCallback.h"

#include <lua.hpp>

#include <exception>
#include <optional>
#include <string>

#include "llua/Convert.h"
#include "llua/Lua_helper.h"
#include "runtime/Bind.h"
#include "runtime/PosInfos.h"
#include "runtime/Trace.h"

namespace llua {

using runtime::Dynamic;

LuaCallback::~LuaCallback() {
  if (!owned_ || !l || l->closed()) return;
  // An exception leaving a destructor would end the program, so it stops here.
  try {
    l->run([this](lua_State* t) { luaL_unref(t, LUA_REGISTRYINDEX, ref); });
  } catch (const std::exception&) {
    // The entry stays until the state closes.
  }
}

void LuaCallback::construct(const runtime::Ref<LuaState>& state, int32_t reference) {
  l = state;
  ref = reference;
}

runtime::Ref<LuaCallback> LuaCallback::fromStack(lua_State* state, int index) {
  const bool function = lua_isfunction(state, index);
  lua_pushvalue(state, index);
  const int reference = luaL_ref(state, LUA_REGISTRYINDEX);
  auto callback = runtime::make<LuaCallback>(runtime::Ref<LuaState>(LuaState::of(state)), reference);
  // Without a `LuaState` for this thread nothing could release the entry later, so the handle
  // doesn't claim it.
  callback->owned_ = callback->l != nullptr;
  callback->function_ = callback->owned_ && function;
  return callback;
}

void LuaCallback::call(runtime::Array* args) {
  if (released_ || !l || l->closed()) return;
  const int count = args ? int(args->items.size()) : 0;
  int status = l->callRef(ref, function_, args ? args->items.data() : nullptr, size_t(count));
  // Only `kNotPlain` leads to this slower route, which converts the arguments inside a protected
  // run. If the entry is not a function, the call quietly does nothing.
  if (status == LuaState::kNotPlain) {
    status = l->run([&](lua_State* t) {
      lua_rawgeti(t, LUA_REGISTRYINDEX, ref);
      if (!lua_isfunction(t, -1)) {
        lua_pop(t, 1);
        return;
      }
      luaL_checkstack(t, count + 1, "too many arguments");
      for (int i = 0; i < count; ++i) Convert::toLua(t, args->items[size_t(i)]);
      lua_call(t, count, 0);
    });
  }
  if (status != 0) failed(status);
}

void LuaCallback::failed(int status) {
  std::optional<std::string> message;
  if (lua_State* t = l->thread()) {
    message = Lua_helper::read_stack_text(t, -1);
    lua_pop(t, 1);
  }
  // An unreadable or empty error value falls back to a text for the status: `LUA_ERRRUN` is traced
  // as "Error on callback: Runtime Error".
  if (!message || message->empty()) {
    switch (status) {
      case LUA_ERRRUN: message = "Runtime Error"; break;
      case LUA_ERRMEM: message = "Memory Allocation Error"; break;
      case LUA_ERRERR: message = "Critical Error"; break;
      default: message = "Unknown Error";
    }
  }
  const runtime::PosInfos pos{"llua/LuaCallback", 37, "llua.LuaCallback", "call", {}};
  runtime::Trace::trace(Dynamic("Error on callback: " + *message), &pos);
}

void LuaCallback::dispose() {
  if (!owned_) return;
  // Cleared before the release, so a second `dispose` or the destructor cannot unref the same
  // number twice. Borrowed handles returned above and stay callable.
  owned_ = false;
  // Whatever the registry later files under the number is not this one's.
  released_ = true;
  if (l && !l->closed()) l->run([this](lua_State* t) { luaL_unref(t, LUA_REGISTRYINDEX, ref); });
}

RUNTIME_REGISTER() {
  using C = LuaCallback;
  runtime::ClassBuilder<C>("llua.LuaCallback")
      .constructor<runtime::Ref<LuaState>, int32_t>()
      .getter("l", &C::get_l)
      .getter("ref", &C::get_ref)
      .method("call", &C::call, {Dynamic()})
      .method("dispose", &C::dispose);
}

}  // namespace llua
