// The Lua host's table of game functions, how a call reaches the calling
// script's own host, and the functions by which the scripts of a song see
// and drive each other, over real files in a mod, at the content root and
// in the shared assets.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <set>
#include <string>
#include <vector>

#include "llua/Lua_helper.h"
#include "runtime/Function.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/LuaGameFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::Paths;
using tempra::data::scripts::Globals;
using tempra::data::scripts::TempraLua;

// The functions this host offers: every name of the table.
const std::set<std::string> kOffered = {"getRunningScripts",
                                        "callOnLuas",
                                        "callScript",
                                        "getGlobalFromScript",
                                        "setGlobalFromScript",
                                        "getGlobals",
                                        "isRunning",
                                        "addLuaScript",
                                        "removeLuaScript",
                                        "getProperty",
                                        "setProperty",
                                        "getPropertyFromGroup",
                                        "setPropertyFromGroup",
                                        "removeFromGroup",
                                        "getPropertyFromClass",
                                        "setPropertyFromClass",
                                        "getObjectOrder",
                                        "setObjectOrder",
                                        "characterDance",
                                        "makeLuaSprite",
                                        "makeAnimatedLuaSprite",
                                        "makeGraphic",
                                        "addAnimationByPrefix",
                                        "addAnimation",
                                        "addAnimationByIndices",
                                        "objectPlayAnimation",
                                        "setScrollFactor",
                                        "addLuaSprite",
                                        "removeLuaSprite",
                                        "setGraphicSize",
                                        "scaleObject",
                                        "updateHitbox",
                                        "updateHitboxFromGroup",
                                        "isNoteChild",
                                        "setObjectCamera",
                                        "setBlendMode",
                                        "screenCenter",
                                        "objectsOverlap",
                                        "getPixelColor",
                                        "loadGraphic",
                                        "loadFrames",
                                        "getMidpointX",
                                        "getMidpointY",
                                        "getGraphicMidpointX",
                                        "getGraphicMidpointY",
                                        "getScreenPositionX",
                                        "getScreenPositionY",
                                        "luaSpriteMakeGraphic",
                                        "luaSpriteAddAnimationByPrefix",
                                        "luaSpriteAddAnimationByIndices",
                                        "luaSpritePlayAnimation",
                                        "setLuaSpriteCamera",
                                        "setLuaSpriteScrollFactor",
                                        "scaleLuaSprite",
                                        "getPropertyLuaSprite",
                                        "setPropertyLuaSprite",
                                        "makeLuaText",
                                        "addLuaText",
                                        "removeLuaText",
                                        "setTextString",
                                        "setTextSize",
                                        "setTextWidth",
                                        "setTextBorder",
                                        "setTextColor",
                                        "setTextFont",
                                        "setTextItalic",
                                        "setTextAlignment",
                                        "getTextString",
                                        "getTextSize",
                                        "getTextFont",
                                        "getTextWidth",
                                        "doTweenX",
                                        "doTweenY",
                                        "doTweenAngle",
                                        "doTweenAlpha",
                                        "doTweenZoom",
                                        "doTweenColor",
                                        "noteTweenX",
                                        "noteTweenY",
                                        "noteTweenAngle",
                                        "noteTweenDirection",
                                        "noteTweenAlpha",
                                        "cancelTween",
                                        "runTimer",
                                        "cancelTimer",
                                        "loadSong",
                                        "startCountdown",
                                        "endSong",
                                        "restartSong",
                                        "exitSong",
                                        "getSongPosition",
                                        "triggerEvent",
                                        "startVideo",
                                        "getScore",
                                        "getMisses",
                                        "getHits",
                                        "addScore",
                                        "addMisses",
                                        "addHits",
                                        "setScore",
                                        "setMisses",
                                        "setHits",
                                        "setRatingPercent",
                                        "setRatingName",
                                        "setRatingFC",
                                        "getHealth",
                                        "setHealth",
                                        "addHealth",
                                        "addCharacterToList",
                                        "getCharacterX",
                                        "setCharacterX",
                                        "getCharacterY",
                                        "setCharacterY",
                                        "characterPlayAnim",
                                        "cameraSetTarget",
                                        "cameraShake",
                                        "cameraFlash",
                                        "cameraFade",
                                        "playMusic",
                                        "playSound",
                                        "stopSound",
                                        "pauseSound",
                                        "resumeSound",
                                        "soundFadeIn",
                                        "soundFadeOut",
                                        "soundFadeCancel",
                                        "getSoundVolume",
                                        "setSoundVolume",
                                        "getSoundTime",
                                        "setSoundTime",
                                        "musicFadeIn",
                                        "musicFadeOut",
                                        "mouseClicked",
                                        "mousePressed",
                                        "mouseReleased",
                                        "keyJustPressed",
                                        "keyPressed",
                                        "keyReleased",
                                        "getMouseX",
                                        "getMouseY",
                                        "initSaveData",
                                        "flushSaveData",
                                        "getDataFromSave",
                                        "setDataFromSave",
                                        "getTextFromFile",
                                        "precacheImage",
                                        "clearUnusedMemory",
                                        "getRandomInt",
                                        "getRandomFloat",
                                        "getRandomBool",
                                        "stringStartsWith",
                                        "stringEndsWith",
                                        "getColorFromHex",
                                        "debugPrint",
                                        "close",
                                        "changePresence"};

