#include "llua/Sandbox.h"

#include <lua.hpp>

#include <cstdio>
#include <initializer_list>

#include "llua/Lua_helper.h"
#include "llua/Patterns.h"

namespace llua {

namespace {

// Resumes `co` with the `count` values on top of `l`; the number of values
// it yielded or returned, moved onto `l`, or -1 with the error on top of
// `l`. Each resume runs on the native stack, inside the one before, so the
// levels count with the game functions' (a script nesting coroutines
// without end would otherwise overflow that stack).
int resumeCounted(lua_State* l, lua_State* co, int count) {
  if (!lua_checkstack(co, count)) {
    lua_pushliteral(l, "too many arguments to resume");
    return -1;
  }
  if (lua_status(co) == 0 && lua_gettop(co) == 0) {
    lua_pushliteral(l, "cannot resume dead coroutine");
    return -1;
  }
  if (Lua_helper::Level::full()) {
    lua_pushliteral(l, "C stack overflow");
    return -1;
  }
  lua_xmove(l, co, count);
  int status;
  {
    // lua_resume is a protected call: nothing unwinds past the level.
    const Lua_helper::Level level;
    status = lua_resume(co, count);
  }
  if (status == 0 || status == LUA_YIELD) {
    const int results = lua_gettop(co);
    if (!lua_checkstack(l, results + 1)) {
      lua_pop(co, results);
      lua_pushliteral(l, "too many results to resume");
      return -1;
    }
    lua_xmove(co, l, results);
    return results;
  }
  lua_xmove(co, l, 1);
  return -1;
}

int coroutineResume(lua_State* l) {
  lua_State* co = lua_tothread(l, 1);
  luaL_argcheck(l, co, 1, "coroutine expected");
  const int results = resumeCounted(l, co, lua_gettop(l) - 1);
  if (results < 0) {
    lua_pushboolean(l, 0);
    lua_insert(l, -2);
    return 2;
  }
  lua_pushboolean(l, 1);
  lua_insert(l, -(results + 1));
  return results + 1;
}

int wrappedResume(lua_State* l) {
  lua_State* co = lua_tothread(l, lua_upvalueindex(1));
  const int results = resumeCounted(l, co, lua_gettop(l));
  if (results >= 0) return results;
  if (lua_isstring(l, -1)) {
    luaL_where(l, 1);
    lua_insert(l, -2);
    lua_concat(l, 2);
  }
  return lua_error(l);
}

int coroutineWrap(lua_State* l) {
  luaL_checktype(l, 1, LUA_TFUNCTION);
  lua_State* co = lua_newthread(l);
  lua_pushvalue(l, 1);
  lua_xmove(l, co, 1);
  lua_pushcclosure(l, &wrappedResume, 1);
  return 1;
}

void openLibrary(lua_State* l, lua_CFunction open, const char* name) {
  lua_pushcfunction(l, open);
  lua_pushstring(l, name);
  lua_call(l, 1, 0);
}

// `load` and `loadstring` (one function in LuaJIT) with the mode always "t".
int textOnlyLoad(lua_State* l) {
  const bool withEnvironment = lua_gettop(l) >= 4;
  lua_settop(l, 4);
  lua_pushvalue(l, lua_upvalueindex(1));
  lua_pushvalue(l, 1);
  lua_pushvalue(l, 2);
  lua_pushliteral(l, "t");
  if (withEnvironment) lua_pushvalue(l, 4);
  lua_call(l, withEnvironment ? 4 : 3, LUA_MULTRET);
  return lua_gettop(l) - 4;
}

void keepOnly(lua_State* l, const char* library, const char* const* names, int count) {
  lua_getglobal(l, library);
  lua_createtable(l, 0, count);
  for (int i = 0; i < count; ++i) {
    lua_getfield(l, -2, names[i]);
    lua_setfield(l, -2, names[i]);
  }
  lua_pushvalue(l, -1);
  lua_setglobal(l, library);
  lua_getfield(l, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushvalue(l, -2);
  lua_setfield(l, -2, library);
  lua_pop(l, 3);
}

// Lua's own `print`, then a flush: standard output is fully buffered when it
// is a pipe or a file, which would hold a script's lines until something
// else flushes, seconds later or never.
int flushingPrint(lua_State* l) {
  lua_pushvalue(l, lua_upvalueindex(1));
  lua_insert(l, 1);
  lua_call(l, lua_gettop(l) - 1, 0);
  std::fflush(stdout);
  return 0;
}

}  // namespace

void Sandbox::openLibraries(lua_State* l) {
  openLibrary(l, luaopen_base, "");
  lua_getglobal(l, "print");
  lua_pushcclosure(l, &flushingPrint, 1);
  lua_setglobal(l, "print");
  openLibrary(l, luaopen_string, LUA_STRLIBNAME);
  openLibrary(l, luaopen_table, LUA_TABLIBNAME);
  openLibrary(l, luaopen_math, LUA_MATHLIBNAME);
  openLibrary(l, luaopen_bit, LUA_BITLIBNAME);
  openLibrary(l, luaopen_os, LUA_OSLIBNAME);
  static const char* const osNames[] = {"time", "clock"};
  keepOnly(l, LUA_OSLIBNAME, osNames, 2);
  for (const char* closed : {"dofile", "loadfile", "newproxy"}) {
    lua_pushnil(l);
    lua_setglobal(l, closed);
  }
  lua_getglobal(l, LUA_STRLIBNAME);
  Patterns::install(l);
  lua_pop(l, 1);
  lua_getglobal(l, LUA_COLIBNAME);
  lua_pushcfunction(l, &coroutineResume);
  lua_setfield(l, -2, "resume");
  lua_pushcfunction(l, &coroutineWrap);
  lua_setfield(l, -2, "wrap");
  lua_pop(l, 1);
  lua_getglobal(l, "load");
  lua_pushcclosure(l, &textOnlyLoad, 1);
  lua_pushvalue(l, -1);
  lua_setglobal(l, "load");
  lua_setglobal(l, "loadstring");
}

int Sandbox::loadText(lua_State* l, const char* text, size_t size, const char* chunkName) {
  return luaL_loadbufferx(l, text, size, chunkName, "t");
}

}  // namespace llua
