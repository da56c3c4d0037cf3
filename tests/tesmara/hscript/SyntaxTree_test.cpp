/*
 * Checks the syntax tree's value types from the outside: how they are found by name, how enum
 * values are built and shared, how nodes, script enum values and errors turn into text, and when
 * two script enum values count as equal. Values come from parsing short sources or from direct
 * construction. The order of enum constructors is part of what is checked, because constants such
 * as `ExprDef::EDirectValue` are used as indexes into the registered names.
 */
#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Dynamic;
using runtime::makeArray;
using tesmara::hscript::EnumValue;
using tesmara::hscript::Error;
using tesmara::hscript::ErrorDef;
using tesmara::hscript::Printer;

TEST(SyntaxTree, EnumerationsAreRegisteredWithConstructorsInIndexOrder) {
  struct Case {
    const char* name;
    size_t count;
    const char* first;
    const char* last;
  };
  // Inserting a constructor in the middle leaves the first and last names as they are and shows
  // only in the count, so a row needs all three.
  for (const Case& c : {Case{"tesmara.hscript.ExprDef", 32, "EIgnore", "EUsing"},
                        Case{"tesmara.hscript.CType", 8, "CTPath", "CTIntersection"},
                        Case{"tesmara.hscript.Const", 3, "CInt", "CString"},
                        Case{"tesmara.hscript.ErrorDef", 10, "EInvalidChar", "ECustom"},
                        Case{"tesmara.hscript.Token", 18, "TEof", "TQuestionDot"},
                        Case{"tesmara.hscript.FieldKind", 2, "KFunction", "KVar"},
                        Case{"tesmara.hscript.EnumType", 2, "ESimple", "EConstructor"},
                        Case{"tesmara.hscript.ModuleDecl", 4, "DPackage", "DTypedef"}}) {
    const runtime::EnumInfo* e = runtime::Registry::findEnum(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    auto names = runtime::Type::getEnumConstructs(e);
    // Stops the test on a mismatch, since `front` and `back` below need a list that is not empty.
    ASSERT_EQ(names.size(), c.count) << c.name;
    EXPECT_EQ(names.front(), c.first) << c.name;
    EXPECT_EQ(names.back(), c.last) << c.name;
  }
  const runtime::EnumInfo* def = runtime::Registry::findEnum("tesmara.hscript.ExprDef");
  // Ties the C++ constant to the registry at an inner position: `EUsing` is last, so the checks on
  // both ends alone would miss two names swapped between them.
  EXPECT_EQ(runtime::Type::getEnumConstructs(def)[ExprDef::EDirectValue], "EDirectValue");
}

TEST(SyntaxTree, ClassesAreRegisteredByDottedName) {
  for (const char* name :
       {"tesmara.hscript.Expr", "tesmara.hscript.ObjectDecl", "tesmara.hscript.SwitchCase", "tesmara.hscript.LocalVar",
        "tesmara.hscript.DeclaredVar", "tesmara.hscript.EnumValue", "tesmara.hscript.Error", "tesmara.hscript.Parser",
        "tesmara.hscript.TokenPos", "tesmara.hscript.PreprocessStackValue", "tesmara.hscript.Printer",
        "tesmara.hscript.Tools"})
    EXPECT_NE(runtime::Registry::findClass(name), nullptr) << name;
}

TEST(SyntaxTree, EnumValuesAreMadeByConstructorNameWithTheCountCheck) {
  const runtime::EnumInfo* def = runtime::Registry::findEnum("tesmara.hscript.ExprDef");
  Dynamic ident = runtime::Type::createEnum(def, "EIdent", std::vector<Dynamic>{Dynamic("x")});
  EXPECT_EQ(shape(ident), "EIdent(\"x\")");
  // `EIdent` needs its one argument; an empty list throws instead of giving a value with the
  // argument missing.
  EXPECT_THROW(runtime::Type::createEnum(def, "EIdent", {}), runtime::Error);
}

TEST(SyntaxTree, ConstructorsWithoutParametersAreOneSharedValue) {
  auto loop = parse("{ break; continue; break; }");
  runtime::Array* stmts = enumArg(loop->e.get(), 0).asArray();
  ASSERT_EQ(stmts->get_length(), 3);
  // Compares addresses, not contents. The statements at 0 and 2 hold the same `break` value, and
  // so does one made directly on the next line, so changing it through one holder would show in
  // the others.
  EXPECT_EQ(stmts->items[0].as<Expr>()->e.get(), stmts->items[2].as<Expr>()->e.get());
  EXPECT_EQ(stmts->items[0].as<Expr>()->e.get(), ExprDef::make(ExprDef::EBreak).get());
}

TEST(SyntaxTree, ExprTextListsFieldsInItsOwnOrder) {
  auto e = tesmara::hscript::makeExpr(ExprDef::make(ExprDef::EIdent, {Dynamic("a")}), 4, 5, Dynamic("main"), 2);
  EXPECT_EQ(e->toString(), "{ e => EIdent(a), line => 2, pmax => 5, pmin => 4, origin => main }");
  // The method must also be reachable by name through reflection and give the same text as the
  // direct call.
  EXPECT_EQ(runtime::Reflect::call(Dynamic(e), runtime::Symbol("toString"), {}).toString(), e->toString());
}

TEST(SyntaxTree, AbsentFieldsReadNull) {
  auto fn = parse("function (x, ?y) return x;");
  // Absent fields are left out of the shape: `x` has no `opt` at all, while `?y` carries `opt:
  // true`.
  EXPECT_EQ(shape(enumArg(fn->e.get(), 0)), "[{name: \"x\"}, {name: \"y\", opt: true}]");
  Dynamic x = enumArg(fn->e.get(), 0).asArray()->items[0];
  // A missing `opt` reads as null and not as false, so code that reads it has to accept both null
  // and true.
  EXPECT_TRUE(runtime::Reflect::field(x, runtime::Symbol("opt")).isNull());
  EXPECT_TRUE(enumArg(fn->e.get(), 2).isNull());  // no name
  EXPECT_TRUE(enumArg(fn->e.get(), 3).isNull());  // no return type
}

// Builds `Color.Mix` with index 1. Null `args` gives a value without an argument list, which the
// tests below keep apart from a value whose list is empty.
Ref<EnumValue> scriptEnum(Dynamic args) {
  return runtime::make<EnumValue>(Dynamic("Color"), Dynamic("Mix"), 1, Ref<runtime::Array>(args.asArray()));
}

TEST(SyntaxTree, ScriptEnumValueTextShowsArgumentsOnlyWhenThereIsAList) {
  EXPECT_EQ(scriptEnum(Dynamic(makeArray({Dynamic(1), Dynamic(2)})))->toString(), "Color.Mix(1, 2)");
  EXPECT_EQ(scriptEnum(Dynamic())->toString(), "Color.Mix");
  EXPECT_EQ(scriptEnum(Dynamic(makeArray()))->toString(), "Color.Mix()");
}

TEST(SyntaxTree, ScriptEnumValueCompareIgnoresIndexAndTellsNullFromEmpty) {
  auto a = scriptEnum(Dynamic(makeArray({Dynamic(1)})));
  // Differs from `a` in its index, 7 against 1, and holds a separate array with the same content.
  // Equality therefore has to look at the arguments themselves and not at the array's address.
  auto b = runtime::make<EnumValue>(Dynamic("Color"), Dynamic("Mix"), 7, makeArray({Dynamic(1)}));
  EXPECT_TRUE(a->compare(b.get()));
  EXPECT_FALSE(scriptEnum(Dynamic())->compare(scriptEnum(Dynamic(makeArray())).get()));
  EXPECT_TRUE(scriptEnum(Dynamic())->compare(scriptEnum(Dynamic()).get()));
  EXPECT_FALSE(a->compare(scriptEnum(Dynamic(makeArray({Dynamic(2)}))).get()));
  auto nullName = runtime::make<EnumValue>(Dynamic(), Dynamic("Mix"), 0, nullptr);
  // Neither side has arguments, so the enum name decides: null against "Color" is unequal. On the
  // next line two null names are equal, although the indexes are 0 and 3.
  EXPECT_FALSE(nullName->compare(scriptEnum(Dynamic()).get()));
  EXPECT_TRUE(nullName->compare(runtime::make<EnumValue>(Dynamic(), Dynamic("Mix"), 3, nullptr).get()));
}

TEST(SyntaxTree, ConstructorArgsOfAValueWithoutArgumentsAreFreshEmptyArrays) {
  auto v = scriptEnum(Dynamic());
  auto first = v->getConstructorArgs();
  EXPECT_EQ(first->get_length(), 0);
  // Two calls give two arrays, so a caller that appends to its result does not change what the
  // next call returns.
  EXPECT_NE(first.get(), v->getConstructorArgs().get());
}

// The defaults produce the prefix `main:3: ` in the position tests. The two zeros passed along do
// not appear in any expected text.
Ref<Error> error(tesmara::hscript::EnumRef kind, Dynamic origin = Dynamic("main"), int32_t line = 3) {
  return runtime::make<Error>(std::move(kind), 0, 0, std::move(origin), line);
}

TEST(ErrorText, MessagesByKind) {
  struct Case {
    tesmara::hscript::EnumRef kind;
    const char* message;
  };
  // `EInvalidChar` carries a character code and prints both forms: 65 gives 'A' (65), while 0 is
  // shown by the word EOF. `ECustom` adds no wording of its own, so its argument is the whole
  // message.
  const Case cases[] = {
      {ErrorDef::make(ErrorDef::EInvalidChar, Dynamic(0)), "Invalid character: 'EOF' (0)"},
      {ErrorDef::make(ErrorDef::EInvalidChar, Dynamic(65)), "Invalid character: 'A' (65)"},
      {ErrorDef::make(ErrorDef::EUnexpected, Dynamic("}")), "Unexpected token: \"}\""},
      {ErrorDef::make(ErrorDef::EUnterminatedString), "Unterminated string"},
      {ErrorDef::make(ErrorDef::EUnterminatedComment), "Unterminated comment"},
      {ErrorDef::make(ErrorDef::EInvalidPreprocessor, Dynamic("Unclosed")), "Invalid preprocessor (Unclosed)"},
      {ErrorDef::make(ErrorDef::EUnknownVariable, Dynamic("foo")), "Unknown variable: foo"},
      {ErrorDef::make(ErrorDef::EInvalidIterator, Dynamic("3")), "Invalid iterator: 3"},
      {ErrorDef::make(ErrorDef::EInvalidOp, Dynamic("**")), "Invalid operator: **"},
      {ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic("x")), "Invalid access to field x"},
      {ErrorDef::make(ErrorDef::ECustom, Dynamic("as written")), "as written"},
  };
  // Passing false leaves the position out, which is why the expected messages carry no origin or
  // line.
  for (const Case& c : cases) EXPECT_EQ(Printer::errorToString(error(c.kind).get(), false), c.message);
}

