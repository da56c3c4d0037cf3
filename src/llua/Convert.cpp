/*
 * Carries values between the game's dynamic type and the Lua stack, and calls in both directions
 * across it. Reader turns Lua values into game values and Writer does the reverse; both track the
 * containers they are inside, to stop at cycles and at a depth limit. Conversions can raise Lua
 * errors, so setting globals and calling functions run inside the state's protected calls, and a
 * failed status is rethrown as an exception. Scripts reach the same functions with a state handle
 * in place of the raw pointer.
 */
#include "llua/Convert.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "llua/LuaCallback.h"
#include "llua/LuaException.h"
#include "llua/LuaState.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/ListView.h"
#include "runtime/PosInfos.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"

namespace llua {

using runtime::Dynamic;

// While this is off, values with no counterpart become nil or null without a message.
bool Convert::enableUnsupportedTraces = false;
bool Convert::allowFunctions = true;
runtime::Ref<runtime::StringMap> Convert::functionReferences = runtime::make<runtime::StringMap>();

namespace {

// A negative index counts from the top and would shift with each push. With three values on the
// stack, -1 becomes 3 + (-1) + 1 = 3. Pseudo-indices, at or below LUA_REGISTRYINDEX, are not stack
// positions and pass through unchanged.
int absolute(lua_State* l, int index) {
  return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(l) + index + 1 : index;
}

void traceUnsupported(const Dynamic& value) {
  if (!Convert::enableUnsupportedTraces) return;
  const runtime::PosInfos pos{"llua/Convert", 66, "llua.Convert", "toLua", {}};
  runtime::Trace::trace(Dynamic("Nexo value of " + value.toString() + " of type " +
                                runtime::Type::typeOfValue(value).toString() + " not supported!"),
                        &pos);
}

// Reads one value; remembers the tables it is inside, so a table that
// holds itself ends where it repeats. What one conversion makes on the game's
// side counts against what its state may still take: past that it is the
// state's memory error, as if Lua itself had run out.
class Reader {
 public:
  explicit Reader(lua_State* l) : l_(l) {}

  Dynamic value(int index) {
    switch (const int type = lua_type(l_, index)) {
      case LUA_TNIL:
        return {};
      case LUA_TBOOLEAN:
        return Dynamic(lua_toboolean(l_, index) != 0);
      case LUA_TNUMBER:
        // Whole numbers also arrive as doubles.
        return Dynamic(double(lua_tonumber(l_, index)));
      case LUA_TSTRING: {
        // The view is measured as a C string, so text ends at its first zero byte.
        const std::string_view text(lua_tostring(l_, index));
        // A table can mention one Lua string many times at little cost to Lua, so text found
        // inside a table is charged at each mention. A string converted on its own is not.
        if (depth_ > 0) take(text.size());
        return Dynamic(text);
      }
      case LUA_TTABLE:
        return table(index);
      case LUA_TFUNCTION:
        return Dynamic(LuaCallback::fromStack(l_, index));
      default:
        unsupported(index, type);
        return {};
    }
  }

  Dynamic table(int index) {
    // The walks below push keys and values, which would make a relative index point elsewhere.
    index = absolute(l_, index);
    const void* self = lua_topointer(l_, index);
    // The path holds only the tables now being read. With t.self = t the inner self becomes null,
    // while a table found in two sibling fields is read twice, into two separate objects.
    if (depth_ >= Convert::kMaxDepth || std::find(path_.begin(), path_.end(), self) != path_.end()) return {};
    // Each level leaves its key and value on the stack while it reads a nested table, and object()
    // adds a copy of the key, so room is requested anew per level.
    luaL_checkstack(l_, 4, "table nested too deep");
    path_.push_back(self);
    ++depth_;
    Dynamic out = tableShape(index);
    --depth_;
    path_.pop_back();
    return out;
  }

 private:
  void unsupported(int index, int type) {
    if (!Convert::enableUnsupportedTraces) return;
    const runtime::PosInfos pos{"llua/Convert", 171, "llua.Convert", "fromLua", {}};
    runtime::Trace::trace(
        Dynamic("Return value " + std::to_string(index) + " of type " + std::to_string(type) + " not supported"),
        &pos);
  }

