/*
 * Parses short script sources and checks the trees, error texts and node positions that come out.
 * Most tests are tables: each row pairs a source with a tree built by hand, and both sides are
 * turned into text with `shape` and compared, so a failure prints the two structures. Error rows
 * go through `parseError`, where an empty text means that the source parses. The later tests swap
 * the process-wide trace function for a while, or let the parser resume after errors on sources
 * that break off early.
 */
#include <gtest/gtest.h>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Dynamic;

// Builds what a lambda parses to: the single expression is wrapped in an `EReturn`, and the last
// two slots stay null. Each parameter is an object with a `name` key alone, so it matches an
// untyped parameter and not one such as `a : Int`, which also carries `t`.
Ref<Expr> fn(std::vector<std::string> params, Ref<Expr> result) {
  auto args = runtime::makeArray();
  for (auto& p : params) args->push(Dynamic(runtime::makeAnon({{runtime::Symbol("name"), Dynamic(p)}})));
  return node(ExprDef::EFunction, {Dynamic(args), Dynamic(node(ExprDef::EReturn, {Dynamic(result)})), Dynamic(), Dynamic()});
}

// The type slot is left null. `isFinal` is a Dynamic and not a bool because three values occur:
// true and false for declarations written in the source, null for variables the parser declares
// itself.
Ref<Expr> var(const std::string& name, Ref<Expr> init, Dynamic isFinal) {
  return node(ExprDef::EVar, {Dynamic(name), Dynamic(), Dynamic(init), isFinal});
}

TEST(ExpressionParser, PrioritiesAndRotation) {
  struct Case {
    const char* source;
    Ref<Expr> tree;
  };
  auto a = id("a"), b = id("b"), c = id("c");
  const Case cases[] = {
      {"a - b - c", binop("-", binop("-", a, b), c)},
      {"a + b * c", binop("+", a, binop("*", b, c))},
      {"a * b + c", binop("+", binop("*", a, b), c)},
      {"a = b = c", binop("=", a, binop("=", b, c))},
      {"a + c ? x : y", node(ExprDef::ETernary, {Dynamic(binop("+", a, c)), Dynamic(id("x")), Dynamic(id("y"))})},
      {"x = c ? a : b", binop("=", id("x"), node(ExprDef::ETernary, {Dynamic(c), Dynamic(a), Dynamic(b)}))},
      {"-5", num(-5)},
      {"- 5.5", flt(-5.5)},
      {"-5 + 1", binop("+", unop("-", true, num(5)), num(1))},
      {"-(5)", unop("-", true, parent(num(5)))},
      {"-'s'", unop("-", true, str("s"))},
      {"!a == b", binop("==", unop("!", true, a), b)},
      {"-a.b", unop("-", true, field(a, "b"))},
      {"-a * b", binop("*", unop("-", true, a), b)},
      {"a ?? b + c", binop("??", a, binop("+", b, c))},
      {"a + b ?? c", binop("+", a, binop("??", b, c))},
      {"a ?? b ?? c", binop("??", binop("??", a, b), c)},
      {"a++ + b", binop("+", unop("++", false, a), b)},
      {"a => b", binop("=>", a, b)},
      {"0...n", binop("...", num(0), id("n"))},
      {"a?.b", node(ExprDef::EField, {Dynamic(a), Dynamic("b"), Dynamic(true)})},
      {"f(a, b)[0]", node(ExprDef::EArray, {Dynamic(call(id("f"), {a, b})), Dynamic(num(0))})},
      {"c ? x : y ? z : w",
       node(ExprDef::ETernary, {Dynamic(c), Dynamic(id("x")),
                                Dynamic(node(ExprDef::ETernary, {Dynamic(id("y")), Dynamic(id("z")), Dynamic(id("w"))}))})},
  };
  for (const Case& k : cases) EXPECT_EQ(shape(parse(k.source)), shape(k.tree)) << k.source;
}

