/*
 * Pins the exact text the printer gives for expressions, special nodes and types, then checks on
 * whole fixture scripts that this text is stable. The table cases go from source to tree to text,
 * while several nodes and types are built directly. The fixture test prints a tree, parses that
 * text and prints it again, so it relies on the printer's output being valid input for the parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Dynamic;
using tesmara::hscript::Printer;

TEST(Printer, Nodes) {
  struct Case {
    const char* source;
    const char* text;
  };
  // Parentheses written around an operand are kept as a node of their own, so `(f)(1, 2)` prints
  // one pair for that node and another around the callee.
  const Case cases[] = {
      {"{ f(); }", "{\n  f();\n}"},
      {"{ { f(); } }", "{\n  {\n    f();\n  };\n}"},
      {"{}", "{}"},
      {"(f)(1, 2)", "((f))(1, 2)"},
      {"'a\"b\\nc'", "\"a\\\"b\\nc\""},
      {"if (a) b", "if( a ) b"},
      {"if (a) b else c", "if( a ) b else c"},
      {"switch x { default: a; }", "switchx {\n  default: a;}"},
      {"switch (x) { case 1, 2: a; }", "switch(x) {\n  case 1, 2: a;\n}"},
      {"function f(?a, b:Int = 2):Int return a", "function f(?a, b : Int) : Int return a"},
      {"a?.b.c", "a?.b.c"},
      {"-a++", "-a++"},
      {"do a while (b)", "do a while ( (b) )"},
      {"@m(1) @n x", "@m(1) @n x"},
      {"(x : Array<Int>)", "(x : Array<Int>)"},
      {"enum E { A; B(x:Int); }", "enum E {\n  A;\n  B(x : Int);\n}"},
      {"{ a : 1, b : [2] }", "{\n  a : 1,\n  b : [2]\n}"},
      {"try a catch (e:Dynamic) b", "try a catch( e : Dynamic) b"},
      {"import a.b.C as D", "import a.b.C as D"},
      {"1.5 + 2", "1.5 + 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printer::toString(parse(c.source).get()), c.text) << c.source;
}

TEST(Printer, SpecialValues) {
  EXPECT_EQ(Printer::toString(nullptr), "??NULL??");
  EXPECT_EQ(Printer::toString(node(ExprDef::EDirectValue, {Dynamic(5)}).get()), "<Internal Value 5>");
}

TEST(Printer, Types) {
  auto fun = [](std::vector<Dynamic> args, Dynamic ret) {
    return CType::make(CType::CTFun, {Dynamic(runtime::makeArray(std::move(args))), ret});
  };
  auto p = runtime::make<Printer>();
  // One named argument switches the whole list to the parenthesised form, where the unnamed Float
  // shows as `_`. Without any names the arrow form is used, as in `A -> B -> C`.
  EXPECT_EQ(p->typeToString(fun({Dynamic(CType::make(CType::CTNamed, {Dynamic("a"), named("Int")})), named("Float")},
                                named("Void"))
                                .get()),
            "(a:Int, _:Float)->Void");
  EXPECT_EQ(p->typeToString(fun({}, named("C")).get()), "Void -> C");
  EXPECT_EQ(p->typeToString(fun({named("A"), named("B")}, named("C")).get()), "A -> B -> C");
  auto tp = typePath({"a", "b"}, "C", {named("T")}, true);
  // `sub` is set on the path object after it is built; its text goes between the class name and
  // the type parameters.
  tp.asAnon()->set(runtime::Symbol("sub"), Dynamic("Sub"));
  EXPECT_EQ(p->typeToString(CType::make(CType::CTPath, {tp}).get()), "a.b.C.Sub<T>");
  // Argument 1 of the variable node is its declared type, which is how a parsed type reaches
  // `typeToString` here.
  EXPECT_EQ(p->typeToString(enumArg(parse("var v : { > B, x : Int, y : String };")->e.get(), 1).asEnum()),
            "{ B x : Int, y : String }");
  EXPECT_EQ(p->typeToString(enumArg(parse("var v : {};")->e.get(), 1).asEnum()), "{}");
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Printer, PrintedFixtureScriptsParseBackToTheSameText) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZINDLE_FIXTURES) + "/hscript")) {
    std::string first = Printer::toString(parse(readFile(entry.path())).get());
    std::string second = Printer::toString(parse(first).get());
    // The two printed texts are compared with each other and not with the file, since printing may
    // lay a script out differently from its source.
    EXPECT_EQ(first, second) << entry.path();
    ++scripts;
  }
  // An empty directory would skip the loop and pass without comparing anything, so a minimum count
  // is required.
  EXPECT_GE(scripts, 3);
}

}  // namespace
