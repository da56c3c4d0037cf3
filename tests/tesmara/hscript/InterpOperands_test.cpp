// Operators whose operands are each a local or a constant read them where
// they lie. What a script sees must be what the general way gives: the
// same value and kind, the same steps counted and the same last node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptRun.h"
#include "runtime/Error.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;

const char* const kOperators[] = {"+",  "-",   "*",  "/",  "%", "&",  "|", "^", "<<",
                                  ">>", ">>>", "==", "!=", "<", "<=", ">", ">="};

// Values of every kind an operand may hold: Ints inside and outside the
// ones carried as Ints, the Int edges, Floats whole and not, NaN and the
// infinities, zero for division, and what is no number at all.
const char* const kValues[] = {"0",         "1",          "-1",          "2",    "255",   "256", "-7",
                               "31",        "2147483647", "-2147483648", "1.5",  "-0.25", "3.0", "1e300",
                               "0.0 / 0.0", "1.0 / 0.0",  "\"6\"",       "null", "true"};

// Whether the value is written as one constant node.
bool literal(const std::string& value) { return value.find_first_of("/\"-") == std::string::npos; }

// `x op y` with the operands as locals, as a local and a constant, and as
// parenthesised locals, which never take the shorter way; every form must
// give what the parenthesised one gives.
TEST(InterpOperands, LocalsAndConstantsGiveWhatTheGeneralWayGives) {
  for (const char* op : kOperators) {
    for (const char* left : kValues) {
      for (const char* right : kValues) {
        const std::string decl = std::string("var x = ") + left + "; var y = " + right + "; ";
        const std::string general = outcome(decl + "(x) " + op + " (y)");
        EXPECT_EQ(outcome(decl + "x " + op + " y"), general) << left << " " << op << " " << right;
        // A literal operand where the value is written as one.
        if (literal(right)) {
          EXPECT_EQ(outcome(decl + "x " + op + " " + right), general) << left << " " << op << " " << right;
        }
        if (literal(left)) {
          EXPECT_EQ(outcome(decl + left + " " + op + " y"), general) << left << " " << op << " " << right;
        }
      }
    }
  }
}

// A name that is no local (a global, an unknown name) and a local that
// changes between passes take the way they always took.
TEST(InterpOperands, NamesThatAreNoLocalAndChangingLocalsKeepTheirMeaning) {
  auto interp = runtime::make<Interp>();
  interp->setVar("g", Dynamic(40));
  EXPECT_EQ(outcome("var x = 2; x + g", interp.get()), "Int 42");
  EXPECT_EQ(outcome("var x = 2; g - x", interp.get()), "Int 38");
  EXPECT_EQ(outcome("var x = 2; x + missing", interp.get()), "error: Unknown variable: missing");
  EXPECT_EQ(outcome("var s = 0; for (i in 0...10) { var v = i % 2 == 0 ? i : \"a\"; s = s + v; } s"),
            "String 0a2a4a6a8a");
  EXPECT_EQ(outcome("var s = 0; var k = 1; for (i in 0...5) { s = s + k; k = k * 2.5; } s"), "Float 64.4375");
  EXPECT_EQ(outcome("function f(n) return n < 2 ? n : f(n - 1) + f(n - 2); f(20)"), "Float 6765");
}

// A comparison of two locals or constants as the condition of an `if` or a
// ternary is answered without the Bool it would make: every form must take
// the branch the parenthesised one takes, and fail as it fails.
TEST(InterpOperands, AComparisonAsAConditionTakesTheBranchTheGeneralWayTakes) {
  for (const char* op : {"==", "!=", "<", "<=", ">", ">="}) {
    for (const char* left : kValues) {
      for (const char* right : kValues) {
        const std::string decl = std::string("var x = ") + left + "; var y = " + right + "; ";
        const std::string general = outcome(decl + "(x) " + op + " (y) ? \"yes\" : \"no\"");
        EXPECT_EQ(outcome(decl + "x " + op + " y ? \"yes\" : \"no\""), general) << left << " " << op << " " << right;
        EXPECT_EQ(outcome(decl + "if (x " + op + " y) \"yes\" else \"no\""), general)
            << left << " " << op << " " << right;
        if (literal(right)) {
          EXPECT_EQ(outcome(decl + "x " + op + " " + right + " ? \"yes\" : \"no\""), general)
              << left << " " << op << " " << right;
        }
      }
    }
  }
}

// The condition asks the interpreter's operator table as any comparison
// does: a replaced or removed comparison is what the condition gets.
TEST(InterpOperands, AConditionUsesTheComparisonTheTableHolds) {
  auto interp = runtime::make<Interp>();
  const std::string source = "var x = 5; var y = 1; x < y ? \"yes\" : \"no\"";
  EXPECT_EQ(outcome(source, interp.get()), "String no");
  interp->binops->set(Dynamic("<"), Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(true); })));
  EXPECT_EQ(outcome(source, interp.get()), "String yes");
  interp->binops->remove(Dynamic("<"));
  EXPECT_EQ(outcome(source, interp.get()), "error: Invalid operator: <");
}

