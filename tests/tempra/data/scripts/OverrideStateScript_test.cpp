/*
 * Writes small HScript sources into a test content root, loads each as a screen's override script
 * and checks whether it claims the screen. The answer comes from the script's own customMenu
 * function, asked while the host is being made, and is kept in the field of the same name and
 * traced once. Later calls into the host give back the function's result, or Function_Continue
 * when there is nothing to run or it throws. Each test stops its hosts itself when it is done with
 * them.
 */
#include "tempra/data/scripts/OverrideStateScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/FlxG.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/support/ContentRoot.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::data::scripts::Globals;
using tempra::data::scripts::OverrideStateScript;

class OverrideStateScriptTest : public game_test::ContentRootTest {
 protected:
  // Traces with their positions, as the log writes them.
  std::vector<std::string> lines;
  // The sink keeps each line with its position in front, so the tests can compare where a trace
  // says it comes from as well as its words.
  void SetUp() override {
    ContentRootTest::SetUp();
    runtime::Trace::setFunction([this](const Dynamic& v, const runtime::PosInfos* pos) {
      lines.push_back(runtime::Trace::formatOutput(v, pos));
    });
  }
};

TEST_F(OverrideStateScriptTest, TheScriptsOwnAnswerDecidesWhetherItTakesTheScreenOver) {
  struct Case {
    const char* name;
    const char* source;
    bool custom;
  };
  // Only true, 1 and Function_Stop claim the screen. A text does not count as yes, and a script
  // that fails to parse, throws or has no such function leaves the screen alone instead of raising
  // an error here.
  const Case cases[] = {
      {"true", "function customMenu() return true;", true},
      {"1", "function customMenu() return 1;", true},
      {"Function_Stop", "function customMenu() return Function_Stop;", true},
      {"0", "function customMenu() return 0;", false},
      {"false", "function customMenu() return false;", false},
      {"null", "function customMenu() return null;", false},
      {"a text", "function customMenu() return 'yes';", false},
      {"no function", "var x = 1;", false},
      {"a parse error", "function customMenu( return true;", false},
      {"a throwing function", "function customMenu() { throw 'no'; return true; }", false},
  };
  for (const Case& c : cases) {
    // Every case writes over the same path, so fromFile has to read the file afresh; a source kept
    // from the case before would give the wrong answer.
    write("scripts/menus/Title.hx", c.source);
    lines.clear();
    auto script = OverrideStateScript::fromFile("scripts/menus/Title.hx");
    EXPECT_EQ(script->customMenu, c.custom) << c.name;
    // Read a second time by name, as a script would, to show that the field is visible to
    // reflection too.
    EXPECT_EQ(runtime::Reflect::getProperty(Dynamic(script), Symbol("customMenu")).asBool(), c.custom) << c.name;
    // The position is part of the text compared, so moving the trace to another reported line
    // breaks this check. Without a name of its own the script is called by its path.
    const std::string expected = std::string("source/tempra/data/scripts/OverrideStateScript:20: is [scripts/menus/Title.hx] custom? [") +
                                 (c.custom ? "true" : "false") + "]";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << c.name;
    script->stop();
  }
}

TEST_F(OverrideStateScriptTest, ExtraVariablesAreThereBeforeTheScriptRuns) {
  write("scripts/menus/Extra.hx", "function customMenu() return answer;");
  // The script returns a variable it never declares. Since the question is asked inside fromFile,
  // answer must be set before that: true gives true and 0 gives false.
  for (const auto& [answer, custom] : {std::pair{Dynamic(true), true}, std::pair{Dynamic(0), false}}) {
    auto script = OverrideStateScript::fromFile("scripts/menus/Extra.hx", std::nullopt,
                                                Dynamic(runtime::makeAnon({{"answer", answer}})));
    EXPECT_EQ(script->customMenu, custom);
    script->stop();
  }
}

TEST_F(OverrideStateScriptTest, AScriptWithoutTheQuestionLeavesTheScreenToItself) {
  write("scripts/menus/Plain.hx", "trace('hi');");
  // The name given replaces the path, both in scriptName and in the traced line.
  auto script = OverrideStateScript::fromFile("scripts/menus/Plain.hx", std::string("plain"));
  EXPECT_FALSE(script->customMenu);
  EXPECT_EQ(script->scriptName, "plain");
  EXPECT_EQ(script->scriptType, "hscript");
  EXPECT_EQ(script->_script->scriptCode, "trace('hi');");
  // The whole list is compared, so the script's own trace('hi') must not reach this sink.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "source/tempra/data/scripts/OverrideStateScript:20: is [plain] custom? [false]"}));
  script->stop();
}

TEST_F(OverrideStateScriptTest, CallsRunFunctionVariablesAndKeepFailuresInside) {
  // An empty source gives a bare host, and the functions are put in from outside as variables. The
  // first holds seen by reference, so it must not be called once this test has returned.
  auto script = runtime::make<OverrideStateScript>("", "s");
  std::vector<int32_t> seen;
  script->set("onBeatHit", Dynamic(runtime::makeFunction([&](runtime::Args a) {
                seen.push_back(a[0].asInt());
                return Dynamic();
              })));
  script->set("fails", Dynamic(runtime::makeFunction([](runtime::Args) -> Dynamic { throw runtime::Error("boom"); })));
  script->set("answer", Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(7); })));
  // A plain value under a name is readable with get, but calling it is treated like calling a
  // missing function.
  script->set("number", Dynamic(3));
  auto args = runtime::makeArray({Dynamic(4)});
  EXPECT_TRUE(script->call("onBeatHit", args.get()) == Globals::Function_Continue);
  EXPECT_EQ(seen, (std::vector<int32_t>{4}));
  EXPECT_TRUE(script->call("fails") == Globals::Function_Continue);
  EXPECT_TRUE(script->call("answer") == Dynamic(7));
  EXPECT_TRUE(script->call("number") == Globals::Function_Continue);
  EXPECT_TRUE(script->call("missing") == Globals::Function_Continue);
  EXPECT_TRUE(script->get("number") == Dynamic(3));
  script->stop();
}

TEST_F(OverrideStateScriptTest, IsAnHScriptHostByName) {
  const auto* cls = runtime::Type::resolveClass("tempra.data.scripts.OverrideStateScript");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(runtime::Type::getSuperClass(cls), runtime::Type::resolveClass("tempra.data.scripts.TempraIris"));
  const Dynamic args[] = {Dynamic("x = 1;"), Dynamic("named")};
  // Built by reflection with the source and the name as its two arguments. The variable made owns
  // the host, and script only borrows it.
  Dynamic made = runtime::Type::createInstance(cls, runtime::Args(args, 2));
  auto* script = made.as<OverrideStateScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->scriptName, "named");
  // Its screen is the current state; with none, the variables hold null.
  EXPECT_TRUE(script->get("state").isNull());
  // A host never stopped stays in its own cycles.
  script->stop();
}

}  // namespace
