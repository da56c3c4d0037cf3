/*
 * Runs small Lua scripts through TempraLua hosts and checks what reaches the C++ side: hook
 * results, logged errors, globals, and when the Lua state is closed. A test usually writes a
 * script under the content root, builds a host on its path, and then reads the host's `lua`
 * pointer, its globals and the captured `traces`. A null `lua` means the host holds no state;
 * call, get and set can still be used then. PlayState::SONG and the ScriptBudget limit are static,
 * so they have to be set before the host or call that depends on them.
 */
#include "tempra/data/scripts/TempraLua.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/ScriptBudget.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ContentRoot.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::Globals;
using tempra::data::scripts::TempraLua;

class TempraLuaTest : public game_test::ContentRootTest {
 protected:
  // SONG outlives a test, and a song left behind would feed the globals of hosts built by the next
  // one.
  void TearDown() override {
    tempra::states::PlayState::SONG = Dynamic();
    ContentRootTest::TearDown();
  }
  // The file has to exist before make, because the constructor loads and runs it at once. Traces
  // are cleared between the two steps, so afterwards they hold what construction logged; a test
  // that cares only about later messages clears them again.
  Ref<TempraLua> host(const std::string& text, const std::string& path = "scripts/test.lua") {
    write(path, text);
    traces.clear();
    return runtime::make<TempraLua>(path);
  }
  // With a start position of 0, rfind can match at index 0 only, which makes this a prefix test:
  // "ERROR: x" counts, "an ERROR: x" does not.
  size_t tracedStartingWith(const std::string& prefix) const {
    return size_t(std::count_if(traces.begin(), traces.end(),
                                [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(TempraLuaTest, HooksAnswerByWhatTheyReturn) {
  auto lua = host(R"(
    onUpdate = 5
    function nothing() end
    function none() return nil end
    function two() return 'first', 'second' end
    function stop() return Function_Stop end
    function halt() return Function_StopLua end
    function no() return false end
    function add(a, b) return a + b end
    function kinds(a, b, c, d) return type(a) .. type(b) .. type(c) .. type(d) end
  )");
  // Everything below hands this pointer to the Lua API, so the test stops here if the load failed
  // and shows the last trace as the reason.
  ASSERT_NE(lua->lua, nullptr) << (traces.empty() ? "" : traces.back());
  // Taken once before the first call. Every hook must bring the stack back to this depth, whether
  // the name was missing, was no function, or returned none, one or two values.
  const int depth = lua_gettop(lua->lua);
  struct Case {
    const char* hook;
    std::vector<Dynamic> args;
    Dynamic expected;
  };
  // A missing hook, a global that is no function, an empty return and nil all give
  // Function_Continue, while false is kept as a result of its own. When a hook returns two values
  // the first one counts.
  const Case cases[] = {
      {"missing", {}, Globals::Function_Continue},
      {"onUpdate", {Dynamic(0.016)}, Globals::Function_Continue},
      {"nothing", {}, Globals::Function_Continue},
      {"none", {}, Globals::Function_Continue},
      {"two", {}, Dynamic("first")},
      {"stop", {}, Dynamic(1)},
      {"halt", {}, Dynamic(2)},
      {"no", {}, Dynamic(false)},
      {"add", {Dynamic(2), Dynamic(0.5)}, Dynamic(2.5)},
      // A function has no Lua form: it still takes its own place.
      {"kinds",
       {Dynamic(1), Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); })), Dynamic("x"),
        Dynamic(true)},
       Dynamic("numbernilstringboolean")},
  };
  for (const Case& c : cases) {
    // Kept in a local because call receives a bare pointer; the Ref has to own the array until the
    // call is over.
    auto args = runtime::makeArray(c.args);
    EXPECT_TRUE(lua->call(c.hook, args.get()) == c.expected) << c.hook;
    EXPECT_EQ(lua_gettop(lua->lua), depth) << c.hook << " left the stack changed";
  }
  EXPECT_TRUE(lua->call("stop", nullptr) == Dynamic(1)) << "null arguments count as none";
  // Traces were last cleared in host(), so this covers the load and every call above: neither the
  // missing hook nor the number in onUpdate counts as an error.
  EXPECT_EQ(tracedStartingWith("ERROR: "), 0u);
}

TEST_F(TempraLuaTest, AnErrorInAHookIsReportedAndTheNextCallRuns) {
  auto lua = host(R"(
    calls = 0
    function onBeatHit()
      calls = calls + 1
      if calls == 1 then error('first beat fails') end
      return calls
    end
  )");
  traces.clear();
  EXPECT_TRUE(lua->call("onBeatHit") == Globals::Function_Continue);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0].rfind("ERROR: ", 0), 0u) << traces[0];
  EXPECT_NE(traces[0].find("test.lua:5: first beat fails"), std::string::npos) << traces[0];
  // The result 2 shows that the state stayed open and kept the increment made before the error.
  EXPECT_TRUE(lua->call("onBeatHit") == Dynamic(2));

  std::vector<std::string> handled;
  lua->errorHandler = [&](const std::string& text) { handled.push_back(text); };
  // Back at 0, the next increment gives 1 again, so the hook raises once more, this time with the
  // handler installed.
  lua->set("calls", Dynamic(0));
  traces.clear();
  lua->call("onBeatHit");
  EXPECT_EQ(handled.size(), 1u);
  EXPECT_TRUE(traces.empty()) << "the handler takes the error instead of the log";
}

