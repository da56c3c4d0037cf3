// A few lines of script can nest a value 200,000 levels deep; dropping it,
// writing it or printing it must end as script data always does, without a
// crash.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRun.h"
#include "runtime/ScriptBudget.h"

namespace {

using namespace hscript_test;

// Each script runs 200,000 loop passes on purpose: what is tested is the
// end of the value, not the script's speed, so a slow build (sanitizers, a
// loaded machine) must not meet the time budget first.
class ScriptDeepValues : public ::testing::Test {
 protected:
  void SetUp() override { runtime::ScriptBudget::limitSeconds = 120; }
  void TearDown() override { runtime::ScriptBudget::limitSeconds = saved_; }

 private:
  double saved_ = runtime::ScriptBudget::limitSeconds;
};

TEST_F(ScriptDeepValues, DroppingAValueNested200000DeepEndsWithoutACrash) {
  const char* builds[] = {"v = [v];", "v = {next: v};", "v = [1 => v];", "v = ['k' => v];",
                          "v = [{a: [v]}];"};
  // Nine lines: build the value, print it, drop it.
  const std::string script =
      "var v = null;\n"
      "var i = 0;\n"
      "while (i < 200000) {\n"
      "  BUILD\n"
      "  i++;\n"
      "}\n"
      "var text = ('' + v).length > 0;\n"
      "v = null;\n"
      "text;";
  for (const char* build : builds) {
    std::string source = script;
    source.replace(source.find("BUILD"), 5, build);
    EXPECT_EQ(outcome(source), "Bool true") << build;
  }
}

TEST_F(ScriptDeepValues, AChainOfFunctionsEachHoldingThePreviousIsDroppedWithoutACrash) {
  EXPECT_EQ(outcome("var f = null;\n"
                    "var i = 0;\n"
                    "while (i < 200000) {\n"
                    "  var g = f;\n"
                    "  f = function() return g;\n"
                    "  i++;\n"
                    "}\n"
                    "f = null;\n"
                    "1;"),
            "Int 1");
}

TEST_F(ScriptDeepValues, AValueKeptPastTheScriptIsReleasedWithTheInterpreter) {
  Dynamic kept = run("var v = []; for (i in 0...200000) v = [v, {n: i}]; v;");
  ASSERT_NE(kept.asArray(), nullptr);
  kept = Dynamic();
}

}  // namespace
