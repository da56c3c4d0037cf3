#include "llua/Sandbox.h"

#include <lua.hpp>

#include <cstdio>
#include <initializer_list>

namespace llua {

namespace {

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