TEST_F(TempraLuaTest, AFileThatDoesNotRunLeavesAClosedHost) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    std::string path;
  };
  const Case cases[] = {
      {"missing file", nullptr, "scripts/none.lua"},
      {"syntax error", "function onCreate(", "scripts/broken.lua"},
      {"an engine function called at the top", "makeLuaSprite('a', '', 0, 0)", "scripts/early.lua"},
      {"outside the game's folder", nullptr, "../outside.lua"},
      // An error value that is no text fails the file as well.
      {"a table raised at the top", "error({})", "scripts/table.lua"},
  };
  for (const Case& c : cases) {
    if (c.text) write(c.path, c.text);
    traces.clear();
    // Built directly and not through host(), which would always write a file, while some cases
    // need the path to have none.
    auto lua = runtime::make<TempraLua>(c.path);
    EXPECT_EQ(lua->lua, nullptr) << c.name;
    // Failures while loading carry this prefix; errors raised later, inside a hook, are logged
    // with "ERROR: ".
    EXPECT_EQ(tracedStartingWith("Error on lua script! "), 1u) << c.name;
    EXPECT_EQ(lua->scriptName, "") << c.name;
    EXPECT_EQ(lua->scriptType, "") << c.name;
    EXPECT_TRUE(lua->call("onCreate") == Globals::Function_Continue) << c.name;
    // With no state there is nowhere to keep x, so set has no effect and get reads null instead of
    // 1.
    lua->set("x", Dynamic(1));
    EXPECT_TRUE(lua->get("x").isNull()) << c.name;
    EXPECT_FALSE(lua->getBool("x")) << c.name;
  }
}

