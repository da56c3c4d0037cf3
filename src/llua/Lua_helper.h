#pragma once
// Named Lua callbacks: a host registers a function under a name, and in its
// Lua state that name becomes a global whose calls run the function with
// the call's arguments and hand its result back. One table of callbacks
// serves every state; a state's global finds its callback by name at each
// call.

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Map.h"

struct lua_State;

namespace llua {

class Lua_helper : public runtime::Object {
  RUNTIME_OBJECT(Lua_helper)
 public:
  using Handler = int (*)(lua_State* l, const std::string& name);

  static runtime::Ref<runtime::StringMap> callbacks;
  // A failing callback raises "CALLBACK ERROR! " and its message in the
  // calling script; otherwise the error is traced and thrown on.
  static bool sendErrorsToLua;

  static bool add_callback(lua_State* l, const std::string& name, const runtime::Dynamic& callback);
  static bool remove_callback(lua_State* l, const std::string& name);
  // One call of the callback `name` with the arguments on the stack; the
  // number of results left for Lua.
  static int callback_handler(lua_State* l, const std::string& name);

  // The native side: the callback globals and the one handler slot that
  // every callback global calls; a host fills the slot before its scripts
  // run.
  static void set_callback_global(lua_State* l, const std::string& name);
  static void clear_callback_global(lua_State* l, const std::string& name);
  static void set_callback_handler(Handler handler);
};

}  // namespace llua
