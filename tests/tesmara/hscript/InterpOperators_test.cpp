// Operators and assignment: the value rules as scripts meet them, evaluation
// order, compound assignments, increments, final locals and the operator
// table.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "runtime/Anon.h"
#include "runtime/Map.h"
#include "runtime/Registry.h"
#include "runtime/Reflect.h"
#include "tesmara/hscript/TreeBuilder.h"
#include "tesmara/iris/utils/Ansi.h"

namespace {

using namespace hscript_test;
using runtime::Symbol;

// One script and the text outcome() must return for it. Numbers, Bools and Strings carry their
// kind, as in "Int 3" or "Float 256"; arrays and null are written bare, as in "[9]" and "null"; a
// failure reads "error: " and its message.
struct Case {
  const char* source;
  const char* result;
};

// With an interpreter given, the rows run on it one after another, so a global set by one row is
// there for the rows below it. The source is added to a failure because every row reports from the
// same place in the code.
void expectOutcomes(std::initializer_list<Case> cases, Interp* interp = nullptr) {
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source, interp), c.result) << c.source;
}

// Sums and products carry results outside -1 to 255 as Float and do not wrap: 1 << 31 is Int
// -2147483648, and taking 1 from it gives Float -2147483649. The bit operators keep their results
// as Int at any size. Shift counts use their low five bits, so 1 << 33 shifts by 1 and gives 2,
// and -8 >>> 28 leaves the top four bits, 15.
TEST(InterpOperators, ArithmeticFollowsTheValueRules) {
  expectOutcomes({
      {"1 + 2", "Int 3"},
      {"2147483647 + 1", "Float 2147483648"},
      // Only -1 to 255 are carried as an Int, whatever the operands.
      {"254 + 1", "Int 255"},
      {"255 + 1", "Float 256"},
      {"0 - 1", "Int -1"},
      {"0 - 2", "Float -2"},
      {"300 - 299", "Int 1"},
      {"(1 << 31) - 1", "Float -2147483649"},
      {"(1 << 31) + (1 << 31)", "Float -4294967296"},
      {"1000 / 1", "Float 1000"},
      {"5 / 1", "Int 5"},
      {"1.0", "Float 1"},
      {"\"a\" + 1", "String a1"},
      {"null + \"x\"", "String nullx"},
      {"true + 1", "String true1"},
      {"7 % -3", "Int 1"},
      {"-7 % 3", "Int -1"},
      {"1 / 0", "Float Infinity"},
      {"0 / 0 == 0 / 0", "Bool false"},
      {"\"6\" * \"7\"", "Int 42"},
      {"1 << 33", "Int 2"},
      {"-8 >> 1", "Int -4"},
      {"-8 >>> 28", "Int 15"},
      {"-1 >>> 1", "Int 2147483647"},
      {"-1 >>> 0", "Int -1"},
      {"6 & 3 | 8 ^ 1", "Int 11"},
      {"-null", "Int 0"},
      {"-\"2\"", "Float -2"},
      {"~null", "Int -1"},
      {"~5", "Int -6"},
  });
}

// Two texts compare as text, so "10" sorts before "9", while a text beside a number compares as a
// number and 10 < 9 is false. Equality does not convert text, yet true equals 1. The rows with
// shifts put the two Int edges, -2147483648 and 2147483647, side by side: a comparison by 32-bit
// subtraction would wrap and give the wrong answer.
TEST(InterpOperators, ComparisonsAndEquality) {
  expectOutcomes({
      {"null <= null", "Bool true"},
      {"null < null", "Bool false"},
      {"null == null", "Bool true"},
      {"null == 0", "Bool false"},
      {"null >= 1", "Bool false"},
      {"\"10\" < \"9\"", "Bool true"},
      {"\"10\" < 9", "Bool false"},
      {"\"1\" == 1", "Bool false"},
      {"true == 1", "Bool true"},
      {"2 != 2.0", "Bool false"},
      {"3 > 2", "Bool true"},
      {"(1 << 31) < (-1 >>> 1)", "Bool true"},
      {"(-1 >>> 1) <= (1 << 31)", "Bool false"},
      {"300 == 300", "Bool true"},
      {"300 != 300.5", "Bool true"},
      {"2 >= 2", "Bool true"},
      {"\"b\" > \"a\"", "Bool true"},
      {"var a = []; a <= a", "Bool true"},
      {"var a = []; a < a", "Bool false"},
  });
}

// Only true and what equals it, such as 1, count as true, so 2 takes the else branch and !2 is
// true. The flag `called` and the counter `n` show whether the right side ran: they must keep
// their first values when the left side settles the answer.
TEST(InterpOperators, LogicalOperatorsTestForTrueAndSkipTheirRightSide) {
  expectOutcomes({
      {"2 && true", "Bool false"},
      {"1 && true", "Bool true"},
      {"var called = false; function f() { called = true; return true; } var r = 1 || f(); [r, called]",
       "[true,false]"},
      {"var called = false; function f() { called = true; return true; } var r = 0 && f(); [r, called]",
       "[false,false]"},
      {"0 || 1", "Bool true"},
      {"!2", "Bool true"},
      {"!1", "Bool false"},
      {"!null", "Bool true"},
      {"null ?? 4", "Int 4"},
      {"var n = 0; var r = 3 ?? n++; [r, n]", "[3,0]"},
      {"true ? 1 : 2", "Int 1"},
      {"2 ? 1 : 2", "Int 2"},
  });
}