// Runs the tests with mod as the current mod directory, so that a bare name such as a is looked
// for as content/mod/a.lua before the content root and assets/shared. The directory is a static of
// Paths and is cleared again afterwards, or it would steer the look-ups of later tests too.
class LuaScriptsTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    Paths::currentModDirectory = "mod";
  }
  void TearDown() override {
    Paths::currentModDirectory.clear();
    LuaGameTest::TearDown();
  }
  // A script that counts its calls of `f`.
  static std::string counter() { return "calls = 0\nfunction f(n) calls = calls + (n or 1) end\n"; }
};

TEST_F(LuaScriptsTest, TheTableListsEveryRegistrationInOrderWithItsCount) {
  // The table has rows of two kinds: those with a make function, which builds the callback bound
  // to a host, and those that only name a function and its count of arguments.
  const auto table = TempraLua::callbackTable();
  ASSERT_EQ(table.size(), 157u);
  EXPECT_STREQ(table[0].name, "getRunningScripts");
  EXPECT_STREQ(table[13].name, "getProperty");
  EXPECT_STREQ(table[30].name, "noteTweenAngle");
  // The same name stands at 30 and at 35, which is why the 157 rows give 156 different names
  // further down.
  EXPECT_STREQ(table[35].name, "noteTweenAngle");
  EXPECT_STREQ(table[156].name, "stringEndsWith");
  std::set<std::string> names, offered;
  auto host = alone("x = 1");
  for (const auto& row : table) {
    names.insert(row.name);
    EXPECT_GE(row.parameters, 0) << row.name;
    EXPECT_LE(row.parameters, 5) << row.name;
    // A row without make still counts towards the names and has its argument range checked, but no
    // global is expected for it.
    if (!row.make) continue;
    offered.insert(row.name);
    EXPECT_EQ(row.make(*host)->argCount(), row.parameters) << row.name;
  }
  EXPECT_EQ(names.size(), 156u);
  // Comparing whole sets catches both directions: a name in kOffered whose row has no make, and a
  // row that gained one without being listed there.
  EXPECT_EQ(offered, kOffered);
}

TEST_F(LuaScriptsTest, FunctionsAreEnteredAfterTheGlobalsAndBeforeOnCreate) {
  // The top level of the file records what exists while it loads, and onCreate what exists when
  // the script is started. A script can therefore define its hooks at the top but has to wait for
  // onCreate or later to call the game.
  auto host = alone(R"(
    atTop = type(getProperty)
    function onCreate() inCreate = type(getProperty); later = type(stringEndsWith) end
  )");
  ASSERT_NE(host->lua, nullptr);
  EXPECT_EQ(host->get("atTop").toString(), "nil");
  EXPECT_EQ(host->get("inCreate").toString(), "function");
  EXPECT_EQ(host->get("later").toString(), "function") << "the last row, entered with the rest";
  for (const std::string& name : kOffered) {
    lua_getglobal(host->lua, name.c_str());
    EXPECT_TRUE(lua_iscfunction(host->lua, -1)) << name;
    // lua_getglobal pushes a value on each turn. Without the pop the loop would use up the 20 free
    // slots that Lua guarantees to C code and could write past the stack.
    lua_pop(host->lua, 1);
  }
}

