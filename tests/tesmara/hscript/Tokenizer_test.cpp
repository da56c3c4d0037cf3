/*
 * Runs the script parser's tokenizer over short texts and compares what comes out, rendered by
 * `shape`, with literal strings. Most tests go through `tokens`, which builds a new parser, calls
 * `initParser` and then `set_input`, and pulls tokens until `TEof` or an error. The position tests
 * parse whole expressions instead, since places are kept on nodes and errors and `shape` drops
 * them. The preprocessor tests define names on the parser before reading. The last test breaks
 * parser fields between `set_input` and the first read.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using tesmara::hscript::Parser;
using tesmara::hscript::Token;

// Every token of `source` up to the end, as shapes; errors as "!message".
std::string tokens(const std::string& source, bool json = true) {
  // `frontParser` turns JSON on, so the flag has to be set again here for the cases that need it
  // off.
  auto p = frontParser();
  p->allowJSON = json;
  p->initParser(Dynamic("main"));
  p->set_input(source);
  std::string out;
  try {
    // The cap turns a tokenizer that never reaches `TEof` into a failed comparison instead of a
    // hang.
    for (int guard = 0; guard < 100; ++guard) {
      auto t = p->token();
      if (isKind(t.get(), Token::TEof)) break;
      out += (out.empty() ? "" : " ") + shape(Dynamic(t));
    }
  } catch (const runtime::Error& e) {
    // The message follows the tokens already read, so `a $` gives `TId("a") !Invalid character:
    // '$' (36)` and shows how far reading got.
    out += (out.empty() ? "!" : " !") + tesmara::hscript::Printer::errorToString(tesmara::hscript::Error::of(e), false);
  }
  return out;
}

TEST(Tokenizer, OperatorTables) {
  auto p = runtime::make<Parser>();
  EXPECT_EQ(p->opChars, "+*/-=!><&|^%~");
  EXPECT_EQ(p->identChars.size(), 63u);
  EXPECT_EQ(p->opRightAssoc->size(), 14u);
  for (const char* op : {"=", "+=", "?\?=", ">>>=", "=>"}) EXPECT_TRUE(p->opRightAssoc->exists(Dynamic(op))) << op;
  EXPECT_FALSE(p->opRightAssoc->exists(Dynamic("->")));
  struct Case {
    const char* op;
    int32_t priority;
  };
  for (const Case& c : {Case{"%", 0}, Case{"*", 1}, Case{"-", 2}, Case{">>>", 3}, Case{"&", 4}, Case{"<=", 5},
                        Case{"...", 6}, Case{"&&", 7}, Case{"||", 8}, Case{"=>", 9}, Case{"->", 10}, Case{"!", -2},
                        Case{"~", -2}, Case{"++", -1}, Case{"--", -1}})
    EXPECT_EQ(p->opPriority->get(Dynamic(c.op)), Dynamic(c.priority)) << c.op;
  EXPECT_FALSE(p->opPriority->exists(Dynamic("??")));
}

TEST(Tokenizer, Numbers) {
  struct Case {
    const char* source;
    const char* expected;
  };
  // Underscores between digits are dropped. Hex digits fill 32 bits and wrap, so 0xFFFFFFFF is -1,
  // while a decimal one above 2147483647 turns into a float. A digit followed by three dots stays
  // an integer, so that `0...5` reads as a range; two dots are an error. An exponent may have a
  // minus sign but no plus, and the error then names the `e`.
  const Case cases[] = {
      {"1_000", "TConst(CInt(1000))"},
      {"1.2_5", "TConst(CFloat(1.25f))"},
      {"1.", "TConst(CFloat(1f))"},
      {".5", "TConst(CFloat(0.5f))"},
      {"2e-2", "TConst(CFloat(0.02f))"},
      {"1e3", "TConst(CFloat(1000f))"},
      {"1.5e3", "TConst(CFloat(1500f))"},
      {"0x1F", "TConst(CInt(31))"},
      {"0xFFFFFFFF", "TConst(CInt(-1))"},
      {"0b101", "TConst(CInt(5))"},
      {"0b1_0", "TConst(CInt(2))"},
      {"2147483647", "TConst(CInt(2147483647))"},
      {"2147483648", "TConst(CFloat(2147483648f))"},
      {"0...5", "TConst(CInt(0)) TOp(\"...\") TConst(CInt(5))"},
      {"...", "TOp(\"...\")"},
      {"1e+3", "!Invalid character: 'e' (101)"},
      {"0..5", "!Invalid character: '.' (46)"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.source), c.expected) << c.source;
}

