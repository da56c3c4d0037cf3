#pragma once
// A failed protected call of Lua code, with the Lua status that caused it.
// It travels as the value of a runtime::Error, like every thrown value of
// the runtime.

#include <optional>
#include <string>

#include "runtime/Dynamic.h"

struct lua_State;

namespace llua {

class LuaState;

class LuaException : public runtime::Object {
  RUNTIME_OBJECT(LuaException)
 public:
  // Without a message it is derived from the code; for a run-time error
  // (2) it is the text on top of `l`'s stack, left there.
  void construct(const std::optional<std::string>& message = std::nullopt,
                 const runtime::Dynamic& previous = runtime::Dynamic(),
                 const std::optional<int32_t>& code = std::nullopt, lua_State* l = nullptr);
  // The same, given a handle; a closed one counts as none.
  void construct(const std::optional<std::string>& message, const runtime::Dynamic& previous,
                 const std::optional<int32_t>& code, const runtime::Ref<LuaState>& l);

  std::string message;
  runtime::Dynamic previous;
  int32_t error_code = 0;

  std::string toString() const override { return message; }

  // Returns when `status` is 0, else throws the exception of that status.
  static void ifErrorThrow(lua_State* l, int status);
};

}  // namespace llua