TEST_F(LuaScriptsTest, EachFunctionTakesExactlyItsCountOfArguments) {
  write("12.lua", "x = 1");
  start("12.lua", "x = 1");
  // The key starts with a value, so the test can tell a write of nil from no write at all:
  // afterwards the key is still there and its value is null.
  play->variables->set(Dynamic("k"), Dynamic("before"));
  // The list is [[a,b]]. In the call below the index is nil and becomes 0, which picks the inner
  // list, and field 1 picks b.
  play->boyfriendCameraOffset =
      runtime::makeArray({Dynamic(runtime::makeArray({Dynamic("a"), Dynamic("b")}))});
  auto host = alone(R"(
    function run()
      byNumber = isRunning(12)
      extras = isRunning('12', 'ignored', 3, {})
      noPath = getProperty()
      setProperty('variables.k')
      -- a missing number is 0, a missing truth value false
      second = getPropertyFromGroup('boyfriendCameraOffset', nil, 1)
      removeLuaScript('12')
    end
  )");
  host->call("run");
  EXPECT_EQ(host->get("byNumber").toString(), "true") << "the number 12 names 12.lua";
  EXPECT_EQ(host->get("extras").toString(), "true");
  EXPECT_TRUE(host->get("noPath").isNull());
  EXPECT_TRUE(play->variables->exists(Dynamic("k")));
  EXPECT_TRUE(play->variables->get(Dynamic("k")).isNull()) << "the missing value arrives as nil";
  EXPECT_EQ(host->get("second").toString(), "b") << "index 0 of the list, then element 1";
  EXPECT_EQ(play->luaArray->items.size(), 0u) << "keepRunning missing: removed";
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaScriptsTest, EachCallActsForTheScriptThatMadeIt) {
  const char* body = R"(
    function try() addLuaScript('nope') end
    function inCoroutine() coroutine.wrap(function() addLuaScript('nope') end)() end
  )";
  auto a = start("content/mod/a.lua", std::string("luaDebugMode = false\n") + body);
  auto b = start("content/mod/b.lua", body);
  a->set("luaDebugMode", Dynamic(true));
  traces.clear();
  a->call("try");
  EXPECT_EQ(traced("Script doesn't exist!"), 1u);
  // The count staying at 1 shows that b's call was answered by b's own host: had it gone to a, the
  // script in debug mode, there would be a second message.
  b->call("try");
  EXPECT_EQ(traced("Script doesn't exist!"), 1u) << "b is not in debug mode";
  // A coroutine runs on a lua_State pointer of its own. Finding the host by comparing that pointer
  // with the script's main state would fail here, so the look-up has to lead from the thread back
  // to its script.
  a->call("inCoroutine");
  b->call("inCoroutine");
  EXPECT_EQ(traced("Script doesn't exist!"), 2u) << "a coroutine calls for its own script";
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaScriptsTest, ScriptsAreFoundByFileModFirst) {
  auto inMod = start("content/mod/a.lua", counter());
  auto atRoot = start("a.lua", counter());
  write("content/mod/idle.lua", "x = 1");
  auto shared = start("assets/shared/s.lua", counter());
  auto caller = start("content/mod/caller.lua", R"(
    function run()
      callScript('a', 'f')
      callScript('a.lua', 'f', {10})
      callScript('s', 'f')
      callScript('nothing', 'f')
      idle, none, running = isRunning('idle'), isRunning('nothing'), isRunning('s.lua')
      names = getRunningScripts()
    end
  )");
  caller->call("run");
  // The first call passes no argument and counts 1, the second passes 10, which makes 11 if both
  // names lead to the same host.
  EXPECT_TRUE(inMod->get("calls") == Dynamic(11)) << "with and without .lua: one host, the mod's";
  EXPECT_TRUE(atRoot->get("calls") == Dynamic(0));
  EXPECT_TRUE(shared->get("calls") == Dynamic(1));
  EXPECT_EQ(caller->get("idle").toString(), "false") << "a file that runs nowhere";
  EXPECT_EQ(caller->get("none").toString(), "false") << "no file at all";
  EXPECT_EQ(caller->get("running").toString(), "true");
  EXPECT_EQ(caller->get("names").toString(),
            "[content/mod/a.lua,a.lua,assets/shared/s.lua,content/mod/caller.lua]");
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaScriptsTest, AMissingTextIsAnArgumentErrorOfTheCaller) {
  start("content/mod/a.lua", "g = 1");
  auto caller = start("content/mod/caller.lua", R"(
    function run()
      local function message(f, ...) local ok, text = pcall(f, ...); return text end
      e1 = message(callOnLuas)
      e2 = message(callScript)
      e3 = message(callScript, 'a')
      e4 = message(getGlobalFromScript, nil, 'g')
      e5 = message(getGlobalFromScript, 'a')
    end
    function unprotected() callScript('a') end
  )");
  caller->call("run");
  // The number is that of the first text that is absent: callScript without arguments complains of
  // #1, and with 'a' of #2. An argument left out is worded like one given as nil, where Lua's own
  // library would say no value.
  const std::pair<const char*, const char*> cases[] = {
      {"e1", "bad argument #1 to 'callOnLuas' (string expected, got nil)"},
      {"e2", "bad argument #1 to 'callScript' (string expected, got nil)"},
      {"e3", "bad argument #2 to 'callScript' (string expected, got nil)"},
      {"e4", "bad argument #1 to 'getGlobalFromScript' (string expected, got nil)"},
      {"e5", "bad argument #2 to 'getGlobalFromScript' (string expected, got nil)"},
  };
  for (const auto& [global, message] : cases) EXPECT_EQ(caller->get(global).toString(), message) << global;
  traces.clear();
  // Nothing in the script catches this error, so the host's call does: it reports the message and
  // gives back Function_Continue instead of passing the error on.
  EXPECT_TRUE(caller->call("unprotected") == Globals::Function_Continue);
  ASSERT_EQ(traced("ERROR: "), 1u);
  EXPECT_NE(traces[0].find("caller.lua:10: bad argument #2 to 'callScript'"), std::string::npos) << traces[0];
  EXPECT_EQ(tracedContaining("CALLBACK ERROR!"), 0u);
}

