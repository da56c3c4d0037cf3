#pragma once
// Values across the Lua boundary. Towards Lua: null as nil, Bool, Int,
// Float, String, and arrays, live views of an object's own list, anonymous
// objects and maps with String or object keys as tables; anything else has no Lua form and pushes nil (and
// the conversion answers false), so every conversion pushes exactly one
// value. From Lua: nil as null, booleans, numbers (whole ones from -1 to
// 255 as Int, the rest as Float), strings (up to a zero byte), tables as
// arrays (every key a whole number from 0 up) or anonymous objects, and
// functions as `LuaCallback`s. A table met again inside itself, or nested
// past `kMaxDepth`, reads null there (and the same towards Lua).
//
// A table's keys become names of the game only where they already are ones
// (see `Anon::setText`). What one conversion from Lua builds counts against
// the memory its state may still take; past that the conversion is the
// state's memory error.
//
// `toLua`, `fromLua`, `toNexoObj` and the table pushes work inside a Lua
// call (a callback, or the body of `LuaState::run`); the globals and calls
// below them are calls from the game and protect themselves.

#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"

struct lua_State;

namespace runtime {
class Anon;
}

namespace llua {

class Convert : public runtime::Object {
  RUNTIME_OBJECT(Convert)
 public:
  static constexpr int kMaxDepth = 200;
  // A table of whole keys reads as an array up to its largest key; past
  // `kArrayBound` only while it fills at least one slot in `kArrayFill`
  // (else it reads as an object keyed by the keys' text): one entry at key
  // 16777216 must not make sixteen million slots.
  static constexpr double kArrayBound = 65536.0;
  static constexpr double kArrayFill = 2.0;
  static bool readsAsArray(double largest, size_t entries);

  static bool enableUnsupportedTraces;
  static bool allowFunctions;
  static runtime::Ref<runtime::StringMap> functionReferences;

  static bool toLua(lua_State* l, const runtime::Dynamic& value);
  // Leaves the stack as it was.
  static runtime::Dynamic fromLua(lua_State* l, int index);
  static runtime::Dynamic toNexoObj(lua_State* l, int index);
  static void arrayToLua(lua_State* l, runtime::Array* array);
  static void mapToLua(lua_State* l, runtime::MapObject* map);
  static void anonToLua(lua_State* l, runtime::Anon* object);

  // Calls from the game, each one protected call. A failing call throws a
  // `LuaException` (as a runtime::Error) and leaves its error value on the
  // stack; results stay on the stack for the caller to pop.
  static void setGlobal(lua_State* l, const std::string& name, const runtime::Dynamic& value);
  // With no name the function to call is on top of the stack.
  static runtime::Dynamic callLuaFunction(lua_State* l, const std::optional<std::string>& globalName,
                                          runtime::Array* args = nullptr, bool allResults = false);
  static void callLuaFuncNoReturns(lua_State* l, const std::string& globalName, runtime::Array* args = nullptr);
  // Runs `callback` with the arguments of the current C call; the number of
  // results pushed (0 or 1). Errors are traced and thrown on.
  static int callback_handler(const runtime::Dynamic& callback, lua_State* l,
                              const runtime::Dynamic& target = runtime::Dynamic());
  static void cleanFunctionRefs();
};

}  // namespace llua
