// The Lua host's helpers: a script text found by name, the error message
// taken off the stack after a failed call, and the kinds of value a script
// may hand back.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/text/FlxText.h"
#include "runtime/Map.h"
#include "tempra/data/scripts/ModchartText.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/states/PlayStateFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::ModchartText;
using tempra::data::scripts::TempraLua;

// Tests three helpers of TempraLua directly, without running a whole song. The lookup of texts is
// checked against a gameplay state filled by hand, with tags and properties that compete for a
// name. The other two work on the raw Lua stack, so those tests clear it before every case and
// place values at known slots. Expected results sit in small tables, and each failure message
// names its case.
class LuaHelpersTest : public playstate_test::PlayStateTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. The callers
  // assert the Lua state themselves before they touch the stack.
  Ref<TempraLua> host() {
    write("scripts/helpers.lua", "x = 1");
    auto lua = runtime::make<TempraLua>("scripts/helpers.lua");
    EXPECT_NE(lua->lua, nullptr);
    return lua;
  }
  // Leaves the error value of `chunk` on top of the stack, as a failed
  // protected call does.
  static void fail(lua_State* state, const char* chunk) {
    ASSERT_EQ(luaL_loadstring(state, chunk), 0);
    // The load pushes the compiled chunk, and the failed call replaces it with the error value, so
    // the stack grows by exactly one. With no message handler given, that value is left as the
    // chunk raised it.
    ASSERT_NE(lua_pcall(state, 0, 0, 0), 0);
  }
};

TEST_F(LuaHelpersTest, ATextIsFoundByTagFirstThenByTheGameplayStatesProperty) {
  // Has to come before state() below, while there is still no gameplay state to search.
  EXPECT_TRUE(TempraLua::getTextObject("botplayTxt").isNull()) << "no gameplay state: no text";

  auto game = state();
  game->camHUD = runtime::make<flixel::FlxCamera>();
  // This text and the tagged one are different objects under the same name, so comparing pointers
  // shows which of the two was found.
  auto property = runtime::make<flixel::text::FlxText>(0, 0, 0, std::string("property"));
  game->botplayTxt = property;
  auto tagged = runtime::make<ModchartText>(0, 0, "tagged", 0);
  game->modchartTexts->set(Dynamic("botplayTxt"), Dynamic(tagged));
  game->modchartTexts->set(Dynamic("title"), Dynamic(tagged));
  // A number stored under a tag, to check that a tag alone is not enough: the value must be a text
  // too.
  game->modchartTexts->set(Dynamic("number"), Dynamic(5));

  struct Case {
    const char* name;
    runtime::Object* expected;
  };
  const Case cases[] = {
      {"botplayTxt", tagged.get()},  // the tag wins over the property of the same name
      {"title", tagged.get()},
      {"number", nullptr},  // a tagged value that is no text
      {"camHUD", nullptr},  // a property that holds something else
      {"songScore", nullptr},
      {"nothingOfThatName", nullptr},
  };
  // A lookup that finds no text gives a null value, whose object is the null pointer expected in
  // the table.
  for (const Case& c : cases) EXPECT_EQ(TempraLua::getTextObject(c.name).asObject(), c.expected) << c.name;

  // With the tag gone, the same name must fall through to the state's property.
  game->modchartTexts->remove(Dynamic("botplayTxt"));
  EXPECT_EQ(TempraLua::getTextObject("botplayTxt").asObject(), property.get()) << "untagged: the property's text";
}

TEST_F(LuaHelpersTest, TheErrorMessageIsReadOnlyFromATextAndAlwaysPopped) {
  auto lua = host();
  lua_State* state = lua->lua;
  ASSERT_NE(state, nullptr);
  struct Case {
    const char* chunk;
    // No value means the error was not readable as text, which differs from an empty message.
    std::optional<std::string> message;
  };
  // Level 0 keeps Lua from putting the chunk's position before the message, so the text can be
  // compared exactly. The number 42 counts as text because Lua converts numbers to strings;
  // tables, booleans and nil are not converted.
  const Case cases[] = {
      {"error('plain words', 0)", "plain words"},
      {"error(42, 0)", "42"},
      {"error({reason = 'a table'})", std::nullopt},
      {"error(true)", std::nullopt},
      {"error(nil)", std::nullopt},
  };
  for (const Case& c : cases) {
    lua_settop(state, 0);
    lua_pushinteger(state, 7);  // what the caller had below
    fail(state, c.chunk);
    // The 7 is in slot 1 and the error value in slot 2. fail can only leave its own body when an
    // assertion in it fails, so this check also stops the test then.
    ASSERT_EQ(lua_gettop(state), 2) << c.chunk;
    EXPECT_EQ(lua->getErrorMessage(), c.message) << c.chunk;
    // Holds for unreadable errors as well: a value left behind would pile up with each failed
    // call. The 7 below must survive, so exactly one value may be popped.
    EXPECT_EQ(lua_gettop(state), 1) << c.chunk << ": the error value leaves the stack";
    EXPECT_EQ(lua_tointeger(state, 1), 7) << c.chunk;
  }
  lua_settop(state, 0);
}

TEST_F(LuaHelpersTest, OnlyPlainValuesAndTablesAreAllowedResults) {
  auto lua = host();
  lua_State* state = lua->lua;
  ASSERT_NE(state, nullptr);
  struct Case {
    const char* kind;
    std::function<void(lua_State*)> push;
    bool allowed;
  };
  // The boolean pushed is false, so a check by truth instead of by type would fail here. The Lua
  // function is a compiled chunk that is never run.
  const Case cases[] = {
      {"nil", [](lua_State* s) { lua_pushnil(s); }, true},
      {"boolean", [](lua_State* s) { lua_pushboolean(s, 0); }, true},
      {"number", [](lua_State* s) { lua_pushnumber(s, 1.5); }, true},
      {"string", [](lua_State* s) { lua_pushstring(s, "text"); }, true},
      {"table", [](lua_State* s) { lua_newtable(s); }, true},
      {"Lua function", [](lua_State* s) { luaL_loadstring(s, "return 1"); }, false},
      {"C function", [](lua_State* s) { lua_pushcfunction(s, [](lua_State*) { return 0; }); }, false},
      {"userdata", [](lua_State* s) { lua_newuserdata(s, 8); }, false},
      {"light userdata", [](lua_State* s) { lua_pushlightuserdata(s, s); }, false},
      {"thread", [](lua_State* s) { lua_newthread(s); }, false},
  };
  for (const Case& c : cases) {
    lua_settop(state, 0);
    c.push(state);
    EXPECT_EQ(TempraLua::resultIsAllowed(state, -1), c.allowed) << c.kind;
    // With one value on the stack, -1 and 1 name the same slot, so both ways of counting must
    // agree.
    EXPECT_EQ(TempraLua::resultIsAllowed(state, 1), c.allowed) << c.kind;
  }
  // Only slot 1 is filled, and Lua reports a slot above the top as no type at all, which is not
  // the same as the allowed nil.
  EXPECT_FALSE(TempraLua::resultIsAllowed(state, 5)) << "an empty slot";
  lua_settop(state, 0);
}

}  // namespace