  // Charges `bytes` made on the game's side to the conversion.
  void take(size_t bytes) {
    // The allowance is worked out at the first charge and then only counted down. With a cap of
    // 100 and 70 in use, 30 remain: a charge of 20 leaves 10, and another 20 raises the error. A
    // cap of 0, or no known state, means the default cap.
    if (!budgetKnown_) {
      budgetKnown_ = true;
      const LuaState* state = LuaState::of(l_);
      const size_t cap = state && state->memoryCap() ? state->memoryCap() : LuaState::kDefaultMemoryCap;
      const size_t used = state ? state->memoryUsed() : 0;
      left_ = cap > used ? cap - used : 0;
    }
    if (bytes > left_) {
      left_ = 0;
      lua_pushliteral(l_, "not enough memory");
      // lua_error does not return, so a table must be converted inside a protected call.
      lua_error(l_);
    }
    left_ -= bytes;
  }

  // A first walk that converts nothing: it counts the entries and finds the largest key, which
  // settles the shape and the cost before anything is allocated.
  Dynamic tableShape(int index) {
    bool any = false;
    bool arrayShaped = true;
    double largest = 0;
    size_t entries = 0;
    lua_pushnil(l_);
    while (lua_next(l_, index) != 0) {
      any = true;
      ++entries;
      if (arrayShaped) {
        // The type is tested first because lua_tonumber would also accept the text "5" as a
        // number. Other key types give -1, which fails the range test below.
        const double key = lua_type(l_, -2) == LUA_TNUMBER ? lua_tonumber(l_, -2) : -1;
        if (key >= 0 && key <= INT32_MAX && key == std::trunc(key))
          largest = std::max(largest, key);
        else
          arrayShaped = false;
      }
      // Removes the value but leaves the key, which lua_next needs to find the following entry.
      lua_pop(l_, 1);
    }
    // An empty table gives no hint of its shape and becomes an empty object, not an empty array.
    if (!any) return Dynamic(runtime::makeAnon());
    if (arrayShaped && Convert::readsAsArray(largest, entries)) return array(index, size_t(largest));
    return object(index, entries);
  }

  Dynamic array(int index, size_t length) {
    // Charged before the resize, so an oversized table raises the memory error without the
    // allocation being made.
    take(sizeof(runtime::Array) + length * sizeof(Dynamic));
    auto out = runtime::makeArray();
    out->items.resize(length);
    lua_pushnil(l_);
    while (lua_next(l_, index) != 0) {
      // Key 0 addresses no position: its value is dropped.
      const auto position = int64_t(lua_tonumber(l_, -2)) - 1;
      // lua_next promises no order, so the key decides the place. Keys 1 and 3 alone give three
      // items with null in the middle.
      if (position >= 0) out->items[size_t(position)] = value(-1);
      lua_pop(l_, 1);
    }
    return Dynamic(out);
  }

  Dynamic object(int index, size_t entries) {
    take(sizeof(runtime::Anon) + entries * (sizeof(runtime::Anon::Field) + sizeof(std::string)));
    auto out = runtime::makeAnon();
    lua_pushnil(l_);
    while (lua_next(l_, index) != 0) {
      const int keyType = lua_type(l_, -2);
      // Entries with other keys, such as booleans or tables, are left out. A number key becomes
      // its text, so 2 turns into the field "2".
      if (keyType == LUA_TSTRING || keyType == LUA_TNUMBER) {
        // The text of a copy: turning the key itself into text would end
        // the walk ("invalid key to 'next'").
        lua_pushvalue(l_, -2);
        std::string name(lua_tostring(l_, -1));
        lua_pop(l_, 1);
        take(name.size());
        // A key is a name of the game's only when it already is one:
        // tables made with fresh keys every frame must not fill the table
        // of names for good.
        out->setText(name, value(-1));
      }
      lua_pop(l_, 1);
    }
    return Dynamic(out);
  }

