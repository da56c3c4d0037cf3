#pragma once
// Our pattern functions against LuaJIT's own: one chunk runs in a sandboxed
// state (ours) and in a plain LuaJIT state with its standard libraries
// (theirs), and each gives back what the chunk returned, or its error, as
// one text. The chunk takes its arguments as `...`.
#include <lua.hpp>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "llua/LuaState.h"

namespace fuzz {

class PatternJudge {
 public:
  PatternJudge() : ours_(llua::LuaState::open()), theirs_(luaL_newstate()) {
    luaL_openlibs(theirs_);
    luaJIT_setmode(theirs_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  }
  ~PatternJudge() { lua_close(theirs_); }
  PatternJudge(const PatternJudge&) = delete;
  PatternJudge& operator=(const PatternJudge&) = delete;

  std::string ours(std::string_view code, std::initializer_list<std::string_view> args = {}) {
    std::string outcome;
    ours_->run([&](lua_State* l) { outcome = run(l, code, args); });
    return outcome;
  }
  std::string theirs(std::string_view code, std::initializer_list<std::string_view> args = {}) {
    const std::string outcome = run(theirs_, code, args);
    lua_settop(theirs_, 0);
    return outcome;
  }
  llua::LuaState& oursState() { return *ours_; }

 private:
  static std::string run(lua_State* l, std::string_view code, std::initializer_list<std::string_view> args) {
    const int base = lua_gettop(l);
    if (luaL_loadbuffer(l, code.data(), code.size(), "=case") != 0) return "load: " + text(l, -1);
    for (std::string_view arg : args) lua_pushlstring(l, arg.data(), arg.size());
    if (lua_pcall(l, int(args.size()), LUA_MULTRET, 0) != 0) {
      std::string message = "error: " + text(l, -1);
      lua_settop(l, base);
      return message;
    }
    std::string outcome = "ok";
    for (int i = base + 1; i <= lua_gettop(l); ++i) outcome += " " + text(l, i);
    lua_settop(l, base);
    return outcome;
  }
  static std::string text(lua_State* l, int index) {
    switch (lua_type(l, index)) {
      case LUA_TNIL:
        return "nil";
      case LUA_TBOOLEAN:
        return lua_toboolean(l, index) ? "true" : "false";
      case LUA_TNUMBER: {
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", lua_tonumber(l, index));
        return number;
      }
      case LUA_TSTRING: {
        size_t length = 0;
        const char* s = lua_tolstring(l, index, &length);
        return "\"" + std::string(s, length) + "\"";
      }
      default:
        return luaL_typename(l, index);
    }
  }

  runtime::Ref<llua::LuaState> ours_;
  lua_State* theirs_;
};

}  // namespace fuzz
