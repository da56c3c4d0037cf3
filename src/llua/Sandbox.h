#pragma once
// What a mod's Lua script may reach. Opening the standard libraries and then
// removing names leaves the removed ones reachable (through the registry and
// the loaded-module table), so the environment is built from a list of what
// is allowed: the base library without `dofile`, `loadfile` and `newproxy`
// (a finaliser runs with hooks off, out of the time budget's reach),
// `string`, `table`, `math`, `bit`, `coroutine` and an `os` of `time` and
// `clock`; `coroutine.resume`, `coroutine.wrap` and `string.gsub`, which
// nest native frames, count their levels with the game functions' (see
// Lua_helper). Chunks load as text only, also through `load` and `loadstring`:
// bytecode can break out of any sandbox. `print` stays Lua's own and flushes
// standard output after each line, so a script's lines show when printed.

#include <cstddef>

struct lua_State;

namespace llua {

struct Sandbox {
  // Fills the state's globals; raises a Lua error when memory runs out.
  static void openLibraries(lua_State* l);
  // `luaL_loadbufferx` in text mode: a chunk of bytecode gives status 3.
  static int loadText(lua_State* l, const char* text, size_t size, const char* chunkName);
};

}  // namespace llua
