/*
 * Checks how type annotations and whole modules are parsed, by comparing shapes and error
 * messages. Types are tested through `typeOf`, which places the text in a variable declaration and
 * takes the type back out; `path` and `fun` build the expected text. Modules go through
 * `parseModule`, whose declarations are compared whole or, for a class, field by field. The last
 * test feeds broken modules to a parser that resumes after errors.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Dynamic;

// The type written in `var v : <type>;`, as a shape.
std::string typeOf(const std::string& type) {
  auto tree = parse("var v : " + type + ";");
  // An `EVar` holds the name at 0, the type at 1 and the initial value at 2.
  return shape(enumArg(tree->e.get(), 1));
}

std::string path(std::vector<std::string> pack, const std::string& name, std::vector<Dynamic> params = {},
                 bool withParams = false) {
  return shape(Dynamic(CType::make(CType::CTPath, {typePath(std::move(pack), name, std::move(params), withParams)})));
}

// The arguments are texts already made by `shape` or `path`, not type names; they are joined as
// they are.
std::string fun(std::vector<std::string> args, const std::string& ret) {
  std::string out = "CTFun([";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
  return out + "], " + ret + ")";
}

TEST(TypeParser, Types) {
  std::string Int = path({}, "Int"), Void = path({}, "Void"), A = path({}, "A"), B = path({}, "B"), C = path({}, "C");
  struct Case {
    std::string source;
    std::string expected;
  };
  // Chained arrows flatten into one function: `A -> B -> C` takes `A` and `B` and returns `C`, and
  // `A & B -> C` gives the same. Without an arrow, intersections nest to the right. A single type
  // in parentheses keeps its `CTParent`, while a list in parentheses does not. An optional
  // argument is a `CTNamed` around a `CTOpt`. In `Array<Int>>` the two closing signs arrive as one
  // operator and are split between the two types.
  const Case cases[] = {
      {"Array<Int>", path({}, "Array", {named("Int")}, true)},
      {"a.b.C", path({"a", "b"}, "C")},
      {"Map<String, Array<Int>>",
       path({}, "Map", {named("String"), Dynamic(CType::make(CType::CTPath, {typePath({}, "Array", {named("Int")}, true)}))},
            true)},
      {"A -> B -> C", fun({A, B}, C)},
      {"A & B -> C", fun({A, B}, C)},
      {"A & B", "CTIntersection([" + A + ", " + B + "])"},
      {"A & B & C", "CTIntersection([" + A + ", CTIntersection([" + B + ", " + C + "])])"},
      {"(A) -> B", fun({"CTParent(" + A + ")"}, B)},
      {"(A, B) -> C", fun({A, B}, C)},
      {"() -> C", fun({}, C)},
      {"(x:Int, ?y:String) -> Void",
       fun({"CTNamed(\"x\", " + Int + ")", "CTNamed(\"y\", CTOpt(" + path({}, "String") + "))"}, Void)},
  };
  for (const Case& c : cases) EXPECT_EQ(typeOf(c.source), c.expected) << c.source;
}

TEST(TypeParser, StructureTypes) {
  // Within this test the lambda hides the tree builder of the same name. It writes the text of one
  // structure field of type `Int`.
  auto field = [](const std::string& name, const std::string& meta) {
    return "{name: \"" + name + "\", t: " + shape(named("Int")) + ", meta: " + meta + "}";
  };
  std::string m = "[{name: \":m\", params: null}]";
  // The base is listed as a bare path record, without the `CTPath` that wraps a type elsewhere.
  EXPECT_EQ(typeOf("{ > Base, x : Int }"),
            "CTExtend([" + shape(typePath({}, "Base")) + "], [" + field("x", "null") + "])");
  EXPECT_EQ(typeOf("{ var x : Int; var y : Int; }"), typeOf("{ x : Int, y : Int }"));
  // In the short notation the metadata also shows up on the field that follows; in the `var`
  // notation below, `y` has none.
  EXPECT_EQ(typeOf("{ @:m x : Int, y : Int }"), "CTAnon([" + field("x", m) + ", " + field("y", m) + "])");
  EXPECT_EQ(typeOf("{ @:m var x : Int; var y : Int; }"), "CTAnon([" + field("x", m) + ", " + field("y", "null") + "])");
}

TEST(TypeParser, SplitClosingOperatorLeavesTheRestToBeRead) {
  // `>=` is read as one operator. The type takes the `>` and has to hand back the `=`, or the
  // initial value would be lost.
  auto tree = parse("var a:Array<Int>=[]");
  EXPECT_EQ(shape(enumArg(tree->e.get(), 2)), "EArrayDecl([])");
}

TEST(TypeParser, Errors) {
  EXPECT_EQ(parseError("var f : (x:Int = 1) -> Void;"), "Default values not allowed in function types");
  // The same argument is accepted after a first named one, as in `(x:Int, ?y:String)` above.
  EXPECT_EQ(parseError("var f : (?y:String) -> Void;"), "Unexpected token: \"?\"");
  EXPECT_EQ(parseError("var f : ?Int;"), "Unexpected token: \"?\"");
}

TEST(ModuleParser, Declarations) {
  // Neither the last `var`, whose structure type ends in a brace, nor the typedef at the end is
  // followed by a semicolon.
  auto decls = frontParser()->parseModule(
      "package a.b;\n"
      "import a.b.*;\n"
      "import c.D;\n"
      "@:keep private extern class A extends B extends C implements I {\n"
      "  static public inline function f() {}\n"
      "  var x(get, set):Int;\n"
      "  final y = 1;\n"
      "  var s : { z : Int }\n"
      "}\n"
      "typedef T = Int");
  // Fatal, because the entries are indexed below without further checks.
  ASSERT_EQ(decls->get_length(), 5);
  EXPECT_EQ(shape(decls->items[0]), "DPackage([\"a\", \"b\"])");
  // The star is not part of the path; it sets the flag that follows.
  EXPECT_EQ(shape(decls->items[1]), "DImport([\"a\", \"b\"], true, \"\")");
  EXPECT_EQ(shape(decls->items[2]), "DImport([\"c\", \"D\"], false, \"\")");
  const runtime::EnumValue* cls = decls->items[3].asEnum();
  ASSERT_TRUE(isKind(cls, tesmara::hscript::ModuleDecl::DClass));
  runtime::Anon* decl = enumArg(cls, 0).asAnon();
  EXPECT_EQ(decl->get(runtime::Symbol("isPrivate")), Dynamic(true));
  EXPECT_EQ(decl->get(runtime::Symbol("isExtern")), Dynamic(true));
  // With two `extends` clauses the record holds the last one, `C`.
  EXPECT_EQ(shape(decl->get(runtime::Symbol("extend"))), shape(named("C")));
  EXPECT_EQ(shape(decl->get(runtime::Symbol("meta"))), "[{name: \":keep\", params: null}]");
  runtime::Array* fields = decl->get(runtime::Symbol("fields")).asArray();
  ASSERT_EQ(fields->get_length(), 4);
  // Captures `fields` by reference and reads one entry of a member record by name; the index must
  // be below the length checked above.
  auto member = [&](int i, const char* name) { return fields->items[i].asAnon()->get(runtime::Symbol(name)); };
  EXPECT_EQ(shape(member(0, "access")), "[4, 0, 2]");
  EXPECT_EQ(member(0, "kind").asEnum()->name(), "KFunction");
  EXPECT_EQ(shape(member(1, "kind")), "KVar({get: \"get\", set: \"set\", expr: null, type: " + shape(named("Int")) + "})");
  // A `final` field gives the same `KVar` record as a `var`. With no accessors and no type
  // written, those entries are null.
  EXPECT_EQ(shape(member(2, "kind")), "KVar({get: null, set: null, expr: EConst(CInt(1)), type: null})");
  EXPECT_EQ(shape(decls->items[4]),
            "DTypedef({name: \"T\", params: {}, meta: [], isPrivate: false, t: " + shape(named("Int")) + "})");
}

TEST(ModuleParser, Errors) {
  struct Case {
    const char* source;
    const char* message;
  };
  // The message names the first token that does not fit. A typedef of a plain name takes no
  // semicolon, so the `;` itself is reported. `var x` needs one, so the closing brace is.
  const Case cases[] = {
      {"class A<T> {}", "Invalid operator: Unsupported class type parameters"},
      {"interface I {}", "Unexpected token: \"interface\""},
      {"package;", "Unexpected token: \";\""},
      {"typedef A = B; class C {}", "Unexpected token: \";\""},
      {"class A { var x }", "Unexpected token: \"}\""},
  };
  for (const Case& c : cases) EXPECT_EQ(moduleError(c.source), c.message) << c.source;
}

TEST(ModuleParser, MetadataArguments) {
  auto decls = frontParser()->parseModule("@m class A {} @n() class B {} @o(1, x) class C {}");
  auto meta = [&](int i) { return shape(enumArg(decls->items[i].asEnum(), 0).asAnon()->get(runtime::Symbol("meta"))); };
  // Metadata without parentheses has null parameters, and empty parentheses give an empty list, so
  // the two can be told apart.
  EXPECT_EQ(meta(0), "[{name: \"m\", params: null}]");
  EXPECT_EQ(meta(1), "[{name: \"n\", params: []}]");
  EXPECT_EQ(meta(2), "[{name: \"o\", params: [EConst(CInt(1)), EIdent(\"x\")]}]");
}

TEST(ModuleParser, ResumedErrorsAlwaysFinish) {
  // Most of these stop in the middle of a declaration, where a parser that resumes could wait
  // forever for a closing token. A throw fails the check below; an endless loop would show as a
  // test that hangs.
  for (const char* source : {"class A {", "class A { var", "import a.", "@m(", "typedef", "class A<T> {}", "enum X {}"}) {
    auto p = frontParser();
    p->resumeErrors = true;
    EXPECT_NO_THROW(p->parseModule(source)) << source;
  }
}

}  // namespace