// A missing object stops a plain `.` write with an error, while `?.` skips the write and gives
// null. A target that is no name, field or index is refused as an invalid operator.
TEST(InterpOperators, AssignmentTargetsAndOrder) {
  auto interp = runtime::make<Interp>();
  expectOutcomes(
      {
          {"x = 5", "Int 5"},
          {"var o = {f: 1}; o.f = 3; o.f", "Int 3"},
          {"var obj = null; obj?.f = 3", "null"},
          {"var obj = null; obj.f = 3", "error: Invalid access to field f"},
          {"var a = [1]; a[0] = 9; a", "[9]"},
          {"var m = [\"k\" => 1]; m[\"k\"] = 2; m.get(\"k\")", "Int 2"},
          {"1 = 2", "error: Invalid operator: ="},
          {"(1) += 2", "error: Invalid operator: +="},
          {"3++", "error: Invalid operator: ++"},
          {"3--", "error: Invalid operator: --"},
          {"var v = 1; var w = v = 4; [v, w]", "[4,4]"},
      },
      interp.get());
  // The first row assigned to a name nobody declared, which makes it a global; it outlives its
  // script, so it can be read here after the whole table has run.
  EXPECT_EQ(interp->variables->get(Dynamic("x")), Dynamic(5));

  // Plain assignment evaluates its value first; a compound one its target,
  // the index, the read and then the value.
  expectOutcomes({
      {"var log = []; var a = [0, 0]; function arr() { log.push(\"a\"); return a; }"
       "function i() { log.push(\"i\"); return 1; } function f() { log.push(\"f\"); return 5; }"
       "arr()[i()] = f(); log.join(\",\")",
       "String f,a,i"},
      {"var log = []; var a = [1, 2]; function arr() { log.push(\"a\"); return a; }"
       "function i() { log.push(\"i\"); return 1; } function f() { log.push(\"f\"); return 5; }"
       "arr()[i()] += f(); [log.join(\",\"), a[1]]",
       "[a,i,f,7]"},
  });
}

// Increments and compound forms read a target, change it and write it back, so several rows come
// in pairs: one for the value the expression gives and one for what was stored. The chain on `b`
// goes 2, 16, 8, 9, 1 and ends at 3.
TEST(InterpOperators, CompoundAssignmentsAndIncrements) {
  auto interp = runtime::make<Interp>();
  auto m = runtime::make<runtime::StringMap>();
  // Written as a raw Float to show that ++ works on the whole part: 1.5 is read as 1, which the
  // postfix form returns, and 2 is stored. On a text, as in `o.f`, the same operator appends, so
  // "s" becomes "s1".
  m->entries["k"] = runtime::Dynamic::rawFloat(1.5);
  interp->setVar("m", Dynamic(m));
  interp->setVar("o", Dynamic(runtime::makeAnon({{Symbol("f"), Dynamic("s")}})));
  // The rows share `m` and `o`, and the second row on each reads what the first one wrote, so
  // their order matters. The backslash in `?\?=` keeps the C++ source free of a trigraph, which
  // older language modes would turn into `#`.
  expectOutcomes(
      {
          {"m[\"k\"]++", "Int 1"},
          {"m[\"k\"]", "Int 2"},
          {"o.f++", "String s"},
          {"o.f", "String s1"},
          {"var n = 4; var a = n++; [a, n, ++n]", "[4,5,6]"},
          {"var n = 4; n--; --n", "Int 2"},
          {"var s = \"a\"; s += 1; s", "String a1"},
          {"var t = 10; t -= 3; t *= 2; t /= 7; t", "Int 2"},
          {"var b = 6; b %= 4; b <<= 3; b >>= 1; b |= 1; b &= 7; b ^= 2; b", "Int 3"},
          {"var u = -1; u >>>= 28; u", "Int 15"},
          {"var z = null; z ?\?= 3; z", "Int 3"},
          {"var calls = 0; function f() { calls++; return 9; } var a = 1; a ?\?= f(); [a, calls]", "[1,1]"},
          {"var a = [1.5]; a[0]++; a", "[2]"},
          {"var q; q++; q", "Int 1"},
          {"g++; g", "error: Unknown variable: g"},
          {"h = 1; h++; h += 1; h", "Int 3"},
          {"var obj = null; obj?.f++", "null"},
          {"var obj = null; obj?.f += 1", "null"},
      },
      interp.get());
}

