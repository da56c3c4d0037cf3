#pragma once
// Named Lua callbacks: a host registers a function under a name, and in its
// Lua state that name becomes a global whose calls run the function with
// the call's arguments and hand its result back. Each state keeps its own
// table, so a call always runs what the calling script's own host
// registered (also from a coroutine of that state); a state's entries go
// when it closes. `callbacks` shows the latest registration of each name.
//
// Calls nest (a callback runs another script, which calls back; a coroutine
// resumes another): past `kMaxNesting` levels the call is a Lua error in
// the script that went too deep, long before the native stack would run
// out.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "runtime/PosInfos.h"

struct lua_State;

namespace llua {

class Lua_helper : public runtime::Object {
  RUNTIME_OBJECT(Lua_helper)
 public:
  using Handler = int (*)(lua_State* l, std::string_view name);
  using PrintHandler = int (*)(const std::string& text);

  static constexpr int kMaxNesting = 200;

  // One level of native stack entered from Lua: a game function called, a
  // coroutine resumed (each resume runs on the native stack). Levels of
  // both kinds count together, against `kMaxNesting`.
  class Level {
   public:
    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    static bool full();
  };

  static runtime::Ref<runtime::StringMap> callbacks;
  // A failing callback raises "CALLBACK ERROR! " and its message in the
  // calling script; otherwise the error is traced and rethrown to whoever
  // called into the script.
  static bool sendErrorsToLua;
  // Where printed lines go once `register_hxtrace` replaced `print`.
  static std::function<void(const runtime::Dynamic&, const runtime::PosInfos*)> trace;

  static bool add_callback(lua_State* l, const std::string& name, const runtime::Dynamic& callback);
  // Removes the name from that state only.
  static bool remove_callback(lua_State* l, const std::string& name);
  // One call of the callback `name` with the arguments on the stack; the
  // number of results left for Lua.
  static int callback_handler(lua_State* l, std::string_view name);
  static int print_function(const std::string& text);
  static void register_hxtrace(lua_State* l);

  // The native side. Each change of a state's globals is one protected
  // call; a failure is traced.
  static void set_callback_global(lua_State* l, const std::string& name);
  static void clear_callback_global(lua_State* l, const std::string& name);
  static void set_callback_handler(Handler handler);
  // Makes `callback_handler` the function every callback global enters.
  static void install_callback_handler();
  static void set_print_handler(PrintHandler handler);
  static void register_print_library(lua_State* l);
  // The text of a string or number at `index` (a string up to its first
  // zero byte), left on the stack; null for any other value.
  static std::optional<std::string> read_stack_text(lua_State* l, int index);
};

}  // namespace llua
