// While the game loads, only a script's own time counts against its budget:
// a mod whose code spends seconds inside the game's functions (a stage
// precaching its pictures on a slow disk) is not cut off, in Lua or in
// HScript, while an endless loop of the script's own still is. In a hook the
// game's functions count as the script's time: a loop of them ends as a
// loop of the script's own. The budget's clock is a fake one: each look
// moves it on a millisecond (script time passing), and the slow game
// function moves it on two seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flixel/GameProbe.h"
#include "llua/LuaFunction.h"
#include "llua/Lua_helper.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "runtime/ScriptBudget.h"
#include "runtime/StaticsBuilder.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/IrisErrors.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tesmara/iris/Iris.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using runtime::ScriptBudget;
using tempra::data::scripts::Globals;
using tempra::data::scripts::TempraIris;
using tempra::data::scripts::TempraLua;
using tempra::data::scripts::TempraScript;
using tesmara::iris::Iris;

int64_t fakeNow = 0;
int64_t readFake() { return fakeNow += 1'000'000; }
int slowCalls = 0;
// A game function that takes two seconds, as a big picture's load may.
void slowLoad() {
  ++slowCalls;
  fakeNow += 2'000'000'000;
}

// A game function that takes the seconds it is given.
void wait(double seconds) { fakeNow += int64_t(seconds * 1e9); }

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("nativetimefixture.Slow").staticMethod("load", &slowLoad).staticMethod("wait", &wait);
}

bool tooLong(const std::string& text) { return text.find(ScriptBudget::tooLong) != std::string::npos; }

class ScriptNativeTimeTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    savedLimit_ = ScriptBudget::limitSeconds;
    ScriptBudget::limitSeconds = 0.5;
    ScriptBudget::setClock(&readFake);
    slowCalls = 0;
    savedError_ = iris_test::recordIrisErrors(errors);
  }
  void TearDown() override {
    for (auto& h : irises_) h->stop();
    irises_.clear();
    Iris::error = savedError_;
    ScriptBudget::setClock(nullptr);
    ScriptBudget::limitSeconds = savedLimit_;
    LuaGameTest::TearDown();
  }
  Ref<TempraIris> hscript(const std::string& source, const std::string& name = "Script") {
    Ref<TempraIris> made = TempraIris::fromString(source, name);
    irises_.push_back(made);
    return made;
  }

  std::vector<std::string> errors;

 private:
  double savedLimit_ = 0;
  Dynamic savedError_;
  std::vector<Ref<TempraIris>> irises_;
};

TEST_F(ScriptNativeTimeTest, ALuaScriptInSlowGameFunctionsGoesOnWhileLoadingAndAHookOfThemEnds) {
  Ref<TempraLua> lua = start("scripts/stage.lua",
                             "function precache() for i = 1, 4 do slowLoad() end return 'done' end\n"
                             "function spin() slowLoad() while true do end end\n"
                             "function answer() return 42 end");
  ASSERT_NE(lua->lua, nullptr);
  llua::Lua_helper::add_callback(lua->lua, "slowLoad", llua::luaFunction([] { slowLoad(); }));
  {
    const ScriptBudget::Loading loading(true);
    EXPECT_EQ(lua->call("precache").toString(), "done") << "eight seconds in the game's function at load";
    EXPECT_EQ(slowCalls, 4);
    EXPECT_EQ(lua->call("answer").asInt(), 42);
    lua->call("spin");
  }
  EXPECT_EQ(tracedContaining(ScriptBudget::tooLong), 1u);
  EXPECT_TRUE(lua->call("answer") == Globals::Function_Continue) << "the host is closed";

  Ref<TempraLua> hook = start("scripts/hook.lua", "function precache() for i = 1, 4 do slowLoad() end end");
  llua::Lua_helper::add_callback(hook->lua, "slowLoad", llua::luaFunction([] { slowLoad(); }));
  slowCalls = 0;
  hook->call("precache");
  EXPECT_EQ(slowCalls, 1) << "a hook is out of time after one";
  EXPECT_EQ(tracedContaining(ScriptBudget::tooLong), 2u);
  EXPECT_EQ(hook->lua, nullptr) << "the host is closed";
}