// An assignment to a final local is dropped with a warning, but the expression still has its
// value: in `r = k = 2`, r gets 2 and k stays 1. An increment raises an error instead.
TEST(InterpOperators, FinalLocalsWarnOnAssignmentAndFailOnIncrement) {
  WarnLog log;
  EXPECT_EQ(outcome("function f() { final k = 1; var r = k = 2; return [r, k]; } f()"), "[2,1]");
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], "main:1: Cannot reassign final, for constant expression -> k");
  // The line reaches the listener twice, as a prefix of the text and as a field of the position
  // record.
  EXPECT_EQ(runtime::Reflect::field(log.positions[0], Symbol("lineNumber")), Dynamic(1));
  EXPECT_EQ(outcome("final k = 1; k += 5; k"), "Int 1");
  EXPECT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(outcome("final k = 1; k++; k"), "error: Cannot reassign final, for constant expression -> k");

  // With showPosOnLog off the prefix goes and the bare message is left. The log still holds the
  // warnings of the earlier runs, so only its last entry is compared.
  auto quiet = runtime::make<Interp>();
  quiet->showPosOnLog = false;
  run("final k = 1; k = 2;", quiet.get());
  EXPECT_EQ(log.messages.back(), "Cannot reassign final, for constant expression -> k");
}

TEST(InterpOperators, WarningsGoThroughTheReplaceableIrisWarn) {
  Dynamic iris(runtime::Registry::findClass("tesmara.iris.Iris"));
  // Kept so that it can be put back at the end: the class is shared by the whole process, and
  // other tests expect its own function.
  Dynamic standard = runtime::Reflect::getProperty(iris, Symbol("warn"));
  ASSERT_TRUE(standard.asFunction());
  // The standard function writes the warning line; colours off, whatever the
  // terminal running the tests supports.
  tesmara::iris::utils::Ansi::colorSupported = Dynamic(false);
  testing::internal::CaptureStdout();
  EXPECT_EQ(outcome("\nfinal k = 1; k = 2;"), "Int 2");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[WARN:main:2]: main:2: Cannot reassign final, for constant expression -> k\n");
  tesmara::iris::utils::Ansi::colorSupported = Dynamic();
  // A function put in its place by name receives the text and the position.
  std::vector<std::string> seen;
  // The replacement holds `seen` by reference, so it must be taken out again before this test
  // returns; a later warning would otherwise write to a vector that is gone.
  runtime::Reflect::setProperty(iris, Symbol("warn"), Dynamic(runtime::makeFunction([&](runtime::Args a) {
    seen.push_back(a[0].toString() + " @" + runtime::Reflect::field(a[1], Symbol("lineNumber")).toString());
    return Dynamic();
  })));
  run("final k = 1; k += 2;");
  runtime::Reflect::setProperty(iris, Symbol("warn"), standard);
  EXPECT_EQ(seen, (std::vector<std::string>{"main:1: Cannot reassign final, for constant expression -> k @1"}));
}

TEST(InterpOperators, TheOperatorTableCanBeChanged) {
  auto interp = runtime::make<Interp>();
  EXPECT_EQ(interp->binops->size(), 34u);
  // A handler of the script's own takes the two nodes unevaluated.
  run("1", interp.get());
  // Installed after a first run, so a handler kept from that run would show. The name `x` is not
  // defined anywhere: had the operands been evaluated first, the script would fail with an unknown
  // variable instead of printing the nodes.
  interp->binops->set(Dynamic("+"), Dynamic(runtime::makeFunction([](runtime::Args a) {
                        return Dynamic(hscript_test::shape(a[0]) + " plus " + hscript_test::shape(a[1]));
                      })));
  EXPECT_EQ(outcome("1 + x", interp.get()), "String EConst(CInt(1)) plus EIdent(\"x\")");
  interp->binops->remove(Dynamic("-"));
  EXPECT_EQ(outcome("1 - 1", interp.get()), "error: Invalid operator: -");
  // The default handlers evaluate their nodes when called from outside.
  auto other = runtime::make<Interp>();
  // A default handler can be taken out and called by itself with two parsed nodes; it evaluates
  // them to 6 and 7 and multiplies.
  Dynamic times = other->binops->get(Dynamic("*"));
  Dynamic nodes[] = {Dynamic(parse("6")), Dynamic(parse("7"))};
  EXPECT_EQ(times.asFunction()->call(nodes), Dynamic(42));
  // A table replaced by name is used as it is.
  auto table = runtime::make<runtime::StringMap>();
  table->entries["*"] = times;
  // The new table holds `*` alone and is not filled up with the defaults, so `+` is now an invalid
  // operator, and the handler set for it above went with the old table.
  runtime::Reflect::setProperty(Dynamic(interp), Symbol("binops"), Dynamic(table));
  EXPECT_EQ(outcome("2 * 3", interp.get()), "Int 6");
  EXPECT_EQ(outcome("2 + 3", interp.get()), "error: Invalid operator: +");
}

}  // namespace