TEST_F(TempraLuaTest, TheFileRunsBeforeItsGlobalsAndOnCreateAfterThem) {
  // Has to be in place before the host is built, since the song supplies the character names and
  // the lane count. With keys at 4 the lanes run from 0 to 3, so defaultOpponentStrumY3 exists and
  // defaultPlayerStrumX4 does not.
  tempra::states::PlayState::SONG = runtime::makeAnon({{"keys", Dynamic(4)},
                                                       {"player1", Dynamic("bf")},
                                                       {"player2", Dynamic("dad")},
                                                       {"gfVersion", Dynamic("gf")}});
  // atTop freezes what buildTarget was while the file body ran. tostring turns a nil into the text
  // "nil", which can be told apart from an atTop that was never assigned, as that would read null.
  auto lua = host(R"(
    atTop = tostring(buildTarget)
    created = 0
    function onCreate() created = created + 1; inCreate = buildTarget end
  )",
                  "scripts/named.lua");
  ASSERT_NE(lua->lua, nullptr);
  EXPECT_EQ(lua->scriptName, "scripts/named.lua");
  EXPECT_EQ(lua->scriptType, "lua");
  EXPECT_EQ(tracedStartingWith("lua file loaded succesfully:scripts/named.lua"), 1u);
  EXPECT_EQ(lua->get("atTop").toString(), "nil");
  // Nothing here calls onCreate, so the count of 1 comes from construction, which runs it exactly
  // once.
  EXPECT_TRUE(lua->get("created") == Dynamic(1));
  EXPECT_EQ(lua->get("inCreate").toString(), "windows");
  const std::pair<const char*, Dynamic> globals[] = {
      {"Function_StopLua", Dynamic(2)},
      {"luaDebugMode", Dynamic(false)},
      {"luaDeprecatedWarnings", Dynamic(true)},
      {"inChartEditor", Dynamic(false)},
      {"require", Dynamic(false)},
      {"screenWidth", Dynamic(flixel::FlxG::width)},
      {"score", Dynamic(0)},
      {"ratingName", Dynamic("")},
      {"mustHitSection", Dynamic(false)},
      {"defaultPlayerStrumX0", Dynamic(0)},
      {"defaultOpponentStrumY3", Dynamic(0)},
      {"boyfriendName", Dynamic("bf")},
      {"dadName", Dynamic("dad")},
      {"gfName", Dynamic("gf")},
      {"Function_Stop", Dynamic(1)},
  };
  for (const auto& [name, value] : globals) EXPECT_TRUE(lua->get(name) == value) << name;
  EXPECT_TRUE(lua->get("defaultPlayerStrumX4").isNull()) << "four lanes, numbered from 0";

  // Without a keys field there are no lanes at all, so even lane 0 stays unset.
  tempra::states::PlayState::SONG = runtime::makeAnon({{"song", Dynamic("no keys")}});
  auto without = host("x = 1", "scripts/other.lua");
  EXPECT_TRUE(without->get("defaultPlayerStrumX0").isNull());
}

TEST_F(TempraLuaTest, ScriptsCannotReachFilesCommandsOrNativeCode) {
  const std::filesystem::path sentinel = std::filesystem::temp_directory_path() / "tempra-lua-sentinel";
  // A file left by an earlier run would make the existence checks below fail for no reason.
  std::filesystem::remove(sentinel);
  const std::string file = sentinel.string();
  // try compiles a chunk and calls the result at once. If loadstring refuses the chunk it returns
  // nil, and calling nil raises as well, so a refused chunk and a chunk that fails while running
  // both end as one hook error.
  auto lua = host("function try(chunk) return loadstring(chunk)() end");
  ASSERT_NE(lua->lua, nullptr);
  const std::string escapes[] = {
      "return io.open('" + file + "', 'w')",
      "return os.remove('" + file + "')",
      "return os.execute('touch " + file + "')",
      "return os.getenv('HOME')",
      "return require('ffi')",
      "return package.loadlib('libc.so.6', 'system')",
      "return debug.getregistry()",
      "return loadstring(string.dump(function() return 1 end))()",
      "return load(string.dump(function() return 1 end))()",
      "return dofile('" + file + "')",
      "return loadfile('" + file + "')",
  };
  for (const std::string& chunk : escapes) {
    // Cleared for each chunk, so the count of one error belongs to this chunk alone.
    traces.clear();
    EXPECT_TRUE(lua->call("try", runtime::makeArray({Dynamic(chunk)}).get()) == Globals::Function_Continue)
        << chunk;
    EXPECT_EQ(tracedStartingWith("ERROR: "), 1u) << chunk;
    EXPECT_FALSE(std::filesystem::exists(sentinel)) << chunk;
  }
  // Pins the length of the list: adding or dropping an entry in CLENSE means changing this number
  // too.
  EXPECT_EQ(TempraLua::CLENSE.size(), 158u);

  // A script file of bytecode does not load.
  lua_State* compiler = luaL_newstate();
  ASSERT_EQ(luaL_loadstring(compiler, "ran = true"), 0);
  std::string bytecode;
  // lua_dump hands over the bytecode in pieces. Each is appended with its length, so zero bytes
  // inside survive, and returning 0 tells Lua to go on. The chunk is only compiled here, never
  // run.
  lua_dump(
      compiler,
      [](lua_State*, const void* p, size_t n, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
        return 0;
      },
      &bytecode);
  lua_close(compiler);
  auto compiled = host(bytecode, "scripts/compiled.lua");
  EXPECT_EQ(compiled->lua, nullptr);
  EXPECT_EQ(tracedStartingWith("Error on lua script! "), 1u);
}