TEST(Tokenizer, ResumedExponentLeavesThePlusToBeReadNext) {
  auto p = frontParser();
  // With errors resumed, the bad exponent no longer throws out of `token`, and reading goes on
  // behind it.
  p->resumeErrors = true;
  p->initParser(Dynamic("main"));
  p->set_input("1e+3");
  // The number comes back as the float 1, not as an integer, because the exponent had already been
  // started when the `+` was met.
  EXPECT_EQ(shape(Dynamic(p->token())), "TConst(CFloat(1f))");
  EXPECT_EQ(shape(Dynamic(p->token())), "TOp(\"+\")");
  EXPECT_EQ(shape(Dynamic(p->token())), "TConst(CInt(3))");
}

TEST(Tokenizer, OperatorsAndPunctuation) {
  struct Case {
    const char* source;
    const char* expected;
  };
  // The longest known operator wins and the rest starts a new token: `===` is `==` then `=`, and
  // `**` is two `*`. A space ends an operator, so `= =` stays apart. A metadata name must follow
  // `@` directly and keeps its leading colon.
  const Case cases[] = {
      {"a??b", "TId(\"a\") TOp(\"??\") TId(\"b\")"},
      {"a ?\?= b", "TId(\"a\") TOp(\"?\?=\") TId(\"b\")"},
      {"a?.b", "TId(\"a\") TQuestionDot TId(\"b\")"},
      {"===", "TOp(\"==\") TOp(\"=\")"},
      {"= =", "TOp(\"=\") TOp(\"=\")"},
      {"!==", "TOp(\"!=\") TOp(\"=\")"},
      {"**", "TOp(\"*\") TOp(\"*\")"},
      {">>>= -> +=", "TOp(\">>>=\") TOp(\"->\") TOp(\"+=\")"},
      {"@:keep @m", "TMeta(\":keep\") TMeta(\"m\")"},
      {"@ x", "!Invalid character: ' ' (32)"},
      {"a $", "TId(\"a\") !Invalid character: '$' (36)"},
      {"( ) { } [ ] , ; : ? .", "TPOpen TPClose TBrOpen TBrClose TBkOpen TBkClose TComma TSemicolon TDoubleDot TQuestion TDot"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.source), c.expected) << c.source;
}

TEST(Tokenizer, StringsAndComments) {
  struct Case {
    const char* source;
    bool json;
    const char* expected;
  };
  const Case cases[] = {
      {"'a\\tb' \"c\"", true, "TConst(CString(\"a\tb\")) TConst(CString(\"c\"))"},
      {"'\\u0041'", true, "TConst(CString(\"A\"))"},
      {"'\\u0041'", false, "!Invalid character: 'u' (117)"},
      {"'\\/'", false, "!Invalid character: '/' (47)"},
      {"'\\q'", true, "!Invalid character: 'q' (113)"},
      {"'\\uD83D\\uDE00'", true, "TConst(CString(\"\xF0\x9F\x98\x80\"))"},
      {"'\\uD83Dx'", true, "TConst(CString(\"\xEF\xBF\xBDx\"))"},
      {"a /*/ b", true, "TId(\"a\") TId(\"b\")"},
      {"/**/ a /* x * y */ b", true, "TId(\"a\") TId(\"b\")"},
      {"a // rest", true, "TId(\"a\")"},
      {"a /* open", true, "TId(\"a\") !Unterminated comment"},
      {"a 'open", true, "TId(\"a\") !Unterminated string"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.source, c.json), c.expected) << c.source;
}

// Where an error of a parse is reported: "pmin-pmax line".
std::string errorPlace(const std::string& source) {
  try {
    frontParser()->parseString(source, Dynamic("main"));
  } catch (const runtime::Error& e) {
    auto* err = tesmara::hscript::Error::of(e);
    return std::to_string(err->pmin) + "-" + std::to_string(err->pmax) + " line " + std::to_string(err->line);
  }
  // No position text can equal this word, so an input that unexpectedly parses fails the
  // comparison.
  return "parsed";
}

TEST(Tokenizer, ErrorPositions) {
  EXPECT_EQ(errorPlace("x;\n/* a\nb"), "3-3 line 2");
  EXPECT_EQ(errorPlace("x;\n'a\nb"), "3-3 line 2");
  EXPECT_EQ(errorPlace("a $"), "2-2 line 1");
}

