/*
 * Feeds the parser, the printer and the tree walker input that nests too deeply or never ends, and
 * expects a thrown error instead of an exhausted stack. One test parses very long runs of openers
 * and operators; the other bends a small tree into a loop by hand, prints and walks it, then
 * undoes the loop.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/Tools.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Dynamic;
using tesmara::hscript::Printer;
using tesmara::hscript::Tools;

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Nesting, DeepSourceEndsInAClearError) {
  const int n = 100000;
  // The chain `1 + 1 + 1 ...` opens no bracket at all, yet it has to hit the same limit as the
  // brackets, the prefix operators and the unclosed `#if` blocks.
  const std::string cases[] = {repeat("(", n), repeat("[", n), repeat("{", n), repeat("-", n) + "1",
                               "1" + repeat(" + 1", n), repeat("#if a ", n), repeat("!", n)};
  for (const std::string& source : cases)
    for (bool resume : {false, true}) {
      auto p = frontParser();
      // Both settings must end in the same error, so resuming after errors may not swallow the
      // nesting limit.
      p->resumeErrors = resume;
      try {
        p->parseString(source);
        ADD_FAILURE() << source.substr(0, 12) << " parsed";
      } catch (const runtime::Error& e) {
        ASSERT_NE(tesmara::hscript::Error::of(e), nullptr) << e.what();
        EXPECT_EQ(Printer::errorToString(tesmara::hscript::Error::of(e), false), "Script nested too deeply");
      }
    }
}

TEST(Nesting, ACyclicTreeEndsInAClearError) {
  auto inner = id("a");
  auto outer = unop("-", true, inner);
  // Through reflection the operand becomes the node itself.
  inner->e = ExprDef::make(ExprDef::EParent, {Dynamic(outer)});
  EXPECT_THROW(Printer::toString(outer.get()), runtime::Error);
  // The value text marks the node it meets again instead of going round.
  std::string text;
  EXPECT_NO_THROW(text = outer->toString());
  EXPECT_NE(text.find("EUnop(-,true,{ e => EParent({ e => EUnop(...)"), std::string::npos) << text;
  // Declared before `fn` and filled in after it, because the two refer to each other: `iter` calls
  // `fn`, `fn` calls `walk`, and `walk` calls `iter` on the child.
  std::function<Dynamic(runtime::Args)> walk;
  auto fn = runtime::makeFunction([&](runtime::Args a) { return walk(a); }, 1);
  walk = [&](runtime::Args a) {
    Tools::iter(a[0].as<Expr>(), fn.get());
    return Dynamic();
  };
  EXPECT_THROW(Tools::iter(outer.get(), fn.get()), runtime::Error);
  inner->e = ExprDef::make(ExprDef::EBreak);  // break the cycle so both nodes are reclaimed
}

}  // namespace