TEST_F(TempraLuaTest, AnEndlessLoopEndsTheScriptAndTheGameGoesOn) {
  runtime::ScriptBudget::limitSeconds = 0.02;
  // The inner loop sits under pcall inside another endless loop. A time limit raised as an
  // ordinary Lua error would be caught there and the outer loop would start again; the hook has to
  // end even so.
  auto looping = host("function onUpdate() while true do pcall(function() while true do end end) end end");
  ASSERT_NE(looping->lua, nullptr);
  traces.clear();
  EXPECT_TRUE(looping->call("onUpdate") == Globals::Function_Continue);
  ASSERT_EQ(tracedStartingWith("ERROR: "), 1u);
  EXPECT_NE(traces.back().find(runtime::ScriptBudget::tooLong), std::string::npos) << traces.back();
  // Running out of time closes the state, unlike an ordinary error in a hook, after which the same
  // host goes on answering.
  EXPECT_EQ(looping->lua, nullptr) << "closed as after a failed file";

  auto atLoad = host("while true do end", "scripts/load.lua");
  EXPECT_EQ(atLoad->lua, nullptr);
  ASSERT_EQ(tracedStartingWith("Error on lua script! "), 1u);
  EXPECT_NE(traces.back().find(runtime::ScriptBudget::tooLong), std::string::npos) << traces.back();

  // Still under the short limit: the time used up by the two scripts before must not count against
  // a new one.
  auto fine = host("function onUpdate() return 3 end", "scripts/fine.lua");
  EXPECT_TRUE(fine->call("onUpdate") == Dynamic(3));
  runtime::ScriptBudget::limitSeconds = 2.0;
}

TEST_F(TempraLuaTest, AScriptThatAsksForTooMuchMemoryFailsAtOnce) {
  // 2^29 is 536,870,912 bytes, half a gibibyte asked for in a single string.
  auto lua = host("function onUpdate() local s = string.rep('x', 2^29) end");
  ASSERT_NE(lua->lua, nullptr);
  traces.clear();
  lua->call("onUpdate");
  ASSERT_EQ(tracedStartingWith("ERROR: "), 1u);
  EXPECT_NE(traces[0].find("not enough memory"), std::string::npos) << traces[0];
  EXPECT_EQ(lua->lua, nullptr);
}

TEST_F(TempraLuaTest, AStrictGlobalTableIsReportedNeverFatal) {
  // __index fires on reading an absent global and __newindex on creating one. The file body runs
  // before the host adds its own globals, so the load has to get past these handlers too.
  auto lua = host(R"(
    setmetatable(_G, { __index = function(_, k) error('strict read ' .. k) end,
                       __newindex = function(_, k) error('strict write ' .. k) end })
  )");
  ASSERT_NE(lua->lua, nullptr);
  traces.clear();
  EXPECT_TRUE(lua->get("absent").isNull());
  lua->set("x", Dynamic(1));
  EXPECT_TRUE(lua->call("onBeat") == Globals::Function_Continue);
  // One error each from the read in get, the write in set and the lookup of the missing hook in
  // call.
  EXPECT_EQ(tracedStartingWith("ERROR: "), 3u);
  EXPECT_EQ(lua_gettop(lua->lua), 0);
}