TEST(ExpressionParser, BracesBracketsAndLambdas) {
  struct Case {
    const char* source;
    Ref<Expr> tree;
  };
  // Keeps the fields in the order given, as a vector of pairs and not a map, because the order
  // shows in the compared text.
  auto obj = [](std::vector<std::pair<std::string, Ref<Expr>>> fields) {
    auto a = runtime::makeArray();
    for (auto& [k, v] : fields) a->push(Dynamic(runtime::make<tesmara::hscript::ObjectDecl>(k, v)));
    return node(ExprDef::EObject, {Dynamic(a)});
  };
  // What follows an opening brace decides its meaning: nothing gives an empty object, `a ;` a
  // block, and `a :` or a quoted key an object. Parentheses are open in the same way: `(x)` turns
  // into a parameter list only once `->` follows, and `(x : Int)` with no arrow is a type check.
  // Array items may be parted by blanks alone, and a trailing comma adds no item.
  const Case cases[] = {
      {"{}", obj({})},
      {"{ a; }", block({id("a")})},
      {"{ a : 1, }", obj({{"a", num(1)}})},
      {"{ 'a' : 1 }", obj({{"a", num(1)}})},
      {"[1 2 3]", node(ExprDef::EArrayDecl, {list({num(1), num(2), num(3)})})},
      {"[1, 2, 3,]", node(ExprDef::EArrayDecl, {list({num(1), num(2), num(3)})})},
      {"x -> x * 2", fn({"x"}, binop("*", id("x"), num(2)))},
      {"(x) -> x", fn({"x"}, id("x"))},
      {"(a, b) -> a + b", fn({"a", "b"}, binop("+", id("a"), id("b")))},
      {"() -> 1", fn({}, num(1))},
      {"(x : Int)", node(ExprDef::ECheckType, {Dynamic(id("x")), named("Int")})},
  };
  for (const Case& k : cases) EXPECT_EQ(shape(parse(k.source)), shape(k.tree)) << k.source;
}

TEST(ExpressionParser, TypedLambdaParameters) {
  // Argument 0 of the function node is its parameter list. `b` must come out with no `t` key at
  // all, not with a null one, since the printed text would differ.
  EXPECT_EQ(shape(enumArg(parse("(a : Int, b) -> a")->e.get(), 0)),
            "[{name: \"a\", t: " + shape(named("Int")) + "}, {name: \"b\"}]");
}

TEST(ExpressionParser, ComprehensionsDeclareNumberedTemporaries) {
  // Both comprehensions sit in one source so that the counter behind the temporaries is seen to
  // move on, from `__a_0` to `__a_1`.
  auto tree = parse("[for (i in 0...3) if (i > 0) i * 2]; [for (x in a) x];");
  // A comprehension is rewritten into a block of three steps: declare an empty array, run the
  // loop, then name the array so that it is the block's last expression. The declaration has a
  // null `isFinal`, unlike one written in the source.
  auto tmpBlock = [](const std::string& tmp, Ref<Expr> loop) {
    return block({var(tmp, node(ExprDef::EArrayDecl, {list({})}), Dynamic()), loop, id(tmp)});
  };
  // The push replaces the innermost value and not the loop body as a whole: in the first source it
  // lands inside the `if`, so an `i` that fails the test adds nothing.
  auto push = [](const std::string& tmp, Ref<Expr> value) { return call(field(id(tmp), "push"), {value}); };
  auto first = tmpBlock(
      "__a_0", node(ExprDef::EFor, {Dynamic("i"), Dynamic(binop("...", num(0), num(3))),
                                    Dynamic(node(ExprDef::EIf, {Dynamic(binop(">", id("i"), num(0))),
                                                                Dynamic(push("__a_0", binop("*", id("i"), num(2)))),
                                                                Dynamic()}))}));
  auto second = tmpBlock("__a_1", node(ExprDef::EFor, {Dynamic("x"), Dynamic(id("a")), Dynamic(push("__a_1", id("x")))}));
  EXPECT_EQ(shape(tree), shape(block({first, second})));
  // With a second item after the loop the brackets are a plain array of two items, and the `for`
  // stays as it was written, with no temporary.
  EXPECT_EQ(shape(parse("[for (x in a) x, 1]")),
            shape(node(ExprDef::EArrayDecl,
                       {list({node(ExprDef::EFor, {Dynamic("x"), Dynamic(id("a")), Dynamic(id("x"))}), num(1)})})));
}