TEST_F(LuaScriptsTest, CallOnLuasSkipsTheNameTheCallerGoesByNow) {
  // Each round adds a different power of ten, so heard tells which rounds got through: 111 is all
  // three, 11 the first two, 10 the second alone.
  const std::string hook = "heard = 0\nfunction h(n) heard = heard + n end\n";
  auto caller = start("content/mod/caller.lua", hook + R"(
    function run() scriptName = 'x'; callOnLuas('h', {1}) end
    function all() callOnLuas('h', {10}, false, false) end
    function some() callOnLuas('h', {100}, false, true, {'content/mod/b.lua'}) end
  )");
  auto b = start("content/mod/b.lua", hook);
  write("content/mod/x.lua", hook);
  // Built by hand, which gives it the name x in place of its file path. It takes part in
  // callOnLuas because it is put into luaArray here.
  auto named = runtime::make<TempraLua>("content/mod/x.lua", std::string("x"));
  hosts.push_back(named);
  play->luaArray->items.emplace_back(named);
  // run renames the caller by writing its scriptName global and then calls without a fourth
  // argument. The name to skip is read at that moment, so the host called x is passed over and the
  // caller, still listed under its path, hears its own call.
  caller->call("run");
  EXPECT_TRUE(caller->get("heard") == Dynamic(1)) << "its file path is not excluded";
  EXPECT_TRUE(b->get("heard") == Dynamic(1));
  EXPECT_TRUE(named->get("heard") == Dynamic(0)) << "the host named x is";
  // An explicit false as fourth argument turns the skipping off, whereas leaving it out, as run
  // does, keeps it on.
  caller->call("all");
  EXPECT_TRUE(named->get("heard") == Dynamic(10));
  // The list given by the script and the caller's own name add up: both content/mod/b.lua and x
  // are skipped, and only the caller itself hears the 100.
  caller->call("some");
  EXPECT_TRUE(b->get("heard") == Dynamic(11)) << "excluded by name";
  EXPECT_TRUE(named->get("heard") == Dynamic(10)) << "the caller's own name is still x";
  EXPECT_TRUE(caller->get("heard") == Dynamic(111));
}