TEST_F(TempraLuaTest, HelpersReadTheStackAsTheHostDoes) {
  auto lua = host("function make() return function() end end");
  ASSERT_NE(lua->lua, nullptr);
  lua_State* l = lua->lua;
  lua_newtable(l);
  EXPECT_FALSE(lua->getErrorMessage()) << "a table error reads null";
  EXPECT_EQ(lua_gettop(l), 0) << "and is popped all the same";
  lua_pushnumber(l, 2.5);
  EXPECT_EQ(lua->getErrorMessage(), std::optional<std::string>("2.5"));
  // Leaves the function at -2 and nil at -1. Both checks use relative indices, so they rely on
  // resultIsAllowed leaving the stack as it is.
  lua_getglobal(l, "make");
  lua_pushnil(l);
  EXPECT_FALSE(TempraLua::resultIsAllowed(l, -2));
  EXPECT_TRUE(TempraLua::resultIsAllowed(l, -1));
  lua_settop(l, 0);

  // A hook that hands the game a new function every frame keeps the
  // registry's size.
  auto registrySize = [&] {
    int count = 0;
    // nil starts the walk. Popping just the value leaves the key that lua_next needs for the
    // following entry, and at the end lua_next takes the last key off itself, so the stack is
    // level again.
    lua_pushnil(l);
    while (lua_next(l, LUA_REGISTRYINDEX) != 0) {
      ++count;
      lua_pop(l, 1);
    }
    return count;
  };
  // Called once before the baseline, so that anything set up on first use is not mistaken for
  // growth. A reference kept per call would then show as 100 extra entries.
  lua->call("make");
  const int before = registrySize();
  for (int frame = 0; frame < 100; ++frame) lua->call("make");
  EXPECT_EQ(registrySize(), before);
}

TEST_F(TempraLuaTest, MessagesFollowTheScriptsOwnSwitches) {
  auto lua = host(R"(
    function debugOn() luaDebugMode = true end
    function noDeprecations() luaDeprecatedWarnings = false end
    flag = 'true'
    one = 1
  )");
  traces.clear();
  lua->scriptTrace("hidden");
  EXPECT_TRUE(traces.empty());
  // The second argument sends the message out although luaDebugMode is still false.
  lua->luaTrace("always", true);
  EXPECT_EQ(traces, std::vector<std::string>{"always"});
  lua->call("debugOn");
  lua->scriptTrace("shown");
  // The third argument marks a deprecation message: it is shown while luaDeprecatedWarnings is
  // true and dropped once the script sets that to false.
  lua->luaTrace("old", false, true);
  lua->call("noDeprecations");
  lua->luaTrace("old again", false, true);
  EXPECT_EQ(traces, (std::vector<std::string>{"always", "shown", "old"}));
  // The text 'true' counts as true, but the number 1 does not, although Lua itself treats 1 as
  // true.
  EXPECT_TRUE(lua->getBool("flag"));
  EXPECT_TRUE(lua->getBool("luaDebugMode"));
  EXPECT_FALSE(lua->getBool("one"));
  EXPECT_FALSE(lua->getBool("absent"));

  // The second call shows that stopping a closed host does no harm. After that even a forced
  // luaTrace stays silent.
  lua->stop();
  lua->stop();
  EXPECT_EQ(lua->lua, nullptr);
  EXPECT_TRUE(lua->get("flag").isNull());
  traces.clear();
  lua->luaTrace("after", true);
  EXPECT_TRUE(traces.empty());
}

}  // namespace