  lua_State* l_;
  int depth_ = 0;
  std::vector<const void*> path_;
  bool budgetKnown_ = false;
  size_t left_ = 0;
};

// Pushes one value; a container met again inside itself pushes nil there.
class Writer {
 public:
  explicit Writer(lua_State* l) : l_(l) {}

  // Leaves one value on the stack for each type handled here, which the container writers depend
  // on. False is returned for an object kind with no Lua form, where nil is pushed. Such a value
  // inside a container becomes nil in its place, and the container itself still counts as pushed.
  bool push(const Dynamic& value) {
    switch (value.type()) {
      case Dynamic::Type::Null:
        lua_pushnil(l_);
        return true;
      case Dynamic::Type::Bool:
        lua_pushboolean(l_, value.asBool() ? 1 : 0);
        return true;
      case Dynamic::Type::Int:
        lua_pushinteger(l_, value.asInt());
        return true;
      case Dynamic::Type::Float:
        lua_pushnumber(l_, value.asFloat());
        return true;
      case Dynamic::Type::String:
        lua_pushstring(l_, value.stringRef().c_str());
        return true;
      case Dynamic::Type::Object:
        return container(value);
    }
    return false;
  }

  void array(runtime::Array* array) {
    Entered entered(*this, array);
    // The guard has already pushed nil, so returning here still leaves one value.
    if (!entered) return;
    lua_createtable(l_, int(std::min<size_t>(array->items.size(), INT32_MAX)), 0);
    for (size_t i = 0; i < array->items.size(); ++i) {
      push(array->items[i]);
      // Lua positions start at 1, and the raw store pops the item. A null item stores nil and
      // leaves a gap: [a, null, b] fills only keys 1 and 3.
      lua_rawseti(l_, -2, int(i + 1));
    }
  }

  // A live view of an object's own list, as the array of its items now.
  void list(runtime::ListView* view) {
    Entered entered(*this, view);
    if (!entered) return;
    const int32_t length = view->get_length();
    lua_createtable(l_, std::max(length, 0), 0);
    // The view is live, so its length is read again at each step in case the list shrinks; items
    // added meanwhile are not written.
    for (int32_t i = 0; i < length && i < view->get_length(); ++i) {
      push(view->get(i));
      lua_rawseti(l_, -2, int(i + 1));
    }
  }

  void anon(runtime::Anon* object) {
    Entered entered(*this, object);
    if (!entered) return;
    lua_createtable(l_, 0, int(object->size()));
    object->forEachField([&](std::string_view name, const Dynamic& field) {
      // Up to a zero byte, as every text crosses.
      name = name.substr(0, name.find('\0'));
      // A string view need not end in a zero byte, so the name is pushed with its length.
      lua_pushlstring(l_, name.data(), name.size());
      push(field);
      lua_rawset(l_, -3);
    });
  }

  void map(runtime::MapObject* map) {
    Entered entered(*this, map);
    if (!entered) return;
    lua_createtable(l_, 0, 0);
    for (const Dynamic& key : map->keys()) {
      const std::string text = key.toString();
      lua_pushstring(l_, text.c_str());
      push(map->get(Dynamic(text)));
      lua_rawset(l_, -3);
    }
  }

 private:
  // A container being written: refused (nil) where it repeats or nests too
  // deep.
  class Entered {
   public:
    Entered(Writer& writer, const runtime::Object* container) : writer_(writer) {
      auto& path = writer_.path_;
      if (path.size() >= size_t(Convert::kMaxDepth) || std::find(path.begin(), path.end(), container) != path.end()) {
        lua_pushnil(writer_.l_);
        return;
      }
      luaL_checkstack(writer_.l_, 4, "value nested too deep");
      path.push_back(container);
      entered_ = true;
    }
    // Taking the container off the path lets it appear again beside itself, though not within
    // itself. A refused container was not added, and popping then would remove an outer one.
    ~Entered() {
      if (entered_) writer_.path_.pop_back();
    }
    Entered(const Entered&) = delete;
    Entered& operator=(const Entered&) = delete;
    explicit operator bool() const { return entered_; }