TEST_F(LuaScriptsTest, GlobalsOfAnotherScriptAreReadAsNumbersTextsAndTruthValues) {
  start("content/mod/a.lua", R"(
    twelve, word, yes, list = '12', 'hi', true, {1}
    _G[1] = 'x'
    _G[true] = 2.5
    _G[{}] = 'table key'
    function f() end
  )");
  // shown counts every table key, table value and function value in the copy and has to end at 0.
  // A table or function of one Lua state cannot be used in another, so the copy carries plain
  // values only.
  auto caller = start("content/mod/caller.lua", R"(
    function run()
      twelve, word, yes, list = getGlobalFromScript('a', 'twelve'), getGlobalFromScript('a', 'word'),
          getGlobalFromScript('a', 'yes'), getGlobalFromScript('a', 'list')
      elsewhere = getGlobalFromScript('nothing', 'twelve')
      local copy = getGlobals('a')
      first, flag, fn, tableValue, copiedTwelve = copy[1], copy[true], copy.f, copy.list, copy.twelve
      shown = 0
      for k, v in pairs(copy) do if type(k) == 'table' or type(v) == 'table' or type(v) == 'function' then shown = shown + 1 end end
      version = copy.version
      noCopy = getGlobals('nothing')
    end
  )");
  caller->call("run");
  EXPECT_TRUE(caller->get("twelve") == Dynamic(12)) << "a text that reads as a number";
  EXPECT_EQ(caller->get("word").toString(), "hi");
  EXPECT_EQ(caller->get("yes").toString(), "true");
  EXPECT_TRUE(caller->get("list").isNull());
  EXPECT_TRUE(caller->get("elsewhere").isNull());
  // Walking a table with lua_next needs the current key unchanged. Reading the number key 1 with
  // lua_tolstring would turn it into a string in place and confuse the next step, so this entry
  // checks that the key is still a number.
  EXPECT_EQ(caller->get("first").toString(), "x") << "the walk kept the number key";
  EXPECT_TRUE(caller->get("flag") == Dynamic(2.5));
  EXPECT_TRUE(caller->get("fn").isNull());
  EXPECT_TRUE(caller->get("tableValue").isNull());
  EXPECT_TRUE(caller->get("copiedTwelve") == Dynamic(12));
  EXPECT_TRUE(caller->get("shown") == Dynamic(0));
  EXPECT_FALSE(caller->get("version").isNull()) << "the default globals come along";
  EXPECT_TRUE(caller->get("noCopy").isNull());
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaScriptsTest, SettingAGlobalReachesEveryHostOfTheFile) {
  // The second call passes true and so starts the file again although it is running, which leaves
  // two hosts with the same script path.
  auto caller = start("content/mod/caller.lua", R"(
    function run()
      addLuaScript('dup')
      addLuaScript('dup', true)
      setGlobalFromScript('dup', 'v', 5)
      setGlobalFromScript('dup', nil, 6)
    end
  )");
  write("content/mod/dup.lua", "v = 0");
  caller->call("run");
  ASSERT_EQ(play->luaArray->items.size(), 3u);
  for (size_t i = 1; i < 3; ++i) {
    auto* dup = play->luaArray->items[i].as<TempraLua>();
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->scriptName, "content/mod/dup.lua");
    // Still 5 after the later call, whose global name is nil: that one changes nothing and raises
    // no error, unlike getGlobalFromScript, where a nil name is a bad argument.
    EXPECT_TRUE(dup->get("v") == Dynamic(5)) << i;
    dup->stop();
  }
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaScriptsTest, AddingAndRemovingScripts) {
  auto running = start("content/mod/a.lua", "function onCreate() created = (created or 0) + 1 end");
  write("content/mod/broken.lua", "function (");
  write("r.lua", "x = 1");
  // This file exists, yet both ways in which the script names it below, through .. steps and as an
  // absolute path, have to be answered as if there were none.
  write("inner/x.lua", "x = 1");
  auto caller = start("content/mod/caller.lua", R"(
    function run(absolute)
      addLuaScript('a')
      addLuaScript('broken')
      addLuaScript('r')
      addLuaScript('content/mod/../../inner/x')
      addLuaScript(absolute)
      rootRuns = isRunning('r')
    end
    function keep() removeLuaScript('a', true); removeLuaScript('nothing', true) end
    function drop() removeLuaScript('a') end
  )");
  caller->set("luaDebugMode", Dynamic(true));
  traces.clear();
  caller->call("run", runtime::makeArray({Dynamic(root + "/inner/x")}).get());
  EXPECT_EQ(traced("The script \"content/mod/a.lua\" is already running!"), 1u);
  EXPECT_TRUE(running->get("created") == Dynamic(1)) << "not started again";
  ASSERT_EQ(play->luaArray->items.size(), 4u);
  auto* broken = play->luaArray->items[2].as<TempraLua>();
  ASSERT_NE(broken, nullptr);
  // Even a file that doesn't parse leaves an entry in both lists, with a null lua. Code that walks
  // the lists has to expect hosts that are already closed.
  EXPECT_EQ(broken->lua, nullptr) << "a failing file is appended closed";
  EXPECT_TRUE(holds(*play->funkyScripts, broken));
  EXPECT_EQ(play->luaArray->items[3].as<TempraLua>()->scriptName, "r.lua") << "the content root's file";
  EXPECT_EQ(caller->get("rootRuns").toString(), "true");
  EXPECT_EQ(traced("Script doesn't exist!"), 2u) << "paths out of the content root are not files";

  // keep passes true, which leaves the running script in the list. The name is looked up all the
  // same, so the file that doesn't exist gives the third message.
  caller->call("keep");
  EXPECT_TRUE(holds(*play->luaArray, running.get()));
  EXPECT_EQ(traced("Script doesn't exist!"), 3u) << "even when kept running, a missing file is reported";
  // Removing takes the host out of luaArray but goes no further: it stays in funkyScripts and its
  // Lua state stays open.
  caller->call("drop");
  EXPECT_FALSE(holds(*play->luaArray, running.get()));
  EXPECT_TRUE(holds(*play->funkyScripts, running.get()));
  EXPECT_NE(running->lua, nullptr) << "not stopped";
  for (const Dynamic& item : play->luaArray->items)
    if (auto* host = item.as<TempraLua>()) host->stop();
}

