/*
 * Runs HScript sources through TempraIris hosts and checks what the rest of the game sees of them:
 * call results, variables, reported errors and effects outside the script. Sources come from files
 * written under a temporary content root or straight from strings, and the fixture keeps the hosts
 * it makes so that it can stop them. A failure while a script loads ends up in the host's
 * parsingException, while a failure in a later call goes to the handler in Iris::error, which the
 * fixture swaps for a recorder. Tests that need gameplay call enterGameplay before they create a
 * host, because the host's variables depend on the current state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "platform/system/UrlOpener.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/IrisErrors.h"
#include "tempra/data/scripts/OverrideStateScript.h"
#include "tempra/data/scripts/ScriptManager.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ContentRoot.h"
#include "tesmara/iris/Iris.h"

namespace {

// A class whose static runs out of memory, as a failing engine call would.
class Greedy : public runtime::Object {
  RUNTIME_OBJECT(Greedy)
 public:
  // The return type only gives the method a signature that can be registered; no value ever comes
  // back.
  static int32_t take() { throw std::bad_alloc(); }
};

// Registration under this name is what lets NativeFailuresAndLateCallbacksStayInsideTheScript find
// the class with resolveClass and hand it to a script.
RUNTIME_REGISTER() { runtime::ClassBuilder<Greedy>("hostfixture.Greedy").staticMethod("take", &Greedy::take); }

using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::data::scripts::Globals;
using tempra::data::scripts::OverrideStateScript;
using tempra::data::scripts::TempraIris;
using tempra::states::PlayState;
using tesmara::iris::Iris;

// Real script files under a content root, with a running game whose current
// state is a probe screen (or, for gameplay, a bare gameplay state).
class HostTest : public game_test::ContentRootTest {
 protected:
  // The game is created before the base set-up and released after the base tear-down, so it
  // outlives everything the base fixture does. The recorder returns the handler it replaced, which
  // TearDown puts back.
  void SetUp() override {
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    ContentRootTest::SetUp();
    savedError = iris_test::recordIrisErrors(errors);
  }
  void TearDown() override {
    // Hosts stop first, while the game and its state still exist. A test may have stopped one
    // already; stopping twice is allowed.
    for (auto& host : hosts) host->stop();
    hosts.clear();
    Iris::error = savedError;
    if (play) {
      // Both static-like references to the state are dropped before the fixture's own, otherwise
      // the next test would still find this gameplay state as the current one.
      game->game->_state = nullptr;
      PlayState::instance = nullptr;
      play = nullptr;
    }
    ContentRootTest::TearDown();
    game.reset();
  }
  // Goes through a real file, so the path becomes the script's name and shows up in its error
  // messages. The host is kept in the list for TearDown to stop.
  Ref<TempraIris> host(const std::string& path, const std::string& text) {
    write(path, text);
    Ref<TempraIris> made = TempraIris::fromFile(path);
    hosts.push_back(made);
    return made;
  }
  // Hosts made without a name share "Script", which HostsOfTheSameNameRunUnderUniqueNames relies
  // on.
  Ref<TempraIris> text(const std::string& source, const std::string& name = "Script") {
    Ref<TempraIris> made = TempraIris::fromString(source, name);
    hosts.push_back(made);
    return made;
  }
  // A gameplay state made the current one.
  void enterGameplay() {
    // Both the instance and the game's current state must be set: Globals::getInstance gives null
    // when the instance is not the current state, as AGameplayStateNoLongerCurrentIsNeverReached
    // shows.
    play = runtime::make<PlayState>();
    PlayState::instance = play;
    game->game->_state = Ref<flixel::FlxState>(play.get());
  }
  static Ref<runtime::Array> args(std::initializer_list<Dynamic> items) { return runtime::makeArray(items); }

  std::unique_ptr<probe::Game> game;
  std::vector<Ref<TempraIris>> hosts;
  // Filled by the recorder in Iris::error. Load failures are read from parsingException instead.
  std::vector<std::string> errors;
  Dynamic savedError;
  Ref<PlayState> play;
};

TEST_F(HostTest, AFileThatDoesNotParseLeavesAUsableHostThatAnswersContinue) {
  for (const char* folder : {"content/mod/scripts/", "assets/shared/scripts/"}) {
    const std::string path = std::string(folder) + "broken.hx";
    traces.clear();
    Ref<TempraIris> broken = host(path, "function onCreate() {\n  var x = ;\n}");
    ASSERT_FALSE(broken->parsingException.isNull()) << path;
    const std::string text = broken->parsingException.toString();
    EXPECT_EQ(text.rfind(path + ":2: ", 0), 0u) << text;
    EXPECT_TRUE(broken->call("onCreate") == Globals::Function_Continue);
    EXPECT_FALSE(broken->exists("onCreate"));
    // The prefix is matched letter for letter as the host traces it, so its spelling is part of
    // what this test fixes.
    EXPECT_NE(std::find(traces.begin(), traces.end(), "fialed to exucutue my willy! " + text), traces.end());
  }
}

TEST_F(HostTest, TopLevelCodeRunsOnceAndAnErrorKeepsWhatCameBefore) {
  Ref<TempraIris> h = host("content/mod/scripts/half.hx",
                           "count = 1;\nfunction onCreate() return 'made';\nthrow 'stop';\nfunction later() {}");
  // The source parses here; parsingException also holds a value thrown by top-level code.
  EXPECT_EQ(h->parsingException.toString(), "stop");
  EXPECT_EQ(h->call("onCreate").toString(), "made");
  // Functions come into being as the top-level code reaches them, so the one after the throw was
  // never declared while onCreate, before it, still answers.
  EXPECT_FALSE(h->exists("later"));
  EXPECT_EQ(h->get("count").asInt(), 1);
  EXPECT_EQ(h->scriptName, "content/mod/scripts/half.hx");
  EXPECT_EQ(h->scriptType, "hscript");
}

TEST_F(HostTest, CallResultsAndWhatCountsAsAGlobal) {
  Ref<TempraIris> h = text(
      "function no() return false;\nfunction nothing() { var a = 1; }\nfunction echo(a, b) return a + b;\n"
      "var f = function() return 5;\nfunction boom() throw 'bad';\nnotAFunction = 3;");
  struct Case {
    const char* func;
    Ref<runtime::Array> args;
    const char* result;
  };
  // The "0" rows are Function_Continue in text form, the answer whenever a call yields no value: a
  // function that returns nothing, a missing one, one that throws, or a name that cannot be
  // called. "f" is among them because a top-level `var` is local to the run and not a global of
  // the script.
  const Case cases[] = {
      {"no", nullptr, "false"},
      {"nothing", nullptr, "0"},
      {"echo", args({Dynamic(2), Dynamic(3)}), "5"},
      {"f", nullptr, "0"},
      {"missing", nullptr, "0"},
      {"boom", nullptr, "0"},
      {"notAFunction", nullptr, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(h->call(c.func, c.args.get()).toString(), c.result) << c.func;
  // The table compares text, which the string "false" would also pass; this checks that the
  // boolean itself came through.
  EXPECT_TRUE(h->call("no").isBool());
  EXPECT_FALSE(h->exists("f"));
  // The failing call and the non-function were reported, nothing thrown.
  EXPECT_EQ(errors.size(), 2u);
  // A variable set from outside after the run becomes a global like one the script assigned.
  h->set("late", Dynamic(4));
  EXPECT_EQ(h->get("late").asInt(), 4);
  EXPECT_TRUE(h->exists("late"));
}

TEST_F(HostTest, HostsOfTheSameNameRunUnderUniqueNames) {
  Ref<TempraIris> a = text("function where() return 1;");
  Ref<TempraIris> b = text("function where() return 2;");
  EXPECT_EQ(a->scriptName, "Script");
  EXPECT_EQ(b->scriptName, "Script");
  EXPECT_EQ(a->_script->get_name(), "Script");
  // Only the inner script is renamed, by a numbered suffix; scriptName keeps the name the caller
  // gave, so it cannot be used to tell two hosts apart.
  EXPECT_EQ(b->_script->get_name(), "Script_1");
  EXPECT_EQ(a->call("where").asInt(), 1);
  EXPECT_EQ(b->call("where").asInt(), 2);
}

TEST_F(HostTest, ExecuteFuncSetsThisAndExtrasForTheCallOnly) {
  Ref<TempraIris> h = text("this = 'old';\nfunction hook(n) return this + n + extra;\nfunction bad() throw 'x';");
  auto extra = runtime::make<runtime::StringMap>();
  extra->set(Dynamic("extra"), Dynamic("!"));
  auto one = args({Dynamic(1)});
  // `this` is "obj", n is 1 and extra is "!", which join to "obj1!".
  EXPECT_EQ(h->executeFunc("hook", one.get(), Dynamic("obj"), extra.get()).toString(), "obj1!");
  // A `this` that existed before the call gets its old value back. A name that did not exist, such
  // as extra, stays behind holding null, so exists alone does not tell whether a value is set.
  EXPECT_EQ(h->get("this").toString(), "old");
  EXPECT_TRUE(h->exists("extra"));
  EXPECT_TRUE(h->get("extra").isNull());
  // The caller's map is changed: `this` is written into it. Someone who reuses the map for another
  // call carries that entry along.
  EXPECT_EQ(extra->get(Dynamic("this")).toString(), "obj");

  Ref<TempraIris> fresh = text("function hook() return this;");
  EXPECT_EQ(fresh->executeFunc("hook", nullptr, Dynamic("me")).toString(), "me");
  EXPECT_TRUE(fresh->exists("this"));
  EXPECT_TRUE(fresh->get("this").isNull());
  // Failures give null and leave the interpreter usable.
  EXPECT_TRUE(h->executeFunc("bad").isNull());
  EXPECT_TRUE(h->executeFunc("missing").isNull());
  // No extras are passed this time, so extra is the null left by the first call, and "again" + 1 +
  // null reads "again1null".
  EXPECT_EQ(h->executeFunc("hook", one.get(), Dynamic("again")).toString(), "again1null");
}

TEST_F(HostTest, AStoppedHostAnswersAndChangesNothing) {
  Ref<TempraIris> h = text("function f() return 1;");
  // After a stop each question gets the answer for something absent: Function_Continue from call,
  // null from get and executeFunc, false from exists, and set has no effect.
  h->stop();
  h->stop();
  EXPECT_TRUE(h->call("f") == Globals::Function_Continue);
  EXPECT_TRUE(h->get("f").isNull());
  EXPECT_FALSE(h->exists("f"));
  h->set("x", Dynamic(1));
  EXPECT_TRUE(h->get("x").isNull());
  EXPECT_TRUE(h->executeFunc("f").isNull());
}

TEST_F(HostTest, TheBaseVariablesOutsideAGameplayState) {
  // An empty source still gets the full set of base variables, so whatever exists here was put
  // there by the host.
  Ref<TempraIris> h = text("");
  for (const char* absent : {"bpm", "songName", "botPlay", "game", "global", "getInstance", "setGlobalFunc",
                             "callGlobalFunc"})
    EXPECT_FALSE(h->exists(absent)) << absent;
  for (const char* present : {"downscroll", "middlescroll", "crotchet", "stepCrotchet", "curBpm", "newShader",
                              "add", "remove", "insert", "members", "script", "trace", "Std", "Math"})
    EXPECT_TRUE(h->exists(present)) << present;
  EXPECT_EQ(h->get("inPlaystate").toString(), "false");
  EXPECT_EQ(h->get("version").toString(), "0.2");
  // The type is checked as well as the value, because a null or a float could pass for zero.
  for (const char* zero : {"curDecBeat", "curDecStep", "curBeat", "curStep"}) {
    EXPECT_TRUE(h->get(zero).isInt()) << zero;
    EXPECT_EQ(h->get(zero).asInt(), 0) << zero;
  }
  EXPECT_EQ(h->get("scriptName").toString(), "Script");
  EXPECT_EQ(h->get("script").as<TempraIris>(), h.get());
}

TEST_F(HostTest, DefaultVariablesStandForTheEnginesTypes) {
  Ref<TempraIris> h = text(
      "function read() return [FlxAxes.X, FlxAxes.Y, FlxAxes.XY, BlendMode.ADD, BlendMode.SUBTRACT, FlxKey.ANY, "
      "FlxKey.PLUS, FlxKey.MENU, FlxColor.RED, FlxColor.fromRGB(255, 0, 0), FlxTextAlign.CENTER];\n"
      "function sprite() return new FlxSprite(10, 20);");
  // The values follow the order of the list in read. XY is X and Y combined, 1 | 16 = 17, and red
  // is 0xFFFF0000 read as a signed 32-bit number, -65536, the same from the constant and from
  // fromRGB.
  EXPECT_EQ(h->call("read").toString(), "[1,16,17,0,14,-2,187,302,-65536,-65536,center]");
  // Names the class that really stands behind a script's name, which can differ: FlxSprite and
  // FlxColor are script versions of the engine's types.
  auto classOf = [&](const char* name) { return runtime::Type::getClassName(h->get(name).asClass()); };
  EXPECT_EQ(classOf("FlxSprite"), "tempra.data.scripts.HScriptSprite");
  EXPECT_EQ(classOf("FlxColor"), "tempra.data.scripts.HScriptColor");
  EXPECT_EQ(classOf("FlxPoint"), "flixel.math.FlxBasePoint");
  EXPECT_EQ(classOf("Globals"), "tempra.data.scripts.Globals");
  EXPECT_EQ(classOf("Lib"), "openfl.Lib");
  EXPECT_EQ(classOf("Assets"), "lime.utils.Assets");
  EXPECT_EQ(classOf("Dynamic"), "Dynamic");
  Dynamic sprite = h->call("sprite");
  ASSERT_NE(sprite.asObject(), nullptr);
  EXPECT_EQ(runtime::Type::getClassName(runtime::Type::getClass(sprite)), "tempra.data.scripts.HScriptSprite");
  runtime::Anon* keys = h->get("FlxKey").asAnon();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->fields().size(), 100u);
  EXPECT_FALSE(runtime::Reflect::hasField(h->get("FlxKey"), Symbol("NONE")));
  // Pending: nothing plays the atlas format "AnimateSprite" stands for.
  // Until its class is registered the name holds null; once it is
  // registered it leaves this list.
  for (const char* pending : {"AnimateSprite"}) {
    EXPECT_TRUE(h->exists(pending)) << pending;
    EXPECT_TRUE(h->get(pending).isNull()) << pending << " is registered: take it off the pending list";
  }
  EXPECT_EQ(classOf("ModManager"), "tempra.modchart.ModManager");
  for (const char* name : {"SubModifier", "NoteModifier", "EventTimeline", "Modifier"})
    EXPECT_EQ(classOf(name), std::string("tempra.modchart.") + name);
  for (const char* name : {"StepCallbackEvent", "CallbackEvent", "ModEvent", "EaseEvent", "SetEvent"})
    EXPECT_EQ(classOf(name), std::string("tempra.modchart.events.") + name);
}

TEST_F(HostTest, ExtraVariablesReplaceDefaultsBeforeTheCodeRuns) {
  auto extra = runtime::make<runtime::StringMap>();
  extra->set(Dynamic("curBeat"), Dynamic(7));
  extra->set(Dynamic("FlxSprite"), Dynamic("mine"));
  auto h = runtime::make<TempraIris>("seen = curBeat;", std::optional<std::string>(), Dynamic(extra));
  hosts.push_back(h);
  // The first statement already reads 7 and not the default 0, so the extras are in place before
  // any code runs.
  EXPECT_EQ(h->get("seen").asInt(), 7);
  EXPECT_EQ(h->get("FlxSprite").toString(), "mine");
}

TEST_F(HostTest, InAGameplayStateTheSharedTableAndItsFunctions) {
  enterGameplay();
  // The function is stored while this host's top-level code runs, so the other host can call it as
  // soon as this line is done.
  Ref<TempraIris> a = text("setGlobalFunc('f', function(v) return 'got ' + v);");
  Ref<TempraIris> b = text(
      "function run() return callGlobalFunc('f', [1, 2]);\nfunction none() return callGlobalFunc('g', 1);\n"
      "function who() return game == getInstance();");
  // An array given to callGlobalFunc arrives as one argument and is not spread over the
  // parameters, hence "got [1,2]".
  EXPECT_EQ(b->call("run").toString(), "got [1,2]");
  EXPECT_TRUE(b->call("none") == Globals::Function_Continue);
  EXPECT_EQ(b->call("who").toString(), "true");
  EXPECT_EQ(b->get("game").as<PlayState>(), play.get());
  EXPECT_EQ(b->get("inPlaystate").toString(), "true");
  EXPECT_TRUE(b->exists("bpm"));
  // The scripts' `global` is the state's own map and not a copy, so a change on either side shows
  // on the other.
  EXPECT_TRUE(b->get("global").as<runtime::StringMap>() == play->variables.get());
}

TEST_F(HostTest, AGameplayStateNoLongerCurrentIsNeverReached) {
  enterGameplay();
  EXPECT_EQ(Globals::getInstance().as<PlayState>(), play.get());
  // The song ended: the instance stays behind, another screen is current.
  game->game->_state = Ref<flixel::FlxState>(runtime::make<probe::ProbeState>());
  EXPECT_TRUE(Globals::getInstance().isNull());
  // This source fails to parse on purpose: reporting the error must not create a debug group on
  // the ended song, which the last check confirms.
  Ref<TempraIris> late = text("var = ;");
  EXPECT_FALSE(late->exists("game"));
  EXPECT_EQ(late->get("inPlaystate").toString(), "false");
  EXPECT_FALSE(play->luaDebugGroup);
}

TEST_F(HostTest, ScriptsReachTheBrowserOnlyWithWebAddresses) {
  std::vector<std::string> opened;
  // The launcher stands in for the system's opener and only records what reaches it. It captures a
  // local by reference, so it has to be removed before the test returns.
  platform::system::UrlOpener::setLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Ref<TempraIris> h = text(
      "Lib.getURL('file:///etc/passwd');\nLib.getURL('https://example.com/a');\n"
      "CoolUtil.browserLoad('file:///etc/passwd');\nFlxG.openURL('javascript:x');\n"
      "timer = Lib.getTimer();\nthere = Assets.exists('nothing/here.txt') || OpenFlAssets.exists('nothing/here.txt');");
  platform::system::UrlOpener::setLauncher(nullptr);
  // Refused addresses are dropped without an error; otherwise the script would end at its first
  // line and never open the https one or set timer.
  EXPECT_TRUE(h->parsingException.isNull()) << h->parsingException.toString();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a"}));
  EXPECT_TRUE(h->get("timer").isInt());
  EXPECT_EQ(h->get("there").toString(), "false");
}

TEST_F(HostTest, ScriptsOpenOnlyFoldersUnderTheContentRoot) {
  mkdir("mods/x");
  write("notes.txt");
  std::vector<std::string> opened;
  // Folders go out through the same launcher as web addresses, so one recorder shows whatever was
  // let through.
  platform::system::UrlOpener::setLauncher([&](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  // A file, a path out of the root, a file given as absolute, a missing
  // folder, then the one real folder.
  Ref<TempraIris> h = text(
      "CoolUtil.openFolder('notes.txt');\nCoolUtil.openFolder('../mods');\n"
      "CoolUtil.openFolder('" + root + "/notes.txt', true);\nCoolUtil.openFolder('missing');\n"
      "CoolUtil.openFolder('mods/x');");
  platform::system::UrlOpener::setLauncher(nullptr);
  EXPECT_TRUE(h->parsingException.isNull()) << h->parsingException.toString();
  // The script names the folder relative to the content root, but the launcher receives the full
  // normalised path.
  EXPECT_EQ(opened, (std::vector<std::string>{(std::filesystem::path(root) / "mods/x").lexically_normal().string()}));
}

TEST_F(HostTest, AParseErrorInGameplayShowsOneRedLine) {
  enterGameplay();
  // The group does not exist until there is something to show, so it is asserted before its
  // members are read.
  text("var = ;", "songs/x/script.hx");
  ASSERT_TRUE(play->luaDebugGroup);
  EXPECT_EQ(play->luaDebugGroup->members.size(), 1u);
}

TEST_F(HostTest, WhatAScriptRunsNeverReachesTheGame) {
  struct Case {
    const char* name;
    const char* source;
  };
  const Case cases[] = {
      {"endless recursion", "function f() return f();\nf();"},
      {"a thrown value", "throw {why: 'no'};"},
      {"a thrown number", "throw 3;"},
  };
  for (const Case& c : cases) {
    Ref<TempraIris> h = text(c.source);
    EXPECT_FALSE(h->parsingException.isNull()) << c.name;
  }
  // With no handler installed, a failing call must still answer Function_Continue and not throw.
  // TearDown puts the saved handler back.
  Iris::error = Dynamic();
  Ref<TempraIris> h = text("function boom() throw 'x';\nfunction deep() return deep();");
  EXPECT_TRUE(h->call("boom") == Globals::Function_Continue);
  EXPECT_TRUE(h->call("deep") == Globals::Function_Continue);
}

TEST_F(HostTest, NativeFailuresAndLateCallbacksStayInsideTheScript) {
  auto extra = runtime::make<runtime::StringMap>();
  extra->set(Dynamic("Greedy"), Dynamic(runtime::Type::resolveClass("hostfixture.Greedy")));
  auto top = runtime::make<TempraIris>("Greedy.take();", std::optional<std::string>(), Dynamic(extra));
  hosts.push_back(top);
  // A C++ exception from a native call is kept by its what() text, just as a value thrown by the
  // script would be.
  EXPECT_EQ(top->parsingException.toString(), "std::bad_alloc");
  auto hook = runtime::make<TempraIris>(
      "function f() return Greedy.take();\n"
      "function later() { new FlxTimer().start(0.01, function(t) { ticks++; throw 'late'; }); }\n"
      "function guarded() { var a = [2, 1]; try { a.sort(function(x, y) { throw 'inner'; }); } catch (e:Dynamic) { return 'caught ' + e; } return 'none'; }\n"
      "ticks = 0;",
      std::optional<std::string>(), Dynamic(extra));
  hosts.push_back(hook);
  EXPECT_TRUE(hook->parsingException.isNull()) << hook->parsingException.toString();
  EXPECT_TRUE(hook->call("f") == Globals::Function_Continue);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "std::bad_alloc");
  // Inside a run a callback's error still reaches the script's own `try`.
  EXPECT_EQ(hook->call("guarded").toString(), "caught inner");
  errors.clear();
  hook->call("later");
  // Runs enough frames for the 0.01 second timer to fire. By then the call to later has returned,
  // so no script code is left on the stack to catch the error.
  game->frames(5, 20);
  EXPECT_EQ(hook->get("ticks").asInt(), 1);
  EXPECT_EQ(errors, (std::vector<std::string>{"late"}));
  // The game's own error list must stay empty, as the late error belongs to the script's handler.
  // The message after << is evaluated only on failure, so errors[0] is not read from an empty
  // list.
  EXPECT_TRUE(game->errors.empty()) << game->errors[0];
}

TEST_F(HostTest, MenuScriptsGetTheirScreenOnlyAfterTheyRan) {
  write("scripts/menus/Menu.hx", "function customMenu() return true;\nfunction s() return state;\nvar seen = state;");
  auto menu = OverrideStateScript::fromFile("scripts/menus/Menu.hx");
  hosts.push_back(menu);
  // The last line of the script fails because state is not set yet, but the functions above it
  // were already declared, so customMenu could still be asked.
  EXPECT_TRUE(menu->customMenu);
  ASSERT_FALSE(menu->parsingException.isNull());
  EXPECT_NE(menu->parsingException.toString().find("Unknown variable: state"), std::string::npos);
  // The same name now resolves to the current screen, so a menu script may use state inside
  // functions but not in top-level code.
  EXPECT_EQ(menu->call("s").asObject(), game->state());
  for (const char* member : {"add", "remove", "insert", "members"})
    EXPECT_FALSE(menu->get(member).isNull()) << member;
}

TEST_F(HostTest, TheScriptManagerIsAnInvisibleObject) {
  auto manager = runtime::make<tempra::data::scripts::ScriptManager>();
  EXPECT_FALSE(manager->visible);
  // Creating a manager does not make it the shared instance.
  EXPECT_FALSE(tempra::data::scripts::ScriptManager::instance);
  const auto* cls = runtime::Type::resolveClass("tempra.data.scripts.ScriptManager");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(runtime::Type::getClassName(runtime::Type::getSuperClass(cls)), "flixel.FlxBasic");
}

}  // namespace