TEST(ExpressionParser, Statements) {
  struct Case {
    const char* source;
    Ref<Expr> tree;
  };
  // Takes the guard last; nullptr stands for a case without an `if`.
  auto caseOf = [](std::vector<Ref<Expr>> values, Ref<Expr> body, Ref<Expr> guard) {
    auto v = runtime::makeArray();
    for (auto& x : values) v->push(Dynamic(x));
    return Dynamic(runtime::make<tesmara::hscript::SwitchCase>(v, body, guard));
  };
  // A lone statement stands by itself, while none or several are wrapped in a block. `package` and
  // a function `typedef` leave no node, so only `x` remains. `while`, `do` and case guards keep
  // their parentheses as a node, `if` drops them. `case _` appears twice, once among the cases and
  // once as the default in the last slot. `do` stores its condition before its body. In the last
  // row the brace that closes the type ends the statement, with no semicolon before `q`.
  const Case cases[] = {
      {"", block({})},
      {"a", id("a")},
      {"var a = 1, b = 2;", block({var("a", num(1), Dynamic(false)), var("b", num(2), Dynamic(false))})},
      {"final a = 1, b = 2;", block({var("a", num(1), Dynamic(true)), var("b", num(2), Dynamic(false))})},
      {"switch x { case 1, 2: a; case y if (y > 9): b; case _: c; }",
       node(ExprDef::ESwitch,
            {Dynamic(id("x")),
             Dynamic(runtime::makeArray({caseOf({num(1), num(2)}, id("a"), nullptr),
                                         caseOf({id("y")}, id("b"), parent(binop(">", id("y"), num(9)))),
                                         caseOf({id("_")}, id("c"), nullptr)})),
             Dynamic(id("c"))})},
      {"if (a) b; else c;", node(ExprDef::EIf, {Dynamic(id("a")), Dynamic(id("b")), Dynamic(id("c"))})},
      {"if (a) b; c;", block({node(ExprDef::EIf, {Dynamic(id("a")), Dynamic(id("b")), Dynamic()}), id("c")})},
      {"while (i < 3) i++;",
       node(ExprDef::EWhile, {Dynamic(parent(binop("<", id("i"), num(3)))), Dynamic(unop("++", false, id("i")))})},
      {"if (x) { } y;", block({node(ExprDef::EIf, {Dynamic(id("x")), Dynamic(node(ExprDef::EObject, {list({})})), Dynamic()}),
                               id("y")})},
      {"do a while (b);", node(ExprDef::EDoWhile, {Dynamic(parent(id("b"))), Dynamic(id("a"))})},
      {"new a.b.C(1, 2)", node(ExprDef::ENew, {Dynamic("a.b.C"), list({num(1), num(2)})})},
      {"return;", node(ExprDef::EReturn, {Dynamic()})},
      {"package a.b; x;", id("x")},
      {"import a.b.*;", node(ExprDef::EImport, {Dynamic("a.b"), Dynamic()})},
      {"import a.b.C as _C;", node(ExprDef::EImport, {Dynamic("a.b.C"), Dynamic("_C")})},
      {"using a.b;", node(ExprDef::EUsing, {Dynamic("a.b")})},
      {"typedef F = Int -> Void; x;", id("x")},
      {"var p : { x : Int } q;", block({node(ExprDef::EVar, {Dynamic("p"),
                                                               Dynamic(CType::make(CType::CTAnon, {Dynamic(runtime::makeArray({Dynamic(runtime::makeAnon({{runtime::Symbol("name"), Dynamic("x")}, {runtime::Symbol("t"), named("Int")}, {runtime::Symbol("meta"), Dynamic()}}))}))})),
                                                               Dynamic(), Dynamic(false)}),
                                          id("q")})},
  };
  for (const Case& k : cases) EXPECT_EQ(shape(parse(k.source)), shape(k.tree)) << k.source;
}