TEST_F(LuaScriptsTest, AScriptThatCallsItselfForeverStopsAtTheNestingBound) {
  auto self =
      start("content/mod/self.lua", "depth = 0\nfunction f() depth = depth + 1; callScript('self', 'f') end");
  traces.clear();
  self->call("f");
  // The refused call raises an error in the deepest f, and that level's host call catches it. The
  // levels above get an ordinary result from callScript and finish normally, so there is one
  // report and not one for each level.
  EXPECT_EQ(traced("ERROR: "), 1u) << "reported once, by the innermost call";
  EXPECT_EQ(tracedContaining("nested too deep"), 1u);
  // f is entered once by the test and then kMaxNesting times through callScript; the attempt after
  // that is refused before the body can count it.
  EXPECT_TRUE(self->get("depth") == Dynamic(double(llua::Lua_helper::kMaxNesting + 1)));
  EXPECT_TRUE(self->call("f") == Globals::Function_Continue) << "the script still answers";
}

TEST_F(LuaScriptsTest, StoppingAHostInsideItsOwnCallClosesItWhenTheCallReturns) {
  // f goes on using the script after it has asked for the stop: it calls a game function, sets a
  // global and returns a text. Closing the Lua state at once would free it under the running
  // function, so the host has to put the closing off until the call is over.
  auto host = start("content/mod/a.lua", R"(
    function f() stopMe(); after = getProperty('variables.k'); return 'done' end
  )");
  TempraLua* raw = host.get();
  // The callback captures a plain pointer, which keeps the script's own function from holding a
  // reference to its host. host lives until the end of the test, so the pointer stays valid for
  // the call.
  llua::Lua_helper::add_callback(host->lua, "stopMe", Dynamic(runtime::makeFunction([raw](runtime::Args) {
                                   raw->stop();
                                   return Dynamic();
                                 })));
  // Taken before the call, because the host has given up its state afterwards. The wrapper
  // outlives the closing and can still be asked whether it is closed.
  const Ref<llua::LuaState> state = host->get_lua();
  host->call("f");
  EXPECT_EQ(host->lua, nullptr);
  EXPECT_TRUE(state->closed());
  EXPECT_EQ(state->main(), nullptr);
  EXPECT_TRUE(host->call("f") == Globals::Function_Continue);
}

