/*
 * Checks the tree helpers of `Tools` on parsed snippets, and its class lookup on fixtures
 * registered below. `iter` and `map` are given a recording function from `Visits`, so a test can
 * compare which nodes were passed and in what order, in printed form. The lookup tests depend on
 * the registration block having run before them. The remaining tests cover small helpers, failures
 * on missing arguments and access to the statics by name.
 */
#include <gtest/gtest.h>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptView.h"
#include "runtime/StaticsBuilder.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/Tools.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Dynamic;
using tesmara::hscript::Printer;
using tesmara::hscript::Tools;

// Registered only for these tests: a class, an enumeration of the same
// name, a class reached through its module name, and a hidden class.
int32_t fixtureValue = 1;
// The classes share one static field because their registration is what counts; no test here reads
// the value.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder("toolsfixture.Shared").staticField("value", &fixtureValue);
  runtime::Registry::defineEnum("toolsfixture.Shared")->addConstructor(runtime::Symbol("One"), 0);
  runtime::Registry::defineEnum("toolsfixture.Only")->addConstructor(runtime::Symbol("One"), 0);
  runtime::StaticsBuilder("toolsfixture.pack.Type").staticField("value", &fixtureValue);
  runtime::ScriptView::hide(runtime::StaticsBuilder("toolsfixture.Hidden").staticField("value", &fixtureValue).info());
}

// Records the printed form of each node `f` is called with.
struct Visits {
  std::vector<std::string> seen;
  // The function holds a pointer to this object, so the `Visits` must outlive it. It returns its
  // argument unchanged, which lets `map` rebuild an equal tree while the calls are recorded.
  Ref<runtime::Function> recorder() {
    return runtime::makeFunction([this](runtime::Args a) {
      seen.push_back(a.empty() ? "?" : Printer::toString(a[0].as<Expr>()));
      return a.empty() ? Dynamic() : a[0];
    }, 1);
  }
};

TEST(Tools, IterVisitsDirectChildrenInOrderAndSkipsSwitchGuards) {
  struct Case {
    const char* source;
    std::vector<std::string> children;
  };
  // Only direct children are passed: `a + b * c` gives `a` and the whole of `b * c`. Names such as
  // the loop variable are not nodes and do not appear. The switch guard `(g)` and the default
  // value of a function argument are left out too.
  const Case cases[] = {
      {"f(a, b)", {"f", "a", "b"}},
      {"a + b * c", {"a", "b * c"}},
      {"if (a) b else c", {"a", "b", "c"}},
      {"if (a) b", {"a", "b"}},
      {"var x = 1", {"1"}},
      {"var x", {}},
      {"switch x { case 1 if (g): a; default: d; }", {"x", "1", "a", "d"}},
      {"for (i in l) i", {"l", "i"}},
      {"try a catch (e:E) b", {"a", "b"}},
      {"@m(1, 2) x", {"1", "2", "x"}},
      {"function (a = 1) b", {"b"}},
      {"{ a : 1, b : 2 }", {"1", "2"}},
      {"5", {}},
  };
  for (const Case& c : cases) {
    Visits v;
    Tools::iter(parse(c.source).get(), v.recorder().get());
    EXPECT_EQ(v.seen, c.children) << c.source;
  }
}

TEST(Tools, MapPassesEveryGuardAndRebuildsPositions) {
  Visits v;
  auto tree = parse("switch x { case 1 if (g): a; case 2: b; }");
  Ref<Expr> mapped = Tools::map(tree.get(), v.recorder().get());
  EXPECT_EQ((std::vector<std::string>{"x", "1", "a", "(g)", "2", "b", "??NULL??"}), v.seen);
  EXPECT_NE(mapped.get(), tree.get());
  EXPECT_EQ(Printer::toString(mapped.get()), Printer::toString(tree.get()));
  EXPECT_EQ(mapped->pmin, tree->pmin);
  EXPECT_EQ(mapped->pmax, tree->pmax);
}

TEST(Tools, MapOfALeafIsANewNodeHoldingTheSameKind) {
  auto leaf = parse("5");
  // A null function is accepted because a constant has no children to call it with. The outer node
  // is new, but the kind object is shared with the source tree.
  auto mapped = Tools::map(leaf.get(), nullptr);
  EXPECT_NE(mapped.get(), leaf.get());
  EXPECT_EQ(mapped->e.get(), leaf->e.get());
}

TEST(Tools, MapLeavesNullWhereTheFunctionReturnsNoNode) {
  auto notANode = runtime::makeFunction([](runtime::Args) { return Dynamic(3); }, 1);
  // The number 3 is no expression node, so both operands end up null while the operator is kept.
  EXPECT_EQ(Printer::toString(Tools::map(parse("a + b").get(), notANode.get()).get()), "??NULL?? + ??NULL??");
}