   private:
    Writer& writer_;
    bool entered_ = false;
  };

  bool container(const Dynamic& value) {
    if (runtime::Array* a = value.asArray()) {
      array(a);
    } else if (auto* view = value.as<runtime::ListView>()) {
      list(view);
    } else if (runtime::Anon* o = value.asAnon()) {
      anon(o);
    } else if (auto* m = value.as<runtime::MapObject>();
               m && (value.as<runtime::StringMap>() || value.as<runtime::ObjectMap>())) {
      map(m);
    } else {
      traceUnsupported(value);
      lua_pushnil(l_);
      return false;
    }
    return true;
  }

  lua_State* l_;
  std::vector<const runtime::Object*> path_;
};

// Checks a raw state before use: a null pointer and a state that is closed or no longer known give
// different errors.
LuaState* openState(lua_State* l) {
  LuaState* state = l ? LuaState::of(l) : nullptr;
  if (!state || state->closed()) throw runtime::Error(l ? "the Lua state is closed" : "no Lua state");
  return state;
}

// A null argument list counts as an empty one.
int argumentCount(runtime::Array* args) { return args ? int(args->items.size()) : 0; }

void pushArguments(lua_State* l, runtime::Array* args) {
  const int count = argumentCount(args);
  luaL_checkstack(l, count + 1, "too many arguments");
  for (int i = 0; i < count; ++i) Convert::toLua(l, args->items[size_t(i)]);
}

LuaState::PlainCall plainCall(const std::string& name, runtime::Array* args) {
  LuaState::PlainCall call;
  call.byName = true;
  call.global = name;
  if (args) {
    // Points straight into the array's storage, so the array must outlive the call and must not be
    // resized before the arguments are read.
    call.args = args->items.data();
    call.count = args->items.size();
  }
  return call;
}

}  // namespace

// A small largest key passes at once; above kArrayBound the entries must fill the range well
// enough. Without this, a table with the single key 2000000000 would be given two thousand million
// slots.
bool Convert::readsAsArray(double largest, size_t entries) {
  return largest <= kArrayBound || largest <= double(entries) * kArrayFill;
}

bool Convert::toLua(lua_State* l, const Dynamic& value) { return Writer(l).push(value); }

// A new Reader per call means that the path and the memory allowance belong to one conversion.
Dynamic Convert::fromLua(lua_State* l, int index) { return Reader(l).value(index); }

// Skips the type test that fromLua makes, so the value at index has to be a table.
Dynamic Convert::toNexoObj(lua_State* l, int index) { return Reader(l).table(index); }

void Convert::arrayToLua(lua_State* l, runtime::Array* array) { Writer(l).array(array); }

void Convert::mapToLua(lua_State* l, runtime::MapObject* map) { Writer(l).map(map); }

void Convert::anonToLua(lua_State* l, runtime::Anon* object) { Writer(l).anon(object); }

void Convert::setGlobal(lua_State* l, const std::string& name, const Dynamic& value) {
  LuaState* state = openState(l);
  const int status = state->run([&](lua_State* t) {
    toLua(t, value);
    lua_setfield(t, LUA_GLOBALSINDEX, name.c_str());
  });
  if (status == 0) return;
  lua_State* t = state->thread();
  // The exception is built while the error value is still on the stack; only then is it popped.
  // The thread is fetched again after the run and may be null, hence the test below.
  auto error = runtime::make<LuaException>(std::nullopt, Dynamic(), status, t);
  if (t) lua_pop(t, 1);
  throw runtime::Error(Dynamic(error));
}

Dynamic Convert::callLuaFunction(lua_State* l, const std::optional<std::string>& globalName, runtime::Array* args,
                                 bool allResults) {
  LuaState* state = openState(l);
  // Without a name, the function to call must already be on the stack.
  if (!globalName && lua_gettop(state->thread()) < 1) throw runtime::Error("no Lua function on the stack");
  // A named call with one result first tries the plain path. If callPlain declines, nothing is
  // returned here and the general path below does the work.
  if (globalName && !allResults) {
    LuaState::PlainCall call = plainCall(*globalName, args);
    call.keepResult = true;
    if (state->callPlain(call)) {
      LuaException::ifErrorThrow(state->thread(), call.status);
      return std::move(call.result);
    }
  }
  Dynamic result;
  const int status = state->run(
      [&](lua_State* t) {
        if (globalName) lua_getfield(t, LUA_GLOBALSINDEX, globalName->c_str());
        pushArguments(t, args);
        lua_call(t, argumentCount(args), allResults ? LUA_MULTRET : 1);
        if (!allResults) {
          // Converted inside the protected body, because reading a table can raise the state's
          // memory error.
          result = fromLua(t, -1);
          return;
        }
        auto all = runtime::makeArray();
        // lua_call has removed the function and its arguments, so slots 1 to the top are the
        // results.
        for (int i = 1; i <= lua_gettop(t); ++i) all->items.push_back(fromLua(t, i));
        result = Dynamic(all);
      },
      globalName ? 0 : 1, true);
  LuaException::ifErrorThrow(state->thread(), status);
  return result;
}

void Convert::callLuaFuncNoReturns(lua_State* l, const std::string& globalName, runtime::Array* args) {
  LuaState* state = openState(l);
  if (LuaState::PlainCall call = plainCall(globalName, args); state->callPlain(call)) {
    LuaException::ifErrorThrow(state->thread(), call.status);
    return;
  }
  const int status = state->run([&](lua_State* t) {
    lua_getfield(t, LUA_GLOBALSINDEX, globalName.c_str());
    pushArguments(t, args);
    lua_call(t, argumentCount(args), 0);
  });
  LuaException::ifErrorThrow(state->thread(), status);
}

// Returns the number of results left for Lua: 0 for a null callback or a null result, otherwise 1.
// The arguments are all the values on the stack, in order.
int Convert::callback_handler(const Dynamic& callback, lua_State* l, const Dynamic& target) {
  const int n = lua_gettop(l);
  if (callback.isNull()) return 0;
  try {
    std::vector<Dynamic> args;
    args.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) args.push_back(fromLua(l, k));
    const Dynamic result = runtime::Reflect::callMethod(target, callback, args);
    if (result.isNull()) return 0;
    toLua(l, result);
    return 1;
  } catch (const std::exception& e) {
    const runtime::PosInfos pos{"llua/Convert", 86, "llua.Convert", "callback_handler", {}};
    const auto* error = dynamic_cast<const runtime::Error*>(&e);
    runtime::Trace::trace(error ? error->value() : Dynamic(std::string(e.what())), &pos);
    // A runtime error goes on unchanged with its own value, while another standard exception is
    // wrapped so that callers meet a single type.
    if (error) throw;
    throw runtime::Error(Dynamic(std::string(e.what())));
  }
}

