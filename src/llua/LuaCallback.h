#pragma once
// A Lua function held by the game: a reference to it in its state's
// registry. The entry is released when the last holder drops the handle
// (or at `dispose`), so a script that hands the game a new function every
// frame does not fill its registry. Calls after the state closed do
// nothing.

#include <cstdint>

#include "llua/LuaState.h"
#include "runtime/Array.h"

namespace llua {

class LuaCallback : public runtime::Object {
  RUNTIME_OBJECT(LuaCallback)
 public:
  ~LuaCallback() override;
  // A handle to whatever `ref` names; made this way it never releases the
  // entry, which is not its own.
  void construct(const runtime::Ref<LuaState>& state, int32_t ref);
  // Takes the function on top of `l`'s stack into the registry (it stays
  // on the stack) and owns that entry. Inside a Lua call.
  static runtime::Ref<LuaCallback> fromStack(lua_State* l, int index);

  // Calls the function with the arguments; an error is traced as
  // "Error on callback: " and its message, never thrown.
  void call(runtime::Array* args = nullptr);
  void dispose();

  const runtime::Ref<LuaState>& get_l() const { return l; }
  int32_t get_ref() const { return ref; }

  runtime::Ref<LuaState> l;
  int32_t ref = -2;

 private:
  // Reports a failed call.
  [[gnu::cold]] void failed(int status);

  bool owned_ = false;
  bool released_ = false;
  // The entry was made from a function and is this handle's own: it holds
  // that function until released.
  bool function_ = false;
};

}  // namespace llua