TEST_F(LuaScriptsTest, AnotherScriptsGlobalsAreReachedThroughProtectedCalls) {
  // These metamethods run only for names the script has not set, and each raises an error. Reading
  // or writing a new global from another script thus fails inside this one's Lua state, where the
  // caller's own error handling cannot catch it.
  start("content/mod/strict.lua", R"(
    setmetatable(_G, { __index = function(_, k) error('strict read ' .. k) end,
                       __newindex = function(_, k) error('strict write ' .. k) end })
  )");
  // done is set last, so it shows that neither failure cut the caller short. getGlobals still
  // gives a copy, since walking a table does not go through __index.
  auto caller = start("content/mod/caller.lua", R"(
    function run()
      missing = getGlobalFromScript('strict', 'nothing')
      setGlobalFromScript('strict', 'x', 1)
      copied = getGlobals('strict') ~= nil
      done = true
    end
  )");
  traces.clear();
  caller->call("run");
  EXPECT_EQ(caller->get("done").toString(), "true");
  EXPECT_TRUE(caller->get("missing").isNull());
  EXPECT_EQ(caller->get("copied").toString(), "true");
  // The two failures are treated differently: the write is traced once, while the read just comes
  // back as null without a message.
  EXPECT_EQ(tracedContaining("strict write x"), 1u) << "the other script reports its own error";
  EXPECT_EQ(tracedContaining("strict read"), 0u);
}

TEST_F(LuaScriptsTest, WithoutARunningSongEveryFunctionGivesItsEmptyResult) {
  start("content/mod/a.lua", "g = 1");
  write("content/mod/b.lua", "x = 1");
  leave();
  auto host = alone(R"(
    function run()
      count = #getRunningScripts()
      running = isRunning('a')
      global = getGlobalFromScript('a', 'g')
      copy = getGlobals('a')
      callScript('a', 'f')
      callOnLuas('f')
      addLuaScript('b')
      removeLuaScript('a')
      property = getProperty('variables.k')
      written = setProperty('variables.k', 1)
      order = getObjectOrder('boyfriend')
      member = getPropertyFromGroup('members', 0, 'alpha')
      removeFromGroup('members', 0)
      setObjectOrder('boyfriend', 0)
    end
  )");
  // play still refers to the song that was left. Counting its members before the calls shows
  // whether removeFromGroup or setObjectOrder reached it anyway.
  const size_t members = play->members.size();
  host->call("run");
  EXPECT_TRUE(host->get("count") == Dynamic(0));
  EXPECT_EQ(host->get("running").toString(), "false");
  EXPECT_TRUE(host->get("global").isNull());
  EXPECT_TRUE(host->get("copy").isNull());
  EXPECT_TRUE(host->get("property").isNull());
  EXPECT_EQ(host->get("written").toString(), "true");
  EXPECT_TRUE(host->get("order") == Dynamic(-1));
  EXPECT_TRUE(host->get("member").isNull());
  EXPECT_EQ(play->luaArray->items.size(), 1u);
  // written came back true, so this look into the map is what shows that no value was stored.
  EXPECT_FALSE(play->variables->exists(Dynamic("k")));
  EXPECT_EQ(play->members.size(), members);
  EXPECT_EQ(traced("ERROR: "), 0u);
}

}  // namespace