// Puts a new map in place instead of emptying the old one, so whoever still holds the old map
// keeps its entries.
void Convert::cleanFunctionRefs() { functionReferences = runtime::make<runtime::StringMap>(); }


// Reflection reaches the conversions with a state handle; each runs as one
// protected call that sees the caller's stack as it is.
namespace {

LuaState* handleArgument(runtime::Args a) {
  const runtime::Ref<LuaState> handle = a.empty() ? nullptr : runtime::fromDynamic<runtime::Ref<LuaState>>(a[0]);
  if (!handle) throw runtime::Error("no Lua state");
  if (handle->closed()) throw runtime::Error("the Lua state is closed");
  return handle.get();
}

const Dynamic& argument(runtime::Args a, size_t i) {
  // The result is a reference, so the null for a missing argument needs storage that outlives the
  // call.
  static const Dynamic none;
  return i < a.size() ? a[i] : none;
}

template <class F>
void onStack(runtime::Args a, F&& body) {
  LuaState* state = handleArgument(a);
  // Passes the count of all values on the stack, so that an index means the same inside the body:
  // with three values, 3 and -1 both name the top one.
  const int status = state->run(body, lua_gettop(state->thread()), true);
  if (status == 0) return;
  lua_State* t = state->thread();
  auto error = runtime::make<LuaException>(std::nullopt, Dynamic(), status, t);
  if (t) lua_pop(t, 1);
  throw runtime::Error(Dynamic(error));
}

template <class T>
Dynamic pushing(runtime::Args a, void (*push)(lua_State*, T*)) {
  onStack(a, [&](lua_State* t) {
    // A missing argument or one of another type pushes nil, so a script finds one new value on the
    // stack either way.
    if (T* value = argument(a, 1).as<T>())
      push(t, value);
    else
      lua_pushnil(t);
  });
  return {};
}

}  // namespace

