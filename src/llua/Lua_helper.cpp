#include "llua/Lua_helper.h"

#include <lua.hpp>

#include <array>
#include <cstdio>
#include <exception>
#include <span>
#include <vector>

#include "llua/Convert.h"
#include "llua/LuaError.h"
#include "llua/LuaFunction.h"
#include "llua/LuaState.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Trace.h"

namespace llua {

using runtime::Dynamic;

runtime::Ref<runtime::StringMap> Lua_helper::callbacks = runtime::make<runtime::StringMap>();
bool Lua_helper::sendErrorsToLua = true;
std::function<void(const Dynamic&, const runtime::PosInfos*)> Lua_helper::trace = [](const Dynamic& value,
                                                                                     const runtime::PosInfos*) {
  const runtime::PosInfos pos{"llua/Lua", 546, "llua.Lua_helper", "trace", {}};
  runtime::Trace::trace(value, &pos);
};

namespace {

Lua_helper::Handler callbackHandler = nullptr;
Lua_helper::PrintHandler printHandler = nullptr;
int nesting = 0;

// One level of game code entered from Lua. Counted, because every level
// costs native stack that Lua's own limits do not see.
using Nesting = Lua_helper::Level;

// Each game function asks the budget as it is entered; once the call is out
// of time the script ends there, so a loop of game functions ends even
// where the count hook would come only later.
void endIfOutOfTime(lua_State* l) {
  if (runtime::ScriptBudget::spent()) [[unlikely]]
    LuaState::raiseOutOfTime(l, "the script ");
}

int tooDeep(lua_State* l) {
  return luaL_error(l, "game functions nested too deep (more than %d levels)", Lua_helper::kMaxNesting);
}

std::string messageOf(const std::exception& e) {
  const auto* error = dynamic_cast<const runtime::Error*>(&e);
  if (!error) return e.what();
  const Dynamic& value = error->value();
  if (value.isObject() && runtime::Reflect::hasField(value, runtime::Symbol("message"))) {
    const Dynamic message = runtime::Reflect::field(value, runtime::Symbol("message"));
    if (!message.isNull()) return message.toString();
  }
  return value.toString();
}

// The usual values directly, the rest through the full conversion.
inline Dynamic readArgument(lua_State* l, int index) {
  switch (lua_type(l, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return {};
    case LUA_TBOOLEAN:
      return Dynamic(lua_toboolean(l, index) != 0);
    case LUA_TNUMBER:
      return Dynamic(double(lua_tonumber(l, index)));
    default:
      return Convert::fromLua(l, index);
  }
}

// The arguments of one call, without a heap allocation for the usual few.
class Arguments {
 public:
  explicit Arguments(lua_State* l) : count_(size_t(lua_gettop(l))) {
    if (count_ > inline_.size()) more_.resize(count_);
    Dynamic* slots = data();
    for (size_t i = 0; i < count_; ++i) slots[i] = readArgument(l, int(i + 1));
  }
  runtime::Args view() const { return runtime::Args(count_ > inline_.size() ? more_.data() : inline_.data(), count_); }

 private:
  Dynamic* data() { return count_ > inline_.size() ? more_.data() : inline_.data(); }
  size_t count_;
  std::array<Dynamic, 4> inline_;
  std::vector<Dynamic> more_;
};

// The usual results directly, the rest through the full conversion.
void pushResult(lua_State* l, const Dynamic& value) {
  switch (value.type()) {
    case Dynamic::Type::Bool:
      lua_pushboolean(l, value.asBool() ? 1 : 0);
      break;
    case Dynamic::Type::Int:
      lua_pushinteger(l, value.asInt());
      break;
    case Dynamic::Type::Float:
      lua_pushnumber(l, value.asFloat());
      break;
    default:
      Convert::toLua(l, value);
  }
}

// Runs a callback's `body`; false with the message on the stack when it
// failed.
template <class Body>
bool guarded(lua_State* l, LuaState* state, Body&& body) {
  try {
    body();
    return true;
  } catch (const LuaError& e) {
    lua_pushstring(l, e.what());
    return false;
  } catch (const std::exception& e) {
    const std::string message = messageOf(e);
    if (Lua_helper::sendErrorsToLua) {
      lua_pushstring(l, ("CALLBACK ERROR! " + message).c_str());
      return false;
    }
    const runtime::PosInfos pos{"llua/Lua", 594, "llua.Lua_helper", "callback_handler", {}};
    runtime::Trace::trace(Dynamic(message), &pos);
    state->hold(std::current_exception());
    lua_pushstring(l, message.c_str());
    return false;
  }
}

bool dispatch(lua_State* l, LuaState* state, const LuaState::Callback& entry, int& results) {
  return guarded(l, state, [&] {
    // Copies: the call may replace the entry.
    const Dynamic callback = entry.value;
    if (entry.direct) {
      results = entry.direct->callFromLua(l);
      return;
    }
    runtime::Function* function = entry.function;
    const Arguments args(l);
    const Dynamic result = function ? function->call(args.view())
                                    : runtime::Reflect::callMethod(Dynamic(), callback, args.view());
    if (!result.isNull()) {
      pushResult(l, result);
      results = 1;
    }
  });
}

int tracePrint(lua_State* l) {
  if (Nesting::full()) return tooDeep(l);
  const Nesting level;
  const int n = lua_gettop(l);
  luaL_checkstack(l, n + 3, "too many values to print");
  lua_getglobal(l, "tostring");
  for (int i = 1; i <= n; ++i) {
    if (i > 1) lua_pushliteral(l, "\t");
    lua_pushvalue(l, n + 1);
    lua_pushvalue(l, i);
    lua_call(l, 1, 1);
    if (!lua_isstring(l, -1)) return luaL_error(l, "'tostring' must return a string to 'print'");
  }
  lua_concat(l, n > 0 ? 2 * n - 1 : 0);
  size_t length = 0;
  const char* text = lua_tolstring(l, -1, &length);
  if (!printHandler) return 0;
  bool failed = false;
  try {
    const runtime::ScriptBudget::Native native;
    endIfOutOfTime(l);
    printHandler(std::string(text, length));
  } catch (const std::exception& e) {
    lua_pushstring(l, messageOf(e).c_str());
    failed = true;
  }
  return failed ? lua_error(l) : 0;
}

int dispatchEntry(LuaState* state, lua_State* l, const LuaState::Callback& entry) {
  // A removed name keeps its (empty) entry.
  if (entry.value.isNull()) return 0;
  int results = 0;
  bool done;
  {
    const runtime::ScriptBudget::Native native;
    endIfOutOfTime(l);
    done = dispatch(l, state, entry, results);
  }
  if (!done) return luaL_error(l, "%s", lua_tostring(l, -1));
  return results;
}

int dispatchIn(LuaState* state, lua_State* l, std::string_view name) {
  const auto found = state->callbacks.find(name);
  return found == state->callbacks.end() ? 0 : dispatchEntry(state, l, found->second);
}

// What a callback global carries: its state's handle and its entry in the
// state's table, read with one look at the closure.
struct Binding {
  LuaState** handle;
  const LuaState::Callback* entry;
};

// Kept out of the closure, so its usual path stays small: a callback that
// is not a stack-reading function, and a handler set in place of the
// usual one.
[[gnu::noinline]] int dispatchOther(LuaState* state, lua_State* l, const LuaState::Callback* entry) {
  const Nesting level;
  const LuaState::ActiveThread active(state, l);
  return dispatchEntry(state, l, *entry);
}

[[gnu::noinline]] int dispatchByName(LuaState* state, lua_State* l) {
  const Nesting level;
  const LuaState::ActiveThread active(state, l);
  size_t length = 0;
  const char* name = lua_tolstring(l, lua_upvalueindex(1), &length);
  return callbackHandler(l, std::string_view(name ? name : "", name ? length : 0));
}

// Upvalues: the name, and the binding. The state's entry is read only once
// the handle says the state is open: entries stay where they are until the
// state closes, and the handle (its memory is the state's until the state
// is freed) reads null from then on.
int callbackClosure(lua_State* l) {
  const auto* binding = static_cast<const Binding*>(lua_touserdata(l, lua_upvalueindex(2)));
  LuaState* state = binding && binding->handle ? *binding->handle : nullptr;
  if (!state || state->closed() || !callbackHandler) return 0;
  if (Nesting::full()) return tooDeep(l);
  // The usual handler, without finding the state or the name again.
  if (callbackHandler == &Lua_helper::callback_handler) {
    const LuaState::Callback* entry = binding->entry;
    if (!entry) return 0;
    // A function that reads the stack itself, kept alive through the call
    // (which may replace the entry).
    if (LuaStackFunction* direct = entry->direct) {
      const Nesting level;
      const LuaState::ActiveThread active(state, l);
      int results = 0;
      bool done;
      {
        const runtime::Ref<runtime::Function> keep(direct);
        const runtime::ScriptBudget::Native native;
        endIfOutOfTime(l);
        done = guarded(l, state, [&] { results = direct->callFromLua(l); });
      }
      return done ? results : luaL_error(l, "%s", lua_tostring(l, -1));
    }
    return dispatchOther(state, l, entry);
  }
  return dispatchByName(state, l);
}

// A change of a state's globals from the game, as one protected call.
template <class F>
void changeGlobals(lua_State* l, const std::string& name, F&& change) {
  LuaState* state = LuaState::of(l);
  if (!state || state->closed()) return;
  const int status = state->run(change);
  if (status == 0) return;
  lua_State* t = state->thread();
  const std::string message = t ? Lua_helper::read_stack_text(t, -1).value_or("null") : "the state closed";
  if (t) lua_pop(t, 1);
  RUNTIME_TRACE(Dynamic("Lua global " + name + " could not be set: " + message));
}

}  // namespace

Lua_helper::Level::Level() { ++nesting; }
Lua_helper::Level::~Level() { --nesting; }
bool Lua_helper::Level::full() { return nesting >= Lua_helper::kMaxNesting; }

// Past the last argument LuaJIT reads none, whatever the index.
Dynamic luaArgument(lua_State* l, int index) { return readArgument(l, index); }

bool luaStringArgument(lua_State* l, int index, std::string& value) {
  if (lua_type(l, index) != LUA_TSTRING) return false;
  value = lua_tostring(l, index);
  return true;
}

void pushLuaResult(lua_State* l, const Dynamic& value) { pushResult(l, value); }

bool Lua_helper::add_callback(lua_State* l, const std::string& name, const Dynamic& callback) {
  LuaState* state = l ? LuaState::of(l) : nullptr;
  if (!state || state->closed()) return false;
  runtime::Function* function = callback.asFunction();
  state->callbacks[name] = LuaState::Callback{callback, function, dynamic_cast<LuaStackFunction*>(function)};
  callbacks->set(Dynamic(name), callback);
  set_callback_global(l, name);
  return true;
}

bool Lua_helper::remove_callback(lua_State* l, const std::string& name) {
  LuaState* state = l ? LuaState::of(l) : nullptr;
  if (!state || state->closed()) return false;
  if (auto found = state->callbacks.find(name); found != state->callbacks.end()) {
    if (callbacks->get(Dynamic(name)) == found->second.value) callbacks->remove(Dynamic(name));
    // Emptied, not erased: a closure the script kept still points at it.
    found->second = LuaState::Callback{};
  }
  clear_callback_global(l, name);
  return true;
}

int Lua_helper::callback_handler(lua_State* l, std::string_view name) {
  LuaState* state = LuaState::of(l);
  return state ? dispatchIn(state, l, name) : 0;
}

int Lua_helper::print_function(const std::string& text) {
  const runtime::PosInfos pos{"llua/Lua", 532, "llua.Lua_helper", "print_function", {}};
  if (trace) trace(Dynamic(text), &pos);
  return 0;
}

void Lua_helper::register_hxtrace(lua_State* l) {
  set_print_handler(&print_function);
  register_print_library(l);
}

void Lua_helper::set_callback_global(lua_State* l, const std::string& name) {
  LuaState* state = l ? LuaState::of(l) : nullptr;
  if (!state || state->closed()) return;
  LuaState::Callback* entry = &state->callbacks[name];
  changeGlobals(l, name, [&](lua_State* t) {
    lua_pushlstring(t, name.data(), name.size());
    LuaState::pushHandle(t);
    auto** handle = static_cast<LuaState**>(lua_touserdata(t, -1));
    lua_pop(t, 1);
    *static_cast<Binding*>(lua_newuserdata(t, sizeof(Binding))) = Binding{handle, entry};
    lua_pushcclosure(t, &callbackClosure, 2);
    lua_setfield(t, LUA_GLOBALSINDEX, name.c_str());
  });
}

void Lua_helper::clear_callback_global(lua_State* l, const std::string& name) {
  changeGlobals(l, name, [&](lua_State* t) {
    lua_pushnil(t);
    lua_setfield(t, LUA_GLOBALSINDEX, name.c_str());
  });
}

void Lua_helper::set_callback_handler(Handler handler) { callbackHandler = handler; }

void Lua_helper::install_callback_handler() { set_callback_handler(&callback_handler); }

void Lua_helper::set_print_handler(PrintHandler handler) { printHandler = handler; }

void Lua_helper::register_print_library(lua_State* l) {
  changeGlobals(l, "print", [](lua_State* t) {
    static const luaL_Reg list[] = {{"print", &tracePrint}, {nullptr, nullptr}};
    lua_getfield(t, LUA_GLOBALSINDEX, "_G");
    luaL_register(t, nullptr, list);
    lua_settop(t, -2);
  });
}

std::optional<std::string> Lua_helper::read_stack_text(lua_State* l, int index) {
  switch (lua_type(l, index)) {
    case LUA_TSTRING:
      return std::string(lua_tostring(l, index));
    case LUA_TNUMBER: {
      // Lua's own form of a number, without turning the slot into a string.
      char text[LUAI_MAXNUMBER2STR];
      std::snprintf(text, sizeof text, LUA_NUMBER_FMT, lua_tonumber(l, index));
      return std::string(text);
    }
    default:
      return std::nullopt;
  }
}

namespace {

// `trace` as scripts see it: a function of the value and the position (an
// object with `fileName`, `lineNumber`, `className`, `methodName` and
// `customParams`). A function a script put in place is handed back as it
// was given.
struct ScriptTrace {
  Dynamic function;
  void operator()(const Dynamic& value, const runtime::PosInfos* pos) const {
    Dynamic where;
    if (pos)
      where = Dynamic(runtime::makeAnon({{"fileName", Dynamic(pos->fileName)},
                                         {"lineNumber", Dynamic(int32_t(pos->lineNumber))},
                                         {"className", Dynamic(pos->className)},
                                         {"methodName", Dynamic(pos->methodName)},
                                         {"customParams", pos->customParams}}));
    const Dynamic args[] = {value, where};
    runtime::Reflect::callMethod(Dynamic(), function, runtime::Args(args, 2));
  }
};

Dynamic getTrace() {
  if (const auto* own = Lua_helper::trace.target<ScriptTrace>()) return own->function;
  if (!Lua_helper::trace) return {};
  // The function in place now, kept: put back later, it must not call
  // whatever replaced it (itself).
  return Dynamic(runtime::makeFunction(
      [current = Lua_helper::trace](runtime::Args a) {
        runtime::PosInfos pos;
        const runtime::Anon* where = a.size() > 1 ? a[1].asAnon() : nullptr;
        if (where) {
          const auto text = [&](const char* name) {
            const Dynamic v = where->get(runtime::Symbol(name));
            return v.isNull() ? std::string() : v.toString();
          };
          pos = {text("fileName"), where->get(runtime::Symbol("lineNumber")).asInt(), text("className"),
                 text("methodName"), where->get(runtime::Symbol("customParams"))};
        }
        current(a.empty() ? Dynamic() : a[0], where ? &pos : nullptr);
        return Dynamic();
      },
      2));
}

void setTrace(const Dynamic& function) {
  if (function.isNull()) {
    Lua_helper::trace = nullptr;
    return;
  }
  if (!function.asFunction())
    throw runtime::Error("Lua_helper.trace must be a function, not " + function.toString());
  Lua_helper::trace = ScriptTrace{function};
}

}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Lua_helper>("llua.Lua_helper")
      .staticField("callbacks", &Lua_helper::callbacks)
      .staticField("sendErrorsToLua", &Lua_helper::sendErrorsToLua)
      .staticProperty("trace", &getTrace, &setTrace);
}

}  // namespace llua