TEST(ExpressionParser, SemicolonBeforeElseIsAllowed) {
  // The parser has to look past the semicolon for an `else`. When another token follows, as in `if
  // (a) b; c;` above, that token must still be there to start the next statement.
  EXPECT_EQ(shape(parse("if (a) b; else c;")), shape(parse("if (a) b else c;")));
}

TEST(ExpressionParser, EnumDeclarations) {
  // Empty parentheses count for nothing: `C()` gives the same kind of node as `A`. The last
  // constructor needs no separator before the closing brace.
  auto tree = parse("enum E { A; B(x); C(); D(y); F }");
  EXPECT_EQ(shape(tree), "EEnum(\"E\", [ESimple(\"A\"), EConstructor(\"B\", [{name: \"x\"}]), ESimple(\"C\"), "
                         "EConstructor(\"D\", [{name: \"y\"}]), ESimple(\"F\")])");
}

TEST(ExpressionParser, TypedefNamesARegisteredClassDirectly) {
  // A path that names no registered class is kept as field accesses, `(a.b).C`, to be looked up
  // when the script runs.
  EXPECT_EQ(shape(parse("typedef P = a.b.C;")),
            shape(node(ExprDef::EVar, {Dynamic("P"), Dynamic(), Dynamic(field(field(id("a"), "b"), "C")), Dynamic()})));
  auto direct = parse("typedef P = tesmara.hscript.Parser;");
  const Expr* init = exprArg(direct->e.get(), 2);
  // Must hold before the next line reads argument 0, which is a class only in a node of this kind.
  ASSERT_TRUE(isKind(init->e.get(), ExprDef::EDirectValue));
  EXPECT_EQ(enumArg(init->e.get(), 0).asClass(), runtime::Registry::findClass("tesmara.hscript.Parser"));
}

TEST(ExpressionParser, Errors) {
  struct Case {
    const char* source;
    const char* message;
  };
  // The last statement of a block needs its semicolon too, so `{ a; b }` fails at the brace. The
  // rows with an empty message are sources that must parse: a `default` may come before `case _`,
  // but not after it. The last two rows depend on the parser's options and fail in the next test,
  // where these are off.
  const Case cases[] = {
      {"{ a; b }", "Unexpected token: \"}\""},
      {"(x)++", "Unexpected token: \"++\""},
      {"(a + 1, b)", "Unexpected token: \",\""},
      {"for (k => v in m) x;", "Unexpected token: \"=>\""},
      {"{ a;", "Unexpected token: \"<eof>\""},
      {"[1, 2", "Unexpected token: \"<eof>\""},
      {"import a.b.C as c;", "Import aliases must begin with an uppercase letter. -> a.b.C as c"},
      {"enum E { A B; }", "Expected comma or semicolon"},
      {"enum E { A(x)(y); }", "Cannot have multiple argument lists in one enum constructor"},
      {"typedef A = Array<Int>;", "Typedefs can't have parameters"},
      {"typedef A = (Int);", "Typedef, unknown type CTParent(CTPath({ pack : [], name : Int, params : null, sub : null }))"},
      {"try x() catch (e) y();", "Unexpected token: \")\""},
      {"return }", "Unexpected token: \"}\""},
      {"switch x { default: a; case _: b; }", ""},
      {"switch x { case _: b; default: a; }", "Unexpected token: \"default\""},
      {"else", "Unexpected token: \"else\""},
      {"a b", "Unexpected token: \"b\""},
      {"@m x", ""},
      {"{ 'a' : 1 }", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.source), c.message) << c.source;
}