RUNTIME_REGISTER() {
  using runtime::Args;
  runtime::ClassBuilder<Convert>("llua.Convert")
      .staticField("enableUnsupportedTraces", &Convert::enableUnsupportedTraces)
      .staticField("allowFunctions", &Convert::allowFunctions)
      .staticField("functionReferences", &Convert::functionReferences)
      .rawStaticMethod("toLua", 2,
                       [](Args a) {
                         bool pushed = false;
                         onStack(a, [&](lua_State* t) { pushed = Convert::toLua(t, argument(a, 1)); });
                         return Dynamic(pushed);
                       })
      .rawStaticMethod("fromLua", 2,
                       [](Args a) {
                         Dynamic value;
                         onStack(a, [&](lua_State* t) { value = Convert::fromLua(t, argument(a, 1).asInt()); });
                         return value;
                       })
      .rawStaticMethod("toNexoObj", 2,
                       [](Args a) {
                         Dynamic value;
                         onStack(a, [&](lua_State* t) {
                           const int index = argument(a, 1).asInt();
                           // toNexoObj requires a table, so another type at this index leaves the
                           // result null.
                           if (lua_type(t, index) == LUA_TTABLE) value = Convert::toNexoObj(t, index);
                         });
                         return value;
                       })
      .rawStaticMethod("arrayToLua", 2, [](Args a) { return pushing<runtime::Array>(a, &Convert::arrayToLua); })
      .rawStaticMethod("mapToLua", 2, [](Args a) { return pushing<runtime::MapObject>(a, &Convert::mapToLua); })
      .rawStaticMethod("anonToLua", 2, [](Args a) { return pushing<runtime::Anon>(a, &Convert::anonToLua); })
      .rawStaticMethod("setGlobal", 3,
                       [](Args a) {
                         Convert::setGlobal(handleArgument(a)->thread(), argument(a, 1).toString(), argument(a, 2));
                         return Dynamic();
                       })
      .rawStaticMethod("callLuaFunction", 4,
                       [](Args a) {
                         const Dynamic& name = argument(a, 1);
                         return Convert::callLuaFunction(
                             handleArgument(a)->thread(),
                             name.isNull() ? std::nullopt : std::optional<std::string>(name.toString()),
                             argument(a, 2).asArray(), argument(a, 3).isTrue());
                       })
      .rawStaticMethod("callLuaFuncNoReturns", 3,
                       [](Args a) {
                         Convert::callLuaFuncNoReturns(handleArgument(a)->thread(), argument(a, 1).toString(),
                                                       argument(a, 2).asArray());
                         return Dynamic();
                       })
      .rawStaticMethod("callback_handler", 3,
                       [](Args a) {
                         int results = 0;
                         // Here the callback comes first and the handle second, while onStack
                         // expects the handle in front, so it gets the span from the second
                         // argument on. The body still reads callback and target from the full
                         // list.
                         const Args rest = a.size() > 1 ? a.subspan(1) : Args();
                         onStack(rest, [&](lua_State* t) {
                           results = Convert::callback_handler(argument(a, 0), t, argument(a, 2));
                         });
                         return Dynamic(results);
                       })
      .staticMethod("cleanFunctionRefs", &Convert::cleanFunctionRefs);
}

}  // namespace llua
