/*
 * Checks the log functions that TempraIris::InitLogger installs as statics on the class
 * tesmara.iris.Iris. The test calls them by name through reflection, with a message and a position
 * record, and compares what reaches the engine's log styles and the console function logLevel. A
 * second test has a bare interpreter raise a warning, to show that it takes the same path. The
 * statics are shared by the whole program, so the fixture saves them on construction and restores
 * them on destruction.
 */
#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "runtime/Anon.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/GameFixture.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"

namespace {

using flixel::system::debug::log::LogStyle;
using runtime::Dynamic;
using runtime::Reflect;
using runtime::Symbol;
using tempra::data::scripts::TempraIris;

// The front object's log statics, put back after each test.
class IrisLoggerTest : public tempra_test::GameFixture {
 protected:
  IrisLoggerTest() : iris(runtime::Type::resolveClass("tesmara.iris.Iris")) {
    // Statics that are not registered are skipped here and in the tests, so a missing one is
    // neither saved nor written back.
    for (const char* name : {"warn", "error", "print", "logLevel"})
      if (has(name)) saved.emplace_back(name, Reflect::field(Dynamic(iris), Symbol(name)));
  }
  ~IrisLoggerTest() override {
    for (const auto& [name, fn] : saved) Reflect::setField(Dynamic(iris), Symbol(name), fn);
  }
  bool has(const char* name) const { return iris && iris->staticMember(Symbol(name)); }
  // The function is looked up anew on each call, so it is the one InitLogger installed and not one
  // read earlier.
  void call(const char* name, const Dynamic& x, const Dynamic& pos) {
    const Dynamic args[] = {x, pos};
    Reflect::callMethod(Dynamic(), Reflect::field(Dynamic(iris), Symbol(name)), args);
  }
  // Builds the position a log call carries: "main" and 12 come out as "[main]: WARN: 12 -> boom".
  static Dynamic pos(const char* file, int line) {
    auto record = runtime::makeAnon();
    record->set(Symbol("fileName"), Dynamic(file));
    record->set(Symbol("lineNumber"), Dynamic(line));
    return Dynamic(record);
  }
  const runtime::ClassInfo* iris;
  std::vector<std::pair<std::string, Dynamic>> saved;
};

TEST_F(IrisLoggerTest, EachMessageNamesTheScriptAndLineAndReachesTheEngineLogByKind) {
  ASSERT_TRUE(has("warn"));
  // What the console end receives, once the front object has it.
  std::vector<std::string> console;
  if (has("logLevel"))
    Reflect::setField(Dynamic(iris), Symbol("logLevel"), Dynamic(runtime::makeFunction(
                                                              [&](runtime::Args a) {
                                                                // Keeps the name of the severity and the plain
                                                                // message, so the console check shows that the
                                                                // message arrives without the script and line
                                                                // prefix.
                                                                console.push_back(runtime::Type::enumConstructor(a[0]) +
                                                                                  " " + a[1].toString());
                                                                return Dynamic();
                                                              },
                                                              3)));
  TempraIris::InitLogger();
  struct Row {
    const char* name;
    const char* line;      // the game's own line
    bool toWarnings, toErrors;
    const char* severity;  // handed on to the console
  };
  // The severity does not follow the function's name: warn hands on ERROR, while error and print
  // both hand on NONE. The kind is told by the word in the line and by the log style it reaches.
  const Row rows[] = {
      {"warn", "[main]: WARN: 12 -> boom", true, false, "ERROR"},
      {"error", "[main]: ERROR: 12 -> boom", false, true, "NONE"},
      {"print", "[main]: TRACE: 12 -> boom", false, false, "NONE"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!has(row.name)) continue;
    // New listeners for each row, so no line from an earlier row is counted.
    tempra_test::LogLines warnings(LogStyle::WARNING()), errors(LogStyle::ERROR()), normal(LogStyle::NORMAL());
    console.clear();
    call(row.name, Dynamic("boom"), pos("main", 12));
    EXPECT_EQ(warnings.lines, row.toWarnings ? std::vector<std::string>{row.line} : std::vector<std::string>{});
    EXPECT_EQ(errors.lines, row.toErrors ? std::vector<std::string>{row.line} : std::vector<std::string>{});
    // The print row expects all three lists to be empty: a trace reaches the console but none of
    // these log styles.
    EXPECT_TRUE(normal.lines.empty());
    if (has("logLevel")) {
      EXPECT_EQ(console, (std::vector<std::string>{std::string(row.severity) + " boom"}));
    }
  }
}

TEST_F(IrisLoggerTest, AnInterpreterWarningArrivesWithTheScriptsNameAndLine) {
  TempraIris::InitLogger();
  tempra_test::LogLines warnings(LogStyle::WARNING());
  auto parser = runtime::make<tesmara::hscript::Parser>();
  auto interp = runtime::make<tesmara::hscript::Interp>();
  // Assigning to a `final` is a warning and does not stop the run. The name "main" given to the
  // parser and the third source line are what the message must start with; its wording after the
  // arrow is left open.
  interp->execute(parser->parseString("var a = 1;\nfinal b = 2;\nb = 3;", Dynamic("main")));
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0].rfind("[main]: WARN: 3 -> ", 0), 0u) << warnings.lines[0];
}

}  // namespace