TEST(Tokenizer, PositionsCountUtf16Units) {
  auto e = parse("\"\xF0\x9F\x98\x80\" + x");
  const Expr* x = exprArg(e->e.get(), 2);
  // The emoji counts as two units: quote 0, emoji 1 and 2, quote 3, space 4, plus 5, space 6, `x`
  // 7. Counting bytes would give 9, and code points 6. `pmax` is the last unit of the node, hence
  // equal to `pmin`.
  EXPECT_EQ(x->pmin, 7);
  EXPECT_EQ(x->pmax, 7);
}

TEST(Tokenizer, LineFeedsInStringsRaiseTheLine) {
  auto e = parse("'a\nb' + x");
  EXPECT_EQ(exprArg(e->e.get(), 2)->line, 2);
}

TEST(Preprocessor, ChainsRunOneBranch) {
  struct Case {
    const char* source;
    std::vector<const char*> defined;
    const char* expected;
  };
  // Once a branch has run, later ones are skipped even if their condition holds, as with both `a`
  // and `b` defined. A skipped `#if` takes its own `#end` with it. Without parentheses the
  // condition is a single name, so in `#if a && b` the rest is read as ordinary tokens. An `#end`
  // or unknown directive outside a chain comes out as a `TPrepro` token.
  const Case cases[] = {
      {"#if a x #else y #end", {}, "TId(\"y\")"},
      {"#if a x #else y #end", {"a"}, "TId(\"x\")"},
      {"#if a x #elseif b y #else z #end", {"b"}, "TId(\"y\")"},
      {"#if a x #elseif b y #else z #end", {"a", "b"}, "TId(\"x\")"},
      {"#if a x #elseif b y #else z #end", {}, "TId(\"z\")"},
      {"#if !a x #end", {}, "TId(\"x\")"},
      {"#if (a && b) x #end y", {"a"}, "TId(\"y\")"},
      {"#if (a || b) x #end", {"b"}, "TId(\"x\")"},
      {"#if a #if b x #end y #end z", {}, "TId(\"z\")"},
      {"#if a #if b x #else w #end y #end", {"a"}, "TId(\"w\") TId(\"y\")"},
      {"#end #foo", {}, "TPrepro(\"end\") TPrepro(\"foo\")"},
      {"#if a && b", {"a"}, "TOp(\"&&\") TId(\"b\")"},
  };
  for (const Case& c : cases) {
    auto p = frontParser();
    // The value is false on purpose of the check: a name counts as defined by being in the map,
    // whatever it is set to.
    for (const char* name : c.defined) p->preprocesorValues->set(Dynamic(name), Dynamic(false));
    p->initParser(Dynamic("main"));
    p->set_input(c.source);
    std::string out;
    for (;;) {
      auto t = p->token();
      if (isKind(t.get(), Token::TEof)) break;
      out += (out.empty() ? "" : " ") + shape(Dynamic(t));
    }
    EXPECT_EQ(out, c.expected) << c.source;
  }
}

TEST(Preprocessor, Errors) {
  EXPECT_EQ(parseError("#if (a == 1) x #end"), "Invalid preprocessor (Can't eval EBinop)");
  EXPECT_EQ(parseError("#if (a.b) x #end"), "Invalid preprocessor (Can't eval EField)");
  EXPECT_EQ(parseError("#if a x"), "Invalid preprocessor (Unclosed)");
  // `a` is not defined here, so the branch is skipped, yet its text is still split into tokens and
  // a bad character in it raises an error.
  EXPECT_EQ(parseError("#if a x $ #end"), "Invalid character: '$' (36)");
}

TEST(Tokenizer, FieldsWrittenFromOutsideNeverReadOutsideTheText) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(Parser&);
  };
  const Case cases[] = {
      {"readPos past the end", [](Parser& p) { p.readPos = 1000; }},
      {"readPos negative", [](Parser& p) { p.readPos = -5; }},
      {"ops null", [](Parser& p) { p.ops = nullptr; }},
      {"idents null", [](Parser& p) { p.idents = nullptr; }},
      {"tokens null", [](Parser& p) { p.tokens = nullptr; }},
      {"input emptied", [](Parser& p) { p.set_input(""); }},
  };
  for (const Case& c : cases) {
    auto p = frontParser();
    p->resumeErrors = true;
    p->initParser(Dynamic("main"));
    p->set_input("a + b;");
    // The field is broken after the input is set, so the first `token` call already meets the bad
    // state. `a + b;` holds four tokens, which leaves the limit of 20 ample room while still
    // catching a reader that never ends.
    c.spoil(*p);
    int count = 0;
    while (!isKind(p->token().get(), Token::TEof)) ASSERT_LT(++count, 20) << c.what;
  }
}

}  // namespace