// The least step budget that lets a script end: the budget counts nodes, and
// every form of the same tree must need the same.
int64_t stepsNeeded(const std::string& source, Interp& interp) {
  auto parser = runtime::make<tesmara::hscript::Parser>();
  auto program = parser->parseString(source);
  for (int64_t budget = 0; budget < 1000; ++budget) {
    interp.setStepBudget(budget);
    try {
      interp.execute(program);
      return budget;
    } catch (const Interp::OutOfSteps&) {
    }
  }
  return -1;
}

TEST(InterpOperands, StepsAndTheLastNodeAreThoseOfTheGeneralWay) {
  // `y` is a local in one, the global `g` in the other: the same tree, one
  // read in place, one the general way.
  auto local = runtime::make<Interp>();
  auto global = runtime::make<Interp>();
  global->setVar("g", Dynamic(1));
  for (const char* op : {"-", "<", "*"}) {
    // A loop, so that a step too few or too many on each pass adds up past
    // what one pass would hide.
    const std::string a = std::string("var x = 3; var y = 1; var s = 0; for (i in 0...4) s = x ") + op + " y";
    const std::string b = std::string("var x = 3; var y = 1; var s = 0; for (i in 0...4) s = x ") + op + " g";
    const int64_t steps = stepsNeeded(a, *local);
    EXPECT_GT(steps, 0) << op;
    EXPECT_EQ(steps, stepsNeeded(b, *global)) << op;
    // The last node entered is the right operand, as after evaluating it.
    ASSERT_TRUE(local->currentExpr() && global->currentExpr());
    EXPECT_EQ(local->currentExpr()->pmin, global->currentExpr()->pmin) << op;
    EXPECT_EQ(local->currentExpr()->pmax, global->currentExpr()->pmax) << op;
  }
  // A comparison as a condition, answered in place in the one: the same
  // steps, and the same node entered last in the branch it took.
  for (const char* op : {"<", ">=", "!="}) {
    const std::string cond = std::string("var x = 3; var y = 1; var s = 0; for (i in 0...4) s = x ") + op;
    const std::string branches = " ? i : -i; if (x " + std::string(op) + " y) s = 1; s";
    const std::string a = cond + " y" + branches;
    const std::string b = cond + " g" + branches;
    const int64_t steps = stepsNeeded(a, *local);
    EXPECT_GT(steps, 0) << op;
    EXPECT_EQ(steps, stepsNeeded(b, *global)) << op;
    ASSERT_TRUE(local->currentExpr() && global->currentExpr());
    EXPECT_EQ(local->currentExpr()->pmin, global->currentExpr()->pmin) << op;
  }
}

// Operands replaced through reflection after their node ran: the node reads
// what they are now, and a node made its own operand ends in the stack
// error, not in a crash while its way of running is chosen.
TEST(InterpOperands, OperandsRewrittenAfterTheirNodeRanAreReadAsTheyAreNow) {
  auto interp = runtime::make<Interp>();
  auto program = parse("var x = 5; x + 1");
  Ref<Expr> sum(enumArg(program->e.get(), 0).asArray()->items[1].as<Expr>());
  EXPECT_EQ(describe(interp->execute(program)), "Int 6");
  Expr* right = exprArg(sum->e.get(), 2);
  right->e = str("a")->e;
  EXPECT_EQ(describe(interp->execute(program)), "String 5a");
  right->e = parent(id("x"))->e;
  EXPECT_EQ(describe(interp->execute(program)), "Int 10");
  right->e = call(id("missing"), {})->e;
  EXPECT_THROW(interp->execute(program), runtime::Error);

  auto loop = binop("-", id("x"), num(1));
  loop->e = ExprDef::make(ExprDef::EBinop, {Dynamic("-"), Dynamic(loop), Dynamic(num(1))});
  try {
    interp->execute(loop);
    ADD_FAILURE() << "a node that is its own operand ran";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Stack overflow"), std::string::npos) << e.what();
  }
  // The node holds itself through the kinds it ran with, not only through
  // `e`: rewritten and rid of them, it is freed.
  runtime::WeakRef<Expr> held(loop);
  loop->e = ExprDef::make(ExprDef::EBreak);
  loop->forgetKinds();
  loop.reset();
  interp.reset();  // it keeps the node its last error was raised at
  EXPECT_FALSE(held) << "the node that was its own operand is still alive";
}

// A script whose calls nest past the stack guard ends in the stack error
// and leaves nothing of its tree or its values behind: once the program and
// the interpreter go, every node is freed (each overflow in a game would
// otherwise keep a whole script alive).
TEST(InterpOperands, AScriptThatOverflowsTheStackLetsGoOfItsTree) {
  const char* endless[] = {
      "function f(n) return f(n + 1) + 1; f(0);",
      "var o = {}; o.f = function(n) return n + o.f(n - 1); o.f(5);",
  };
  for (const char* source : endless) {
    auto interp = runtime::make<Interp>();
    auto program = parse(source);
    runtime::WeakRef<Expr> root(program);
    runtime::WeakRef<Expr> first(enumArg(program->e.get(), 0).asArray()->items[0].as<Expr>());
    try {
      interp->execute(program);
      ADD_FAILURE() << source << " ran";
    } catch (const runtime::Error& e) {
      EXPECT_NE(std::string(e.what()).find("Stack overflow"), std::string::npos) << e.what();
    }
    program.reset();
    interp.reset();
    EXPECT_FALSE(root) << source;
    EXPECT_FALSE(first) << source;
  }
}

}  // namespace