TEST_F(ScriptNativeTimeTest, AnHScriptLoadInSlowGameFunctionsGoesOnAndALoopIsStillEnded) {
  const ScriptBudget::Loading loading(true);
  Ref<TempraIris> stage = hscript(
      "import nativetimefixture.Slow;\n"
      "for (i in 0...4) Slow.load();\n"
      "function answer() return 42;");
  EXPECT_TRUE(stage->parsingException.isNull()) << stage->parsingException.toString();
  EXPECT_EQ(slowCalls, 4);
  EXPECT_EQ(stage->call("answer").asInt(), 42);
  EXPECT_TRUE(errors.empty()) << errors[0];

  Ref<TempraIris> stuck =
      hscript("import nativetimefixture.Slow;\nSlow.load();\nwhile (true) {}\nfunction answer() return 1;");
  ASSERT_FALSE(stuck->parsingException.isNull());
  EXPECT_TRUE(tooLong(stuck->parsingException.toString())) << stuck->parsingException.toString();
  EXPECT_FALSE(stuck->exists("answer"));

  // A script function the game function calls back is the script's time.
  Ref<TempraIris> sorting = hscript(
      "function sortForever() { var a = [3, 1, 2]; a.sort(function(x, y) { while (true) {} return 0; }); }\n"
      "function answer() return 7;");
  sorting->call("sortForever");
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), tooLong));
  EXPECT_TRUE(sorting->call("answer") == Globals::Function_Continue);
}

TEST_F(ScriptNativeTimeTest, AnHScriptHookOfSlowGameFunctionsEnds) {
  Ref<TempraIris> hook = hscript(
      "import nativetimefixture.Slow;\n"
      "function precache() { for (i in 0...4) Slow.load(); return 1; }\n"
      "function answer() return 42;");
  ASSERT_TRUE(hook->parsingException.isNull()) << hook->parsingException.toString();
  EXPECT_TRUE(hook->call("precache") == Globals::Function_Continue);
  EXPECT_LE(slowCalls, 2) << "out of time after the first";
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), tooLong));
  EXPECT_TRUE(hook->call("answer") == Globals::Function_Continue) << "the host is closed";
}

TEST_F(ScriptNativeTimeTest, ScriptsThatHoldEveryFrameAreClosedByNameAndTheRestGoOn) {
  Ref<TempraLua> crawl = start("scripts/crawl.lua", "function onUpdate() wait(0.3) end\nfunction answer() return 1 end");
  ASSERT_NE(crawl->lua, nullptr);
  llua::Lua_helper::add_callback(crawl->lua, "wait", llua::luaFunction([](double seconds) { wait(seconds); }));
  Ref<TempraIris> heavy = hscript(
      "import nativetimefixture.Slow;\nfunction onUpdate(e) Slow.wait(0.35);\nfunction answer() return 2;",
      "scripts/heavy.hx");
  Ref<TempraIris> honest = hscript("function onUpdate(e) return 3;", "scripts/honest.hx");
  ScriptBudget::forgetFrames();
  const Ref<runtime::Array> elapsed = runtime::makeArray({Dynamic(0.016)});
  int frames = 0;
  for (; frames < 1000 && (crawl->lua || heavy->exists("onUpdate")); ++frames) {
    const ScriptBudget::Frame frame;
    for (TempraScript* script : {static_cast<TempraScript*>(crawl.get()), static_cast<TempraScript*>(heavy.get()),
                                 static_cast<TempraScript*>(honest.get())})
      script->call("onUpdate", elapsed.get());
    wait(0.01);
  }
  ScriptBudget::forgetFrames();
  // 0.65 s of every 0.66 against half of it and 3 s saved: about ten frames.
  EXPECT_LT(frames, 15);
  EXPECT_EQ(tracedContaining("Script \"scripts/heavy.hx\" closed: the scripts took more than 50%"), 1u);
  EXPECT_EQ(tracedContaining("Script \"scripts/crawl.lua\" closed: the scripts took more than 50%"), 1u);
  EXPECT_TRUE(crawl->call("answer") == Globals::Function_Continue);
  EXPECT_TRUE(heavy->call("answer") == Globals::Function_Continue);
  EXPECT_EQ(honest->call("onUpdate", elapsed.get()).asInt(), 3) << "the honest script goes on";
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(tracedContaining(ScriptBudget::tooLong), 0u) << "no call of theirs ran out of time";
}

}  // namespace