TEST(ExpressionParser, OptionsOff) {
  // A bare parser with none of its options set. It is shared by all four sources, so a parse that
  // failed must not disturb the one after it.
  auto p = runtime::make<tesmara::hscript::Parser>();
  auto errorOf = [&](const char* source) -> std::string {
    try {
      p->parseString(source);
    } catch (const runtime::Error& e) {
      return tesmara::hscript::Printer::errorToString(tesmara::hscript::Error::of(e), false);
    }
    return "";
  };
  EXPECT_EQ(errorOf("@m x"), "Unexpected token: \"@m\"");
  EXPECT_EQ(errorOf("{ 'a' : 1 }"), "Unexpected token: \":\"");
  EXPECT_EQ(errorOf("function(a, ?b, c = 5) a;"), "Unexpected token: \"=\"");
  EXPECT_EQ(errorOf("try x() catch (e : Dynamic) y();"), "");
}

TEST(ExpressionParser, ErrorsCarryTheOriginAndLine) {
  // The bad brace is on the second line, hence 2; `main` is the origin, and the flag asks for both
  // in front of the message.
  EXPECT_EQ(parseError("a;\n{ b }", true), "main:2: Unexpected token: \"}\"");
}

TEST(ExpressionParser, StrayOperatorInAStructureTypeIsTracedFirst) {
  std::string file;
  int line = 0;
  auto saved = runtime::Trace::function();
  // The callback writes to locals of this test, so it must not stay installed after the test
  // returns. It keeps the position of the latest trace, and a trace without one resets both
  // values.
  runtime::Trace::setFunction([&](const Dynamic&, const runtime::PosInfos* pos) {
    file = pos ? pos->fileName : "";
    line = pos ? pos->lineNumber : 0;
  });
  std::string message = parseError("var a : { x : Int, + };");
  runtime::Trace::setFunction(saved);
  EXPECT_EQ(message, "Unexpected token: \"+\"");
  EXPECT_EQ(file, "tesmara/hscript/Parser");
  EXPECT_EQ(line, 1247);
}

TEST(ExpressionParser, ResumedErrorsAlwaysFinish) {
  // Sources cut off in the middle of a construct, or made of stray tokens. Once errors no longer
  // throw, a loop that waits for a closing token has to notice the end of the input by itself, or
  // the parse would never return.
  for (const char* source : {"{ a;", "[1, 2", "enum E { A", "switch x { case 1: a", "(a + 1, b)", "}}}", "@", "#if a",
                             "function (", "var a : { x : ", "x -> ", "import a.", "typedef A = (Int);", "new", "a ? b",
                             "try a catch", "{ a : ", "if", "for (", "'open", "/* open"}) {
    auto p = frontParser();
    p->resumeErrors = true;
    EXPECT_NO_THROW(p->parseString(source)) << source;
  }
}

}  // namespace

namespace {

TEST(ExpressionParser, NodePositionsSpanTheirSource) {
  struct Case {
    const char* source;
    int32_t pmin, pmax;
  };
  // Both ends are offsets of characters that belong to the node, so `pmax` is inclusive: `a + b`
  // has five characters and spans 0 to 4. Leading blanks are left out, as in `  x.y`, which starts
  // at 2. Only the root node of each source is checked.
  for (const Case& c : {Case{"a + b", 0, 4}, Case{"f(1, 2)", 0, 6}, Case{"  x.y", 2, 4}, Case{"{ a; }", 0, 5},
                        Case{"-5", 0, 1}, Case{"a ? b : c", 0, 8}, Case{"[1, 2]", 0, 5}, Case{"if (a) b else c", 0, 14},
                        Case{"var x = 10", 0, 9}, Case{"a; b", 0, 3}}) {
    auto e = parse(c.source);
    EXPECT_EQ(e->pmin, c.pmin) << c.source;
    EXPECT_EQ(e->pmax, c.pmax) << c.source;
  }
}

}  // namespace