TEST(Tools, MapCalledFromInsideRebuildsTheWholeTree) {
  // The two refer to each other, so `deep` is declared first and filled in after `fn` exists. Both
  // are captured by reference and must stay alive during the mapping.
  std::function<Dynamic(runtime::Args)> deep;
  auto fn = runtime::makeFunction([&](runtime::Args a) { return deep(a); }, 1);
  deep = [&](runtime::Args a) {
    const Expr* e = a[0].as<Expr>();
    if (isKind(e->e.get(), ExprDef::EIdent)) return Dynamic(Tools::mk(ExprDef::make(ExprDef::EIdent, {Dynamic("z")}), e));
    // `map` calls `fn` for the children of `e`, not for `e` itself, so each call goes one level
    // down and the recursion ends at names and childless nodes.
    return Dynamic(Tools::map(e, fn.get()));
  };
  EXPECT_EQ(Printer::toString(Tools::map(parse("f(a + b, [c])").get(), fn.get()).get()), "z(z + z, [z])");
}

TEST(Tools, MissingNodesAndFunctionsFailClearly) {
  EXPECT_THROW(Tools::expr(nullptr), runtime::Error);
  EXPECT_THROW(Tools::mk(ExprDef::make(ExprDef::EBreak), nullptr), runtime::Error);
  EXPECT_THROW(Tools::iter(parse("f(a)").get(), nullptr), runtime::Error);
  // The missing function goes unnoticed because a constant has no child; with `f(a)` it throws.
  EXPECT_NO_THROW(Tools::iter(parse("5").get(), nullptr));
}

TEST(Tools, RemoveInnerClass) {
  // The segment before the last is dropped: `a.b.C.D` loses `C`, and `C.D` becomes `D`. A name
  // without a dot stays as it is.
  for (auto [in, out] : std::vector<std::pair<const char*, const char*>>{
           {"a.b.C.D", "a.b.D"}, {"C.D", "D"}, {"D", "D"}, {"a.b.Module.Type", "a.b.Type"}})
    EXPECT_EQ(Tools::removeInnerClass(in), out) << in;
}

TEST(Tools, GetClassGoesThroughTheScriptView) {
  // Where a class and an enumeration share a name, the class is returned.
  EXPECT_EQ(Tools::getClass("toolsfixture.Shared").asClass(), runtime::Registry::findClass("toolsfixture.Shared"));
  EXPECT_EQ(Tools::getClass("toolsfixture.Only").asObject(), runtime::Registry::findEnum("toolsfixture.Only"));
  // Nothing is registered under the full name, so the lookup succeeds with the module segment
  // removed, as `toolsfixture.pack.Type`.
  EXPECT_EQ(Tools::getClass("toolsfixture.pack.Module.Type").asClass(),
            runtime::Registry::findClass("toolsfixture.pack.Type"));
  EXPECT_TRUE(Tools::getClass("toolsfixture.pack.Module.Nothing").isNull());
  EXPECT_TRUE(Tools::getClass("toolsfixture.Hidden").isNull());
  EXPECT_TRUE(Tools::getClass("toolsfixture.x.Hidden").isNull());
  // The class is still in the registry, which shows that the null results above come from hiding
  // it and not from a missing registration.
  EXPECT_NE(runtime::Registry::findClass("toolsfixture.Hidden"), nullptr);
  // The typedef parses to a variable whose value is the plain field path.
  EXPECT_EQ(shape(parse("typedef H = toolsfixture.Hidden;")),
            shape(node(ExprDef::EVar, {Dynamic("H"), Dynamic(), Dynamic(field(id("toolsfixture"), "Hidden")), Dynamic()})));
}

TEST(Tools, LastIsIterableAndArgCount) {
  EXPECT_TRUE(Tools::last(runtime::makeArray().get()).isNull());
  EXPECT_EQ(Tools::last(runtime::makeArray({Dynamic("a"), Dynamic("b")}).get()), Dynamic("b"));
  EXPECT_FALSE(Tools::isIterable(Dynamic()));
  EXPECT_TRUE(Tools::isIterable(Dynamic(runtime::makeArray())));
  EXPECT_FALSE(Tools::isIterable(Dynamic(5)));
  Dynamic parser = Dynamic(runtime::make<tesmara::hscript::Parser>());
  EXPECT_EQ(Tools::argCount(runtime::Reflect::field(parser, runtime::Symbol("parseString")).asFunction()), 2);
  EXPECT_EQ(Tools::argCount(runtime::makeFunction([](runtime::Args) { return Dynamic(); }, 3).get()), 3);
}

TEST(Tools, StaticsAreCallableByName) {
  const runtime::ClassInfo* tools = runtime::Registry::findClass("tesmara.hscript.Tools");
  // A fatal check, since `tools` is dereferenced next.
  ASSERT_NE(tools, nullptr);
  // The comparison includes the order, so adding, renaming or moving a static means changing this
  // list as well.
  EXPECT_EQ(tools->staticFields(), (std::vector<std::string>{"iter", "map", "expr", "mk", "removeInnerClass", "getClass",
                                                             "last", "isIterable", "argCount"}));
  Dynamic out = runtime::Reflect::call(Dynamic(tools), runtime::Symbol("removeInnerClass"),
                                       std::vector<Dynamic>{Dynamic("a.b.C.D")});
  EXPECT_EQ(out, Dynamic("a.b.D"));
}

}  // namespace
