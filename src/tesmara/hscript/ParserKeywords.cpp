// Constructs introduced by a keyword: declarations, control flow, functions,
// switch, try, enum, import, using, package and typedef.

#include "runtime/Anon.h"
#include "runtime/Utf16.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/hscript/Tools.h"

namespace tesmara::hscript {

using runtime::Anon;
using runtime::Array;
using runtime::makeArray;
using runtime::Symbol;

namespace {

bool isTok(const EnumRef& t, Token::Kind kind) { return isKind(t.get(), kind); }

bool isId(const EnumRef& t, const char* word) {
  return isTok(t, Token::TId) && enumArg(t.get(), 0).stringRef() == word;
}

EnumRef idToken(const char* word) { return Token::make(Token::TId, Dynamic(word)); }

// Upper-cases the first code point and checks whether it changed. Digits, underscores and letters
// with no upper-case form therefore do not count as lower case: `foo` gives true, `Foo` and `_foo`
// give false. parseImport rules out empty text before it calls this.
bool startsLowerCase(const std::string& text) {
  size_t end = 0;
  runtime::utf16::decode(text, end);
  std::string first = text.substr(0, end);
  return runtime::utf16::toUpperCase(first) != first;
}

std::string joined(const Array* parts) { return parts ? parts->join(".") : std::string(); }

// Reports the error and hands back null, so that parseTypedef can report and leave in one
// statement. parseEnum ignores the result and breaks out of its loop instead.
Ref<Expr> custom(Parser& p, const std::string& message, int32_t min, int32_t max) {
  p.error(ErrorDef::make(ErrorDef::ECustom, Dynamic(message)), min, max);
  return nullptr;
}

}  // namespace

// The keyword itself has already been read and arrives as `id`. A word that starts no construct
// here falls through to the final null without a token being read, so the caller can still treat
// it as something else.
Ref<Expr> Parser::parseStructure(const std::string& id) {
  // Saved before more tokens are read, because token() moves tokenMin on and the finished node has
  // to start at its keyword.
  int32_t start = tokenMin;
  if (id == "if") return parseIf(start);
  if (id == "var" || id == "final") return parseVar(id, start);
  if (id == "while") {
    // No parenthesis is demanded: in `while (a) b` the `(a)` is simply what parseExpr reads as the
    // condition.
    Ref<Expr> cond = parseExpr();
    Ref<Expr> body = parseExpr();
    return mk(ExprDef::make(ExprDef::EWhile, {Dynamic(cond), Dynamic(body)}), start, pmax(body.get()));
  }
  if (id == "for") {
    ensure(Token::TPOpen);
    // In `for (i in list) f(i)` the loop name is read as a bare identifier, not as an expression,
    // and goes into the node ahead of `list` and the body.
    Dynamic name = getIdent();
    ensureToken(idToken("in"));
    Ref<Expr> iterable = parseExpr();
    ensure(Token::TPClose);
    Ref<Expr> body = parseExpr();
    return mk(ExprDef::make(ExprDef::EFor, {name, Dynamic(iterable), Dynamic(body)}), start, pmax(body.get()));
  }
  if (id == "break") return mk(ExprDef::make(ExprDef::EBreak));
  if (id == "continue") return mk(ExprDef::make(ExprDef::EContinue));
  if (id == "else") {
    unexpected(idToken("else"));
    return nullptr;
  }
  if (id == "inline" || id == "function") {
    // `inline` must be followed by `function` and leaves no mark behind: EFunction holds the
    // arguments, body, name and return type, so later stages cannot tell an inline function from a
    // plain one.
    if (id == "inline" && !maybe(idToken("function"))) unexpected(idToken("inline"));
    EnumRef t = token();
    Dynamic name;
    // In `function f()` the next token is the name. In `function()` it is the parenthesis, which
    // has to go back because parseFunctionDecl demands it; the name then stays null.
    if (isTok(t, Token::TId)) name = enumArg(t.get(), 0);
    else push(t);
    Dynamic f = parseFunctionDecl();
    Anon* decl = f.asAnon();
    Expr* body = decl->get(Symbol("body")).as<Expr>();
    return mk(ExprDef::make(ExprDef::EFunction,
                            {decl->get(Symbol("args")), Dynamic(body), name, decl->get(Symbol("ret"))}),
              start, pmax(body));
  }
  if (id == "return") {
    EnumRef t = token();
    // The token is put back either way: a semicolon stays for the caller to consume, and anything
    // else is the start of the value. A bare `return` is recognised by the semicolon alone.
    push(t);
    if (isTok(t, Token::TSemicolon)) return mk(ExprDef::make(ExprDef::EReturn, {Dynamic()}), start);
    Ref<Expr> value = parseExpr();
    return mk(ExprDef::make(ExprDef::EReturn, {Dynamic(value)}), start, value ? value->pmax : tokenMax);
  }
  if (id == "new") {
    // `new a.b.C(1)` collects a, b and C and stores them as "a.b.C" with the argument list. The
    // loop leaves the first token that is not a dot in `t`, and that must be the opening
    // parenthesis, since parseExprList starts just after it.
    auto parts = makeArray({getIdent()});
    EnumRef t = token();
    while (isTok(t, Token::TDot)) {
      parts->items.push_back(getIdent());
      t = token();
    }
    if (!isTok(t, Token::TPOpen)) unexpected(t);
    Ref<Array> args = parseExprList(Token::TPClose);
    return mk(ExprDef::make(ExprDef::ENew, {Dynamic(joined(parts.get())), Dynamic(args)}), start);
  }
  if (id == "throw") {
    Ref<Expr> value = parseExpr();
    return mk(ExprDef::make(ExprDef::EThrow, {Dynamic(value)}), start, pmax(value.get()));
  }
  if (id == "try") return parseTry(start);
  if (id == "switch") return parseSwitch(start);
  if (id == "do") {
    // The body is read first, but the node takes the condition first, in the same order as EWhile.
    Ref<Expr> body = parseExpr();
    ensureToken(idToken("while"));
    Ref<Expr> cond = parseExpr();
    return mk(ExprDef::make(ExprDef::EDoWhile, {Dynamic(cond), Dynamic(body)}), start, pmax(cond.get()));
  }
  if (id == "enum") return parseEnum(start);
  if (id == "import") return parseImport();
  if (id == "using") {
    Ref<Array> path = parsePath();
    return mk(ExprDef::make(ExprDef::EUsing, {Dynamic(joined(path.get()))}));
  }
  if (id == "package") {
    EnumRef t = token();
    push(t);
    // The name is kept on the parser and the node is just an EIgnore. `package;` is accepted and
    // leaves the name empty, with the semicolon still unread.
    packageName = Dynamic("");
    if (!isTok(t, Token::TSemicolon)) packageName = Dynamic(joined(parsePath().get()));
    return mk(ExprDef::make(ExprDef::EIgnore, {Dynamic(false)}));
  }
  if (id == "typedef") return parseTypedef();
  return nullptr;
}

Ref<Expr> Parser::parseIf(int32_t start) {
  ensure(Token::TPOpen);
  Ref<Expr> cond = parseExpr();
  ensure(Token::TPClose);
  Ref<Expr> then = parseExpr();
  Ref<Expr> otherwise;
  bool semicolon = false;
  // A semicolon may stand before `else`, as in `if (a) b; else c`, so up to two tokens are read
  // before it is known whether an else branch follows.
  EnumRef t = token();
  if (isTok(t, Token::TSemicolon)) {
    semicolon = true;
    t = token();
  }
  if (isId(t, "else")) {
    otherwise = parseExpr();
  } else {
    // Tokens come back last pushed first, so the later token is pushed before the semicolon. After
    // `if (a) b; d` the next reads give `;` and then `d`; the other order would swap them.
    push(t);
    if (semicolon) push(EnumRef(Token::of(Token::TSemicolon)));
  }
  return mk(ExprDef::make(ExprDef::EIf, {Dynamic(cond), Dynamic(then), Dynamic(otherwise)}), start,
            otherwise ? otherwise->pmax : tokenMax);
}

Ref<Expr> Parser::parseVar(const std::string& id, int32_t start) {
  Dynamic name = getIdent();
  EnumRef t = token();
  EnumRef type;
  // With allowTypes off, the colon is not taken as a type mark; it goes back below and is left for
  // the caller.
  if (isTok(t, Token::TDoubleDot) && allowTypes) {
    type = parseType();
    t = token();
  }
  Ref<Expr> value;
  if (t && t->equals(*Token::make(Token::TOp, Dynamic("=")))) value = parseExpr();
  else push(t);
  // The last argument tells `final` from `var`. A missing type or value is stored as null.
  return mk(ExprDef::make(ExprDef::EVar, {name, Dynamic(type), Dynamic(value), Dynamic(id == "final")}), start,
            value ? value->pmax : tokenMax);
}

// Gathers one constructor at a time in pendingName and pendingArgs, and flush stores it when a
// separator or the closing brace arrives. `{ A; B(x); C }` gives ESimple for A, EConstructor for B
// with one argument, then ESimple for C.
Ref<Expr> Parser::parseEnum(int32_t start) {
  Dynamic name = getIdent();
  ensure(Token::TBrOpen);
  auto constructors = makeArray();
  std::string pendingName;
  Ref<Array> pendingArgs;
  auto flush = [&] {
    // With no name pending there is nothing to store, so a doubled separator, or one just before
    // the brace, adds no constructor.
    if (pendingName.empty()) return;
    // An empty list counts as no list: `A()` becomes ESimple, just like `A`.
    if (pendingArgs && pendingArgs->get_length() > 0)
      constructors->push(Dynamic(EnumType::make(EnumType::EConstructor, {Dynamic(pendingName), Dynamic(pendingArgs)})));
    else
      constructors->push(Dynamic(EnumType::make(EnumType::ESimple, {Dynamic(pendingName)})));
    pendingName.clear();
    pendingArgs = nullptr;
  };
  for (;;) {
    EnumRef t = token();
    if (isTok(t, Token::TPOpen)) {
      // A non-null list means that one was already read, even if it was empty, so `A()(x)` is
      // refused as well.
      if (pendingArgs) {
        custom(*this, "Cannot have multiple argument lists in one enum constructor", tokenMin, tokenMax);
        break;
      }
      pendingArgs = parseFunctionArgs();
    } else if (isTok(t, Token::TComma) || isTok(t, Token::TSemicolon)) {
      flush();
    } else if (isTok(t, Token::TBrClose)) {
      // A last constructor written just before the brace is kept.
      flush();
      break;
    } else if (isTok(t, Token::TEof) && resumeErrors) {
      break;
    } else {
      // A second name with no separator between, as in `A B`, ends the enum; A was never flushed
      // and is not stored.
      if (!pendingName.empty()) {
        custom(*this, "Expected comma or semicolon", tokenMin, tokenMax);
        break;
      }
      Dynamic ctor = extractIdent(t);
      pendingName = ctor.isString() ? ctor.stringRef() : std::string();
    }
  }
  return mk(ExprDef::make(ExprDef::EEnum, {name, Dynamic(constructors)}), start);
}

// Walks the path itself instead of calling parsePath, because `*` has to be accepted after a dot.
// The star adds no segment: `import a.b.*` stores "a.b".
Ref<Expr> Parser::parseImport() {
  auto path = makeArray({getIdent()});
  EnumRef t = token();
  while (isTok(t, Token::TDot)) {
    t = token();
    if (isTok(t, Token::TId)) path->items.push_back(enumArg(t.get(), 0));
    else if (!(isTok(t, Token::TOp) && enumArg(t.get(), 0).stringRef() == "*")) unexpected(t);
    t = token();
  }
  // The first token after the path goes back so that maybe() can test it for `as`.
  push(t);
  Dynamic alias;
  if (maybe(idToken("as"))) {
    alias = getIdent();
    const std::string& text = alias.stringRef();
    if (!alias.isString() || text.empty() || text == "null") {
      unexpected(idToken("as"));
    } else if (startsLowerCase(text)) {
      custom(*this,
             "Import aliases must begin with an uppercase letter. -> " + joined(path.get()) + " as " + text, readPos,
             readPos);
    }
  }
  return mk(ExprDef::make(ExprDef::EImport, {Dynamic(joined(path.get())), alias}));
}

Ref<Expr> Parser::parseSwitch(int32_t start) {
  Ref<Expr> subject = parseExpr();
  auto cases = makeArray();
  Ref<Expr> defaultExpr;
  ensure(Token::TBrOpen);
  for (;;) {
    EnumRef t = token();
    if (isId(t, "case")) {
      auto c = runtime::make<SwitchCase>(makeArray(), nullptr, nullptr);
      cases->push(Dynamic(c));
      // Reads one label up to its colon: `case 1, 2 if (x):` puts 1 and 2 in values and x in
      // ifExpr. There is one guard for the whole case, so a later guard in the same label replaces
      // an earlier one.
      for (bool more = true; more;) {
        c->values->push(Dynamic(parseExpr()));
        t = token();
        if (isTok(t, Token::TComma)) continue;
        if (isTok(t, Token::TDoubleDot)) break;
        if (isId(t, "if")) {
          c->ifExpr = parseExpr();
          t = token();
          if (isTok(t, Token::TComma)) continue;
          if (isTok(t, Token::TDoubleDot)) break;
        }
        unexpected(t);
        more = false;
      }
      c->expr = parseCaseBody();
      // `case _:` also serves as the default: its body becomes defaultExpr, while the case itself
      // stays in the list. This has to follow parseCaseBody, since c->expr is null until then.
      for (const Dynamic& v : c->values->items) {
        const Expr* value = v.as<Expr>();
        if (value && isKind(value->e.get(), ExprDef::EIdent) && enumArg(value->e.get(), 0).stringRef() == "_")
          defaultExpr = c->expr;
      }
    } else if (isId(t, "default")) {
      // An earlier `case _` also fills defaultExpr, so a `default` after it is reported just like
      // a second `default`.
      if (defaultExpr) unexpected(t);
      ensure(Token::TDoubleDot);
      defaultExpr = parseCaseBody();
    } else if (isTok(t, Token::TBrClose)) {
      break;
    } else {
      unexpected(t);
      break;
    }
  }
  return mk(ExprDef::make(ExprDef::ESwitch, {Dynamic(subject), Dynamic(cases), Dynamic(defaultExpr)}), start);
}

// Stops at the next `case`, `default` or closing brace and puts that token back for parseSwitch to
// act on, so a body ends without a `break` statement.
Ref<Expr> Parser::parseCaseBody() {
  auto statements = makeArray();
  for (;;) {
    EnumRef t = token();
    push(t);
    if (isId(t, "case") || isId(t, "default") || isTok(t, Token::TBrClose) || (resumeErrors && isTok(t, Token::TEof)))
      break;
    parseFullExpr(*statements);
  }
  // A single statement is returned bare, with no block around it.
  if (statements->items.size() == 1) return Ref<Expr>(statements->items[0].as<Expr>());
  // Has to come before front() and back(), which need at least one element. The empty block gets
  // zero width, starting and ending at tokenMin.
  if (statements->items.empty()) return mk(ExprDef::make(ExprDef::EBlock, {Dynamic(statements)}), tokenMin, tokenMin);
  Expr* first = statements->items.front().as<Expr>();
  Expr* last = statements->items.back().as<Expr>();
  return mk(ExprDef::make(ExprDef::EBlock, {Dynamic(statements)}), pmin(first), pmax(last));
}

Ref<Expr> Parser::parseTry(int32_t start) {
  Ref<Expr> body = parseExpr();
  ensureToken(idToken("catch"));
  ensure(Token::TPOpen);
  Dynamic name = getIdent();
  ensure(Token::TDoubleDot);
  EnumRef type;
  // With types off, `catch (e:Dynamic)` is the one form accepted, and the type stays null in the
  // node.
  if (allowTypes) type = parseType();
  else ensureToken(idToken("Dynamic"));
  ensure(Token::TPClose);
  Ref<Expr> catchBody = parseExpr();
  return mk(ExprDef::make(ExprDef::ETry, {Dynamic(body), name, Dynamic(type), Dynamic(catchBody)}), start,
            pmax(catchBody.get()));
}

// Turns a typedef of a named type into a variable declaration that holds the class, so the alias
// can be used as a value. A null type has no index and takes the default branch through -1.
Ref<Expr> Parser::parseTypedef() {
  Dynamic name = getIdent();
  ensureToken(Token::make(Token::TOp, Dynamic("=")));
  EnumRef t = parseType();
  switch (t ? t->index() : -1) {
    case CType::CTPath: {
      Anon* tp = enumArg(t.get(), 0).asAnon();
      auto path = makeArray();
      if (Array* pack = tp ? tp->get(Symbol("pack")).asArray() : nullptr) path->items = pack->items;
      if (tp) path->items.push_back(tp->get(Symbol("name")));
      Array* params = tp ? tp->get(Symbol("params")).asArray() : nullptr;
      if (params && params->get_length() > 0) return custom(*this, "Typedefs can't have parameters", tokenMin, tokenMax);
      if (path->items.empty()) return custom(*this, "Typedefs can't be empty", tokenMin, tokenMax);
      // For `typedef P = a.b.C`, a class found as "a.b.C" is stored directly in the node. If none
      // is found, the path is built as nested field accesses, ((a).b).C, to be resolved when the
      // expression is evaluated.
      Dynamic value = Tools::getClass(joined(path.get()));
      Ref<Expr> init;
      if (!value.isNull()) {
        init = mk(ExprDef::make(ExprDef::EDirectValue, {value}));
      } else {
        init = mk(ExprDef::make(ExprDef::EIdent, {path->items[0]}));
        for (size_t i = 1; i < path->items.size(); ++i)
          init = mk(ExprDef::make(ExprDef::EField, {Dynamic(init), path->items[i], Dynamic(false)}));
      }
      return mk(ExprDef::make(ExprDef::EVar, {name, Dynamic(), Dynamic(init), Dynamic()}));
    }
    // Structural and function types have no class to bind, so the declaration is parsed and
    // dropped.
    case CType::CTFun:
    case CType::CTAnon:
    case CType::CTExtend:
    case CType::CTIntersection: return mk(ExprDef::make(ExprDef::EIgnore, {Dynamic(true)}));
    // Also reached by a type in parentheses, such as `(B)`, because parseParenType wraps it in
    // CTParent.
    default:
      return custom(*this, "Typedef, unknown type " + Dynamic(t).toString(), tokenMin, tokenMax);
  }
}

// The opening parenthesis must already have been read; the closing one is consumed here. An entry
// has a name, and gets `opt`, `t` and `value` only when they are written: `(?a:Int, b = 1)` gives
// a with opt and t, and b with value.
Ref<Array> Parser::parseFunctionArgs() {
  auto args = makeArray();
  EnumRef t = token();
  if (isTok(t, Token::TPClose)) return args;
  for (;;) {
    bool optional = false;
    if (isTok(t, Token::TQuestion)) {
      optional = true;
      t = token();
    }
    // Also catches a trailing comma: in `(a,)` the token after the comma is `)`, which is
    // reported, and the arguments read so far are returned.
    if (!isTok(t, Token::TId)) {
      unexpected(t);
      return args;
    }
    auto arg = runtime::makeAnon({{Symbol("name"), enumArg(t.get(), 0)}});
    args->push(Dynamic(arg));
    if (optional) arg->set(Symbol("opt"), Dynamic(true));
    if (allowTypes) {
      if (maybe(Token::TDoubleDot)) arg->set(Symbol("t"), Dynamic(parseType()));
      if (maybe(Token::make(Token::TOp, Dynamic("=")))) arg->set(Symbol("value"), Dynamic(parseExpr()));
    }
    t = token();
    if (isTok(t, Token::TPClose)) return args;
    if (isTok(t, Token::TComma)) {
      t = token();
      continue;
    }
    unexpected(t);
  }
}

// Shared by function expressions and class fields, which read the name themselves and pick `args`,
// `ret` and `body` out of the result by name.
Dynamic Parser::parseFunctionDecl() {
  ensure(Token::TPOpen);
  Ref<Array> args = parseFunctionArgs();
  EnumRef ret;
  if (allowTypes) {
    EnumRef t = token();
    if (isTok(t, Token::TDoubleDot)) ret = parseType();
    else push(t);
  }
  // The body is a single expression, so `function f() return 1` works without braces.
  Ref<Expr> body = parseExpr();
  return Dynamic(runtime::makeAnon({{Symbol("args"), Dynamic(args)}, {Symbol("ret"), Dynamic(ret)}, {Symbol("body"), Dynamic(body)}}));
}

}  // namespace tesmara::hscript
