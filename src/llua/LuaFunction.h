#pragma once
// A game function for Lua scripts to call, declared with the kinds of its
// parameters; each takes its argument by position, the way Lua values
// arrive:
//
//   LuaText (text)     null (nil or missing) stays null; any other value its
//                      text form (3 gives "3", true "true")
//   int32_t            the integer value (2.9 gives 2, true 1); null 0; a
//                      number past the 32-bit range the nearest end of it,
//                      NaN 0
//   double             the numeric value; null 0
//   bool               true exactly when the integer value is not 0 (2
//                      true, 0.5 false); null false
//   LuaInts            the argument when it is an array, its items as
//                      integers; anything else null
//   runtime::Dynamic   the argument itself, null when missing
//   std::optional<T>   null stays "not given" (the function puts its default)
//
// Extra arguments are ignored. The result crosses back as one value (none
// for void or null).
//
//   Lua_helper::add_callback(l, "getScore", llua::luaFunction([](LuaText tag, int32_t lane) { ... }));

#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Convert.h"
#include "runtime/Function.h"
#include "runtime/Numbers.h"

namespace llua {

using LuaText = std::optional<std::string>;
using LuaInts = std::optional<std::vector<int32_t>>;

template <class T>
struct LuaParam;

// The integer value of an argument: numbers by the checked conversion, so
// that no script number wraps into another (1e10 into 1410065408) or
// reaches an undefined cast.
inline int32_t luaInt(const runtime::Dynamic& v) {
  return v.isFloat() ? runtime::num::checkedInt(v.asFloat()) : v.asInt();
}

template <>
struct LuaParam<LuaText> {
  static LuaText from(const runtime::Dynamic& v) {
    if (v.isNull()) return std::nullopt;
    return v.toString();
  }
};

template <>
struct LuaParam<int32_t> {
  static int32_t from(const runtime::Dynamic& v) { return luaInt(v); }
};

template <>
struct LuaParam<double> {
  static double from(const runtime::Dynamic& v) { return v.asFloat(); }
};

template <>
struct LuaParam<bool> {
  static bool from(const runtime::Dynamic& v) { return luaInt(v) != 0; }
};

template <>
struct LuaParam<LuaInts> {
  static LuaInts from(const runtime::Dynamic& v) {
    runtime::Array* array = v.asArray();
    if (!array) return std::nullopt;
    std::vector<int32_t> out;
    out.reserve(array->items.size());
    for (const runtime::Dynamic& item : array->items) out.push_back(luaInt(item));
    return out;
  }
};

template <>
struct LuaParam<runtime::Dynamic> {
  static runtime::Dynamic from(const runtime::Dynamic& v) { return v; }
};

template <class T>
struct LuaParam<std::optional<T>> {
  static std::optional<T> from(const runtime::Dynamic& v) {
    if (v.isNull()) return std::nullopt;
    return LuaParam<T>::from(v);
  }
};

// What a dispatched call needs of the Lua stack (Lua_helper.cpp): argument
// `index` as the dispatch reads it (null past the last), and the result
// pushed as the dispatch pushes it.
runtime::Dynamic luaArgument(lua_State* l, int index);

template <class T>
constexpr bool isLuaNumberKind = std::is_same_v<T, double> || std::is_same_v<T, int32_t> || std::is_same_v<T, bool>;

// A number argument as a number parameter takes it, by the same rules as
// the kinds above (2.9 gives 2, 0.5 is false).
template <class T>
T fromLuaNumber(double number) {
  if constexpr (std::is_same_v<T, double>) {
    return number;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return runtime::num::checkedInt(number);
  } else {
    return runtime::num::checkedInt(number) != 0;
  }
}

// True, with its text (up to a zero byte, as every conversion reads it),
// when argument `index` is a string.
bool luaStringArgument(lua_State* l, int index, std::string& value);

// One parameter straight from the stack: a number or a text without a
// value between, anything else as the dispatch reads it.
template <class T>
T luaParameter(lua_State* l, int index) {
  if constexpr (isLuaNumberKind<T>) {
    if (lua_type(l, index) == LUA_TNUMBER) return fromLuaNumber<T>(lua_tonumber(l, index));
  }
  if constexpr (std::is_same_v<T, LuaText>) {
    std::string text;
    if (luaStringArgument(l, index, text)) return text;
  }
  return LuaParam<T>::from(luaArgument(l, index));
}
void pushLuaResult(lua_State* l, const runtime::Dynamic& value);

// A function the callback dispatch can run straight from the Lua stack,
// each argument converted once, with no array of them in between.
class LuaStackFunction : public runtime::Function {
 public:
  // The number of results pushed (0 or 1).
  virtual int callFromLua(lua_State* l) = 0;
};

template <class F, class Signature>
class LuaFunction;

// The callable is kept as it is, so a dispatched call reaches it without
// the indirection of a std::function.
template <class F, class R, class... P>
class LuaFunction<F, R(P...)> : public LuaStackFunction {
 public:
  void construct(F fn) { fn_.emplace(std::move(fn)); }
  runtime::Dynamic call(runtime::Args args) override { return invoke(args, std::index_sequence_for<P...>()); }
  int32_t argCount() const override { return int32_t(sizeof...(P)); }
  int callFromLua(lua_State* l) override { return invokeFromLua(l, std::index_sequence_for<P...>()); }

 private:
  static const runtime::Dynamic& at(runtime::Args args, size_t i) {
    static const runtime::Dynamic none;
    return i < args.size() ? args[i] : none;
  }
  template <size_t... I>
  runtime::Dynamic invoke([[maybe_unused]] runtime::Args args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (*fn_)(LuaParam<std::decay_t<P>>::from(at(args, I))...);
      return {};
    } else {
      return runtime::toDynamic((*fn_)(LuaParam<std::decay_t<P>>::from(at(args, I))...));
    }
  }
  template <size_t... I>
  int invokeFromLua(lua_State* l, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (*fn_)(luaParameter<std::decay_t<P>>(l, int(I + 1))...);
      return 0;
    } else if constexpr (std::is_same_v<R, bool>) {
      lua_pushboolean(l, (*fn_)(luaParameter<std::decay_t<P>>(l, int(I + 1))...) ? 1 : 0);
      return 1;
    } else if constexpr (isLuaNumberKind<R>) {
      lua_pushnumber(l, double((*fn_)(luaParameter<std::decay_t<P>>(l, int(I + 1))...)));
      return 1;
    } else {
      const runtime::Dynamic result =
          runtime::toDynamic((*fn_)(luaParameter<std::decay_t<P>>(l, int(I + 1))...));
      if (result.isNull()) return 0;
      pushLuaResult(l, result);
      return 1;
    }
  }
  std::optional<F> fn_;
};

template <class Function>
struct LuaSignature;
template <class R, class... P>
struct LuaSignature<std::function<R(P...)>> {
  using type = R(P...);
};

template <class F>
runtime::Ref<runtime::Function> luaFunction(F fn) {
  using Signature = typename LuaSignature<decltype(std::function(fn))>::type;
  return runtime::make<LuaFunction<F, Signature>>(std::move(fn));
}

}  // namespace llua
