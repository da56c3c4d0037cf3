// The runtime's support for the script layer: classes made of statics, the
// script view of the registry, parameter counts and array iterators.
#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptView.h"
#include "runtime/StaticsBuilder.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;

// Registered by its address, so a write through Reflect changes this very variable.
int32_t counter = 4;
int32_t add(int32_t a, int32_t b) { return a + b; }

RUNTIME_REGISTER() {
  // The defaults fill the last parameters: with {10}, add(1) gives 1 + 10 = 11. The raw method
  // receives its arguments unconverted as Args.
  runtime::StaticsBuilder("scriptsupport.Helpers")
      .staticField("counter", &counter)
      .staticMethod("add", &add, {Dynamic(10)})
      .rawStaticMethod("count", 0, [](runtime::Args a) { return Dynamic(static_cast<int32_t>(a.size())); });
  runtime::ScriptView::hide(runtime::StaticsBuilder("scriptsupport.Shell").staticField("counter", &counter).info());
  // A second name for the hidden class, to show that hiding holds for the class and not just for
  // one name.
  runtime::Registry::alias("scriptsupport.ShellAlias", "scriptsupport.Shell");
  runtime::ScriptView::hide(runtime::Registry::defineEnum("scriptsupport.HiddenEnum"));
}

TEST(StaticsBuilder, RegistersStaticsWithoutInstances) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("scriptsupport.Helpers");
  ASSERT_NE(cls, nullptr);
  EXPECT_FALSE(cls->canCreate());
  EXPECT_EQ(runtime::Reflect::field(Dynamic(cls), Symbol("counter")), Dynamic(4));
  runtime::Reflect::setField(Dynamic(cls), Symbol("counter"), Dynamic(6));
  EXPECT_EQ(counter, 6);
  EXPECT_EQ(runtime::Reflect::call(Dynamic(cls), Symbol("add"), std::vector<Dynamic>{Dynamic(1)}), Dynamic(11));
  // A parameter with a default still counts.
  EXPECT_EQ(runtime::Reflect::field(Dynamic(cls), Symbol("add")).asFunction()->argCount(), 2);
}

TEST(ScriptView, HiddenClassesAndEnumerationsAreFoundByNoScriptLookup) {
  EXPECT_NE(runtime::ScriptView::findClass("scriptsupport.Helpers"), nullptr);
  EXPECT_EQ(runtime::ScriptView::findClass("scriptsupport.Shell"), nullptr);
  EXPECT_EQ(runtime::ScriptView::findClass("scriptsupport.ShellAlias"), nullptr);
  // The Registry does know the alias, so the null above comes from the hiding and not from a
  // failed registration.
  EXPECT_NE(runtime::Registry::findClass("scriptsupport.ShellAlias"), nullptr);
  EXPECT_EQ(runtime::ScriptView::findEnum("scriptsupport.HiddenEnum"), nullptr);
  EXPECT_EQ(runtime::ScriptView::findClass("scriptsupport.Missing"), nullptr);
  EXPECT_NE(runtime::ScriptView::findClass("Array"), nullptr);
}

TEST(Function, ReportsItsParameterCount) {
  auto array = runtime::makeArray({Dynamic(1)});
  EXPECT_EQ(runtime::Reflect::field(Dynamic(array), Symbol("push")).asFunction()->argCount(), 1);
  EXPECT_EQ(runtime::Reflect::field(Dynamic(array), Symbol("copy")).asFunction()->argCount(), 0);
  EXPECT_EQ(runtime::bindStatic(&add)->argCount(), 2);
  // Counts the arguments of insert alone, not the object it is bound to.
  EXPECT_EQ(runtime::bindMethod(array.get(), &runtime::Array::insert)->argCount(), 2);
  // The function takes its arguments as one Args, which tells nothing about their number, so the
  // count is passed along.
  EXPECT_EQ(runtime::makeFunction([](runtime::Args) { return Dynamic(); }, 3)->argCount(), 3);
}

TEST(ArrayIterator, WalksTheArrayAsItGrows) {
  auto array = runtime::makeArray({Dynamic(1), Dynamic(2)});
  Dynamic it = runtime::Reflect::call(Dynamic(array), Symbol("iterator"), {});
  std::vector<Dynamic> seen;
  while (runtime::Reflect::call(it, Symbol("hasNext"), {}).isTrue()) {
    seen.push_back(runtime::Reflect::call(it, Symbol("next"), {}));
    // Grows the array in mid-walk, after the first item. hasNext must compare with the current
    // length: an iterator that had kept the length 2 would miss the 3. The condition holds once,
    // so the loop ends.
    if (seen.size() == 1) array->push(Dynamic(3));
  }
  EXPECT_EQ(seen, (std::vector<Dynamic>{Dynamic(1), Dynamic(2), Dynamic(3)}));
}

}  // namespace
