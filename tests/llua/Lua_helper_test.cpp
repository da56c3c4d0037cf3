#include "llua/Lua_helper.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Function.h"

namespace {

using llua::Lua_helper;
using runtime::Dynamic;

// A fresh Lua state whose callback globals reach `Lua_helper`, as a script
// host sets it up; the callbacks it adds are removed after.
class LuaHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    l = luaL_newstate();
    luaL_openlibs(l);
    Lua_helper::set_callback_handler(&Lua_helper::callback_handler);
  }
  void TearDown() override {
    for (const std::string& name : added) Lua_helper::callbacks->remove(Dynamic(name));
    lua_close(l);
  }
  void add(const std::string& name, std::function<Dynamic(runtime::Args)> fn) {
    added.push_back(name);
    Lua_helper::add_callback(l, name, Dynamic(runtime::makeFunction(std::move(fn))));
  }
  // What the chunk returns, as text; "error: " and the message when it fails.
  std::string run(const std::string& chunk) {
    if (luaL_loadstring(l, chunk.c_str()) != 0 || lua_pcall(l, 0, 1, 0) != 0) {
      std::string message = "error: " + std::string(lua_tostring(l, -1));
      lua_pop(l, 1);
      return message;
    }
    // The type first: reading a number as text turns it into a string.
    std::string out = luaL_typename(l, -1);
    if (!lua_isnil(l, -1)) out += std::string(" ") + lua_tostring(l, -1);
    lua_pop(l, 1);
    return out;
  }
  lua_State* l = nullptr;
  std::vector<std::string> added;
};

TEST_F(LuaHelperTest, ACallbackGlobalPassesTheArgumentsAndHandsTheResultBack) {
  std::vector<std::string> seen;
  add("describe", [&](runtime::Args a) {
    std::string out;
    for (const Dynamic& v : a) out += (v.isNull() ? "null" : v.isInt() ? "Int " : v.isFloat() ? "Float " : v.isBool() ? "Bool " : "String ") + (v.isNull() ? "" : v.toString()) + ";";
    seen.push_back(out);
    return Dynamic(int32_t(a.size()));
  });
  add("nothing", [](runtime::Args) { return Dynamic(); });
  struct Case {
    const char* chunk;
    const char* result;
    const char* arguments;
  };
  const Case cases[] = {
      {"return describe(2, 2.5, 'x', true, nil)", "number 5", "Int 2;Float 2.5;String x;Bool true;null;"},
      {"return describe()", "number 0", ""},
      {"return nothing(1)", "nil", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    seen.clear();
    EXPECT_EQ(run(c.chunk), c.result);
    if (c.arguments) EXPECT_EQ(seen, std::vector<std::string>{c.arguments});
  }
}

TEST_F(LuaHelperTest, TheLatestRegistrationWinsAndARemovedNameYieldsNothing) {
  add("twice", [](runtime::Args) { return Dynamic(1); });
  add("twice", [](runtime::Args) { return Dynamic(2); });
  EXPECT_EQ(run("return twice()"), "number 2");
  // Another state's global keeps calling by name after this one loses it.
  lua_State* other = luaL_newstate();
  luaL_openlibs(other);
  Lua_helper::set_callback_global(other, "twice");
  Lua_helper::remove_callback(l, "twice");
  EXPECT_EQ(run("return twice"), "nil");
  ASSERT_EQ(luaL_dostring(other, "return select('#', twice())"), 0);
  EXPECT_EQ(lua_tointeger(other, -1), 0);
  lua_close(other);
}

TEST_F(LuaHelperTest, AFailingCallbackIsALuaErrorTheScriptCanCatch) {
  add("boom", [](runtime::Args) -> Dynamic { throw runtime::Error(Dynamic("100% broken")); });
  EXPECT_EQ(run("boom()"), "error: CALLBACK ERROR! 100% broken");
  EXPECT_EQ(run("local ok, e = pcall(boom); return tostring(ok) .. ' ' .. e"), "string false CALLBACK ERROR! 100% broken");
}

}  // namespace
