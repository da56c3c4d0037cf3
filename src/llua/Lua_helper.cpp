#include "llua/Lua_helper.h"

#include <lua.hpp>

#include <exception>
#include <vector>

#include "llua/Convert.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/PosInfos.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"

namespace llua {

using runtime::Dynamic;

runtime::Ref<runtime::StringMap> Lua_helper::callbacks = runtime::make<runtime::StringMap>();
bool Lua_helper::sendErrorsToLua = true;

namespace {

Lua_helper::Handler& handlerSlot() {
  static Lua_helper::Handler handler = nullptr;
  return handler;
}

int callbackClosure(lua_State* l) {
  size_t length = 0;
  const char* text = lua_tolstring(l, lua_upvalueindex(1), &length);
  const std::string name = text ? std::string(text, length) : std::string();
  Lua_helper::Handler handler = handlerSlot();
  return handler ? handler(l, name) : 0;
}

std::string messageOf(const runtime::Error& e) {
  const Dynamic value = e.value();
  if (value.isObject() && runtime::Reflect::hasField(value, runtime::Symbol("message"))) {
    const Dynamic message = runtime::Reflect::field(value, runtime::Symbol("message"));
    if (!message.isNull()) return message.toString();
  }
  return value.toString();
}

}  // namespace

bool Lua_helper::add_callback(lua_State* l, const std::string& name, const Dynamic& callback) {
  callbacks->set(Dynamic(name), callback);
  set_callback_global(l, name);
  return true;
}

bool Lua_helper::remove_callback(lua_State* l, const std::string& name) {
  callbacks->remove(Dynamic(name));
  clear_callback_global(l, name);
  return true;
}

int Lua_helper::callback_handler(lua_State* l, const std::string& name) {
  // The Lua error is raised only once every C++ value of the call is gone:
  // the message waits on the Lua stack.
  bool failed = false;
  int results = 0;
  {
    try {
      const Dynamic callback = callbacks->get(Dynamic(name));
      if (callback.isNull()) return 0;
      const int n = lua_gettop(l);
      std::vector<Dynamic> args;
      args.reserve(size_t(n));
      for (int i = 1; i <= n; ++i) args.push_back(Convert::fromLua(l, i));
      const Dynamic result = runtime::Reflect::callMethod(Dynamic(), callback, args);
      if (!result.isNull()) {
        Convert::toLua(l, result);
        results = 1;
      }
    } catch (const std::exception& e) {
      std::string message;
      if (auto* error = dynamic_cast<const runtime::Error*>(&e))
        message = messageOf(*error);
      else
        message = e.what();
      if (!sendErrorsToLua) {
        runtime::PosInfos pos{"llua/Lua", 594, "llua.Lua_helper", "callback_handler"};
        runtime::Trace::trace(Dynamic(message), &pos);
        throw;
      }
      const std::string text = "CALLBACK ERROR! " + message;
      lua_pushlstring(l, text.data(), text.size());
      failed = true;
    }
  }
  if (failed) return lua_error(l);
  return results;
}

void Lua_helper::set_callback_global(lua_State* l, const std::string& name) {
  lua_pushlstring(l, name.data(), name.size());
  lua_pushcclosure(l, &callbackClosure, 1);
  lua_setfield(l, LUA_GLOBALSINDEX, name.c_str());
}

void Lua_helper::clear_callback_global(lua_State* l, const std::string& name) {
  lua_pushnil(l);
  lua_setfield(l, LUA_GLOBALSINDEX, name.c_str());
}

void Lua_helper::set_callback_handler(Handler handler) { handlerSlot() = handler; }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Lua_helper>("llua.Lua_helper")
      .staticField("callbacks", &Lua_helper::callbacks)
      .staticField("sendErrorsToLua", &Lua_helper::sendErrorsToLua);
}

}  // namespace llua