TEST(ErrorText, PositionPrefix) {
  auto unknown = error(ErrorDef::make(ErrorDef::EUnknownVariable, Dynamic("foo")));
  EXPECT_EQ(unknown->toString(), "main:3: Unknown variable: foo");
  // An empty message still gets the full prefix, including the space after the second colon.
  EXPECT_EQ(error(ErrorDef::make(ErrorDef::ECustom, Dynamic("")))->toString(), "main:3: ");
  // A null origin is written as the word null instead of being dropped, so the prefix keeps its
  // two parts.
  EXPECT_EQ(error(ErrorDef::make(ErrorDef::ECustom, Dynamic("x")), Dynamic())->toString(), "null:3: x");
  // Null is refused here with an exception, unlike `Printer::toString`, which prints a marker for
  // a null expression.
  EXPECT_THROW(Printer::errorToString(nullptr), runtime::Error);
}

TEST(ErrorText, ThrownErrorsAreCaughtByType) {
  try {
    // `raise` must not return; if it did, `FAIL` on the next line would end the test.
    error(ErrorDef::make(ErrorDef::EUnterminatedString))->raise();
    FAIL();
  } catch (const runtime::Error& e) {
    ASSERT_NE(Error::of(e), nullptr);
    // `what` includes the position, so code that catches only the general runtime error can still
    // tell where it happened.
    EXPECT_STREQ(e.what(), "main:3: Unterminated string");
  }
}

}  // namespace
