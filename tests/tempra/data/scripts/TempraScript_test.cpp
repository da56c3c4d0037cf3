/*
 * Pins what script hosts have in common: the base class raises from the operations a language must
 * supply, and the Iris and Lua hosts name their language and can be found by class name through
 * reflection. Result constants are read by name as well as directly from C++. The last test writes
 * files into a content root and checks which of them TempraIris::getPath picks for a name without
 * an extension. Trace output goes through one shared function, so the test that reads it swaps in
 * a collector for its own scope.
 */
#include "tempra/data/scripts/TempraScript.h"

#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/Paths.h"
#include "tempra/support/ContentRoot.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::data::scripts::TempraScript;

// Catches the trace lines a test produces.
struct TraceLines {
  // The old function is saved before the new one goes in. The lambda holds `this`, so the object
  // must stay where it is for as long as it is installed.
  TraceLines() : saved(runtime::Trace::function()) {
    runtime::Trace::setFunction(
        [this](const Dynamic& v, const runtime::PosInfos* pos) { lines.push_back(runtime::Trace::formatOutput(v, pos)); });
  }
  // Restoring here also covers a test that returns early; otherwise the shared function would keep
  // pointing at a dead object.
  ~TraceLines() { runtime::Trace::setFunction(saved); }
  runtime::Trace::Function saved;
  std::vector<std::string> lines;
};

TEST(TempraScriptTest, TheBaseRefusesWhatOnlyAHostCanDo) {
  auto script = runtime::make<TempraScript>();
  EXPECT_EQ(script->scriptName, "");
  EXPECT_EQ(script->scriptType, "");
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"stop", [&] { script->stop(); }},
      {"set", [&] { script->set("a", Dynamic(1)); }},
      {"get", [&] { script->get("a"); }},
      {"call", [&] { script->call("onCreate"); }},
  };
  for (const auto& [name, fn] : calls) {
    try {
      fn();
      // Reached only if the call returned normally. The failure is not fatal, so the remaining
      // operations are still tried.
      ADD_FAILURE() << name << " did not raise";
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(), "Not implemented") << name;
    }
  }
}

TEST(TempraScriptTest, TracesCarryTheHostsOwnPosition) {
  TraceLines trace;
  runtime::make<TempraScript>()->scriptTrace("hello");
  // The prefix is the host's fixed position, not the place in this test that called scriptTrace.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"source/tempra/data/scripts/TempraScript:29: hello"}));
}

TEST(TempraScriptTest, HostsNameTheirLanguageAndAreScriptsByName) {
  // Built without a path, both hosts know their type before any script has run.
  auto iris = runtime::make<tempra::data::scripts::TempraIris>();
  auto lua = runtime::make<tempra::data::scripts::TempraLua>();
  EXPECT_EQ(iris->scriptType, "hscript");
  EXPECT_EQ(lua->scriptType, "lua");
  const auto* base = runtime::Type::resolveClass("tempra.data.scripts.TempraScript");
  ASSERT_NE(base, nullptr);
  for (const char* name : {"tempra.data.scripts.TempraIris", "tempra.data.scripts.TempraLua"})
    EXPECT_EQ(runtime::Type::getSuperClass(runtime::Type::resolveClass(name)), base) << name;
  // A write by name must reach the C++ member itself, which the next line reads directly.
  runtime::Reflect::setProperty(Dynamic(iris), Symbol("scriptName"), Dynamic("songs/a/script.hx"));
  EXPECT_EQ(iris->scriptName, "songs/a/script.hx");
  EXPECT_EQ(runtime::Reflect::getProperty(Dynamic(lua), Symbol("scriptType")).toString(), "lua");
}

TEST(TempraScriptTest, ResultConstantsCompareByValue) {
  const auto* globals = runtime::Type::resolveClass("tempra.data.scripts.Globals");
  ASSERT_NE(globals, nullptr);
  // Lua scripts find the value 2 under the name Function_StopLua as well, so the numbers have to
  // stay in step.
  const std::pair<const char*, int> table[] = {{"Function_Stop", 1}, {"Function_Continue", 0}, {"Function_Halt", 2}};
  for (const auto& [name, value] : table) {
    Dynamic read = runtime::Reflect::field(Dynamic(globals), Symbol(name));
    EXPECT_TRUE(read == Dynamic(value)) << name;
  }
  EXPECT_TRUE(tempra::data::scripts::Globals::Function_Halt == Dynamic(2));
}

}  // namespace

namespace {

class ScriptPathTest : public game_test::ContentRootTest {};

TEST_F(ScriptPathTest, FirstExtensionThenModsBeforeTheSharedFolder) {
  using tempra::data::scripts::TempraIris;
  // s exists as .hxs in the mod and as .hx in the shared folder, so it tests the order of
  // extensions. c has the same extension in both places, so it tests the order of folders.
  write("content/Mod/stages/s.hxs", "");
  write("assets/shared/stages/s.hx", "");
  write("content/stages/c.hscript", "");
  write("assets/shared/stages/c.hscript", "");
  tempra::Paths::currentModDirectory = "Mod";
  // Names that lead to no file come back unchanged: stages/none after a search without a match,
  // and stages/given.hxs although no such file is written here.
  const std::pair<const char*, const char*> table[] = {
      {"stages/s", "assets/shared/stages/s.hx"},  // "hx" anywhere wins over "hxs" in a mod
      {"stages/c", "content/stages/c.hscript"},
      {"stages/none", "stages/none"},
      {"stages/given.hxs", "stages/given.hxs"},  // already a script name
  };
  for (const auto& [base, found] : table) EXPECT_EQ(TempraIris::getPath(base), found) << base;
}

}  // namespace
