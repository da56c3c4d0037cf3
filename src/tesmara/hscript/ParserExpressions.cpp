// Expressions and statement lists: recursive descent over single tokens,
// binary operators parsed right-recursively and then rotated by priority.

#include "runtime/Anon.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/hscript/StackGuard.h"

namespace tesmara::hscript {

using runtime::Array;
using runtime::makeArray;

namespace {

const runtime::EnumValue* kindOf(const Expr* e) { return e ? e->e.get() : nullptr; }

bool isTok(const EnumRef& t, Token::Kind kind) { return isKind(t.get(), kind); }

// Wraps like the script's Int arithmetic: the negation of the smallest Int is itself.
int32_t negated(int32_t i) { return static_cast<int32_t>(0u - static_cast<uint32_t>(i)); }

// For tokens whose first argument is a string, such as TId and TOp.
const std::string& tokText(const EnumRef& t) { return enumArg(t.get(), 0).stringRef(); }

// Builds a function argument record; the field `t` is left out altogether when there is no type.
Dynamic argument(const Dynamic& name, const Dynamic& type = Dynamic()) {
  auto arg = runtime::makeAnon({{runtime::Symbol("name"), name}});
  if (!type.isNull()) arg->set(runtime::Symbol("t"), type);
  return Dynamic(arg);
}

}  // namespace

// Parses one statement with its terminator and appends the result to exprs. Null nodes and EIgnore
// nodes are not appended, so a statement may add nothing.
void Parser::parseFullExpr(Array& exprs) {
  Ref<Expr> e = parseExpr();
  auto append = [&](const Ref<Expr>& x) {
    if (x && !isKind(x->e.get(), ExprDef::EIgnore)) exprs.items.push_back(Dynamic(x));
  };
  append(e);
  EnumRef tk = token();
  // `var a = 1, b = 2;` yields one EVar for each name: after the comma, parseStructure continues
  // as if `var` had been written again.
  while (isTok(tk, Token::TComma) && isKind(kindOf(e.get()), ExprDef::EVar)) {
    e = parseStructure("var");
    append(e);
    tk = token();
  }
  // The end of the input may be swallowed here, since the tokenizer repeats it for the caller.
  if (isTok(tk, Token::TSemicolon) || isTok(tk, Token::TEof)) return;
  // A statement that ends in a braced body needs no semicolon, so the token just read belongs to
  // the next statement.
  if (isBlock(e.get())) {
    push(tk);
    return;
  }
  unexpected(tk);
}

// Tells whether a statement may stand without a semicolon, by following the part that comes last
// in the source until it reaches a braced form or something else. `if (a) b else { c; }` is judged
// by its else branch and `x = { y: 1 }` by its right side.
bool Parser::isBlock(const Expr* e) {
  const runtime::EnumValue* d = kindOf(e);
  if (!d) return false;
  // The method is static and has no parser state, so the error takes its place from the node.
  if (StackGuard::exhausted())
    raiseError(ErrorDef::make(ErrorDef::ECustom, Dynamic("Script nested too deeply")), e->pmin, e->pmax, e->origin,
               e->line);
  switch (d->index()) {
    case ExprDef::EBlock:
    case ExprDef::EObject:
    case ExprDef::ESwitch:
    case ExprDef::EEnum: return true;
    case ExprDef::EIgnore: return enumArg(d, 0).isTrue();
    case ExprDef::EVar:
      // Without an initial value the declared type comes last, and an anonymous structure type
      // ends in a brace.
      if (exprArg(d, 2)) return isBlock(exprArg(d, 2));
      return isKind(enumArg(d, 1).asEnum(), CType::CTAnon);
    case ExprDef::EFunction: return isBlock(exprArg(d, 1));
    case ExprDef::EIf: return exprArg(d, 2) ? isBlock(exprArg(d, 2)) : isBlock(exprArg(d, 1));
    case ExprDef::EBinop: return isBlock(exprArg(d, 2));
    case ExprDef::EFor: return isBlock(exprArg(d, 2));
    case ExprDef::EWhile:
    case ExprDef::EDoWhile: return isBlock(exprArg(d, 1));
    case ExprDef::EUnop: return !enumArg(d, 1).isTrue() && isBlock(exprArg(d, 2));
    case ExprDef::EReturn: return isBlock(exprArg(d, 0));
    case ExprDef::ETry: return isBlock(exprArg(d, 3));
    case ExprDef::EMeta: return isBlock(exprArg(d, 2));
    default: return false;
  }
}

// Reads one operand and hands it to parseExprNext, which attaches whatever follows. As that takes
// in all further operators, a prefix operator receives the whole rest of the expression, and
// makeUnop then moves it onto the leftmost operand.
Ref<Expr> Parser::parseExpr() {
  checkDepth();
  EnumRef tk = token();
  // Saved now, because reading the parts moves tokenMin on.
  int32_t start = tokenMin;
  switch (tk ? tk->index() : -1) {
    case Token::TConst: return parseExprNext(mk(ExprDef::make(ExprDef::EConst, {enumArg(tk.get(), 0)})));
    case Token::TId: {
      // Null means the word does not begin a keyword construct, so it is a plain identifier.
      Ref<Expr> e = parseStructure(tokText(tk));
      if (!e) e = mk(ExprDef::make(ExprDef::EIdent, {enumArg(tk.get(), 0)}));
      return parseExprNext(e);
    }
    case Token::TOp: {
      const std::string op = tokText(tk);
      if (op == "-") {
        Ref<Expr> e = parseExpr();
        const runtime::EnumValue* c =
            isKind(kindOf(e.get()), ExprDef::EConst) ? enumArg(e->e.get(), 0).asEnum() : nullptr;
        // Folds the sign into a lone constant, so `-5` is a constant node that starts at the sign.
        // In `-5 + x` the operand is a binary node, so makeUnop handles it.
        if (isKind(c, Const::CInt))
          return mk(ExprDef::make(ExprDef::EConst, {Dynamic(Const::cInt(negated(enumArg(c, 0).asInt())))}), start, pmax(e.get()));
        if (isKind(c, Const::CFloat))
          return mk(ExprDef::make(ExprDef::EConst, {Dynamic(Const::cFloat(-enumArg(c, 0).asFloat()))}), start,
                    pmax(e.get()));
        return makeUnop(op, e);
      }
      std::optional<int32_t> p = priority(op);
      // Negative priorities belong to the unary operators; a binary operator cannot begin an
      // expression and is reported.
      if (p && *p < 0) return makeUnop(op, parseExpr());
      unexpected(tk);
      return nullptr;
    }
    case Token::TPOpen: return parseParens(start);
    case Token::TBrOpen: return parseBraces(start);
    case Token::TBkOpen: return parseBrackets(start);
    case Token::TMeta:
      if (allowMetadata) {
        Ref<Array> args = parseMetaArgs();
        Ref<Expr> target = parseExpr();
        return mk(ExprDef::make(ExprDef::EMeta, {enumArg(tk.get(), 0), Dynamic(args), Dynamic(target)}), start);
      }
      unexpected(tk);
      return nullptr;
    default: unexpected(tk); return nullptr;
  }
}

// Tells apart `() -> e`, `(a, b) -> e`, `(e : Type)` and `(e)` by the token after the first part.
// A lambda with one argument in parentheses is first built as EParent or ECheckType and recognised
// by parseExprNext when it meets the arrow.
Ref<Expr> Parser::parseParens(int32_t start) {
  EnumRef t = token();
  if (isTok(t, Token::TPClose)) {
    ensureToken(Token::make(Token::TOp, Dynamic("->")));
    Ref<Expr> body = parseExpr();
    Ref<Expr> ret = mk(ExprDef::make(ExprDef::EReturn, {Dynamic(body)}), start);
    return mk(ExprDef::make(ExprDef::EFunction, {Dynamic(makeArray()), Dynamic(ret), Dynamic(), Dynamic()}), start);
  }
  push(t);
  Ref<Expr> e = parseExpr();
  t = token();
  const runtime::EnumValue* k = kindOf(e.get());
  // The parentheses stay in the tree as a node, which stops makeBinop from regrouping what they
  // enclose: `a * (b + c)` keeps its sum whole.
  if (isTok(t, Token::TPClose)) return parseExprNext(mk(ExprDef::make(ExprDef::EParent, {Dynamic(e)}), start, tokenMax));
  // Only a lambda's argument list can have a comma here, and its first name has already been
  // parsed as an identifier.
  if (isTok(t, Token::TComma) && isKind(k, ExprDef::EIdent))
    return parseLambda(makeArray({argument(enumArg(k, 0))}), pmin(e.get()));
  if (isTok(t, Token::TDoubleDot)) {
    EnumRef type = parseType();
    t = token();
    if (isTok(t, Token::TPClose))
      return parseExprNext(mk(ExprDef::make(ExprDef::ECheckType, {Dynamic(e), Dynamic(type)}), start, tokenMax));
    if (isTok(t, Token::TComma) && isKind(k, ExprDef::EIdent))
      return parseLambda(makeArray({argument(enumArg(k, 0), Dynamic(type))}), pmin(e.get()));
  }
  unexpected(t);
  return nullptr;
}

Ref<Expr> Parser::parseBraces(int32_t start) {
  EnumRef t = token();
  // Empty braces are an empty object, not an empty block.
  if (isTok(t, Token::TBrClose)) return parseExprNext(mk(ExprDef::make(ExprDef::EObject, {Dynamic(makeArray())}), start));
  bool key = isTok(t, Token::TId);
  if (!key && allowJSON && isTok(t, Token::TConst))
    key = isKind(enumArg(t.get(), 0).asEnum(), Const::CString);
  if (key) {
    // Needs two tokens of look-ahead: `{ a : 1 }` is an object, while `{ a; }` is a block. They go
    // back in reverse order, so that the name is read first again.
    EnumRef t2 = token();
    push(t2);
    push(t);
    if (isTok(t2, Token::TDoubleDot)) return parseExprNext(parseObject(start));
  } else {
    push(t);
  }
  auto a = makeArray();
  for (;;) {
    parseFullExpr(*a);
    t = token();
    // At the end of the input the statement parser makes no progress and, with errors tolerated,
    // raises nothing, so without this test the loop would not end.
    if (isTok(t, Token::TBrClose) || (resumeErrors && isTok(t, Token::TEof))) break;
    push(t);
  }
  // A block does not go through parseExprNext, so a parenthesis after it begins a new expression
  // instead of calling the block.
  return mk(ExprDef::make(ExprDef::EBlock, {Dynamic(a)}), start);
}

Ref<Expr> Parser::parseBrackets(int32_t start) {
  auto a = makeArray();
  EnumRef t = token();
  // The second condition ends the loop on unclosed input when errors are tolerated, as in
  // parseBraces. A comma before the closing bracket is accepted.
  while (!isTok(t, Token::TBkClose) && !(resumeErrors && isTok(t, Token::TEof))) {
    push(t);
    a->items.push_back(Dynamic(parseExpr()));
    t = token();
    if (isTok(t, Token::TComma)) t = token();
  }
  if (a->items.size() == 1) {
    Expr* only = a->items[0].as<Expr>();
    const runtime::EnumValue* k = kindOf(only);
    // A lone loop makes this a comprehension. `[for (i in 0...3) i]` becomes a block that declares
    // `__a_0` as an empty array, runs the loop with `__a_0.push(i)` as its body and ends with
    // `__a_0` as its value.
    if (isKind(k, ExprDef::EFor) || isKind(k, ExprDef::EWhile) || isKind(k, ExprDef::EDoWhile)) {
      std::string tmp = "__a_" + std::to_string(uid);
      // Keeps nested comprehensions apart: the inner one is finished first and takes the lower
      // number.
      ++uid;
      Ref<Expr> d = mk(ExprDef::make(ExprDef::EVar, {Dynamic(tmp), Dynamic(),
                                                     Dynamic(mk(ExprDef::make(ExprDef::EArrayDecl, {Dynamic(makeArray())}), start)),
                                                     Dynamic()}),
                       start);
      Ref<Expr> c = mapCompr(tmp, Ref<Expr>(only));
      Ref<Expr> r = mk(ExprDef::make(ExprDef::EIdent, {Dynamic(tmp)}), start);
      return parseExprNext(
          mk(ExprDef::make(ExprDef::EBlock, {Dynamic(makeArray({Dynamic(d), Dynamic(c), Dynamic(r)}))}), start));
    }
  }
  return parseExprNext(mk(ExprDef::make(ExprDef::EArrayDecl, {Dynamic(a)}), start));
}

// Extends e1 by what follows it. Calls, indexing, field access and postfix operators wrap e1 and
// recurse, so `a.b(c)` grows outward from the left. A binary operator or `?` instead parses the
// rest as its right part and ends the chain, since that part has already consumed its own
// suffixes.
Ref<Expr> Parser::parseExprNext(Ref<Expr> e1) {
  checkDepth();
  EnumRef tk = token();
  switch (tk ? tk->index() : -1) {
    case Token::TOp: {
      const std::string op = tokText(tk);
      if (op == "->") {
        const runtime::EnumValue* k = kindOf(e1.get());
        Dynamic name, type;
        bool lambda = false;
        // Three shapes can stand before an arrow: `x`, `(x)` and `(x : Type)`. The last one also
        // gives the argument its type.
        if (isKind(k, ExprDef::EIdent)) {
          name = enumArg(k, 0);
          lambda = true;
        } else if (isKind(k, ExprDef::EParent) && isKind(kindOf(exprArg(k, 0)), ExprDef::EIdent)) {
          name = enumArg(kindOf(exprArg(k, 0)), 0);
          lambda = true;
        } else if (isKind(k, ExprDef::ECheckType) && isKind(kindOf(exprArg(k, 0)), ExprDef::EIdent)) {
          name = enumArg(kindOf(exprArg(k, 0)), 0);
          type = enumArg(k, 1);
          lambda = true;
        }
        if (lambda) {
          Ref<Expr> body = parseExpr();
          // The body is wrapped in a return, so the lambda yields its value.
          Ref<Expr> ret = mk(ExprDef::make(ExprDef::EReturn, {Dynamic(body)}), pmin(body.get()));
          return mk(ExprDef::make(ExprDef::EFunction,
                                  {Dynamic(makeArray({argument(name, type)})), Dynamic(ret), Dynamic(), Dynamic()}),
                    pmin(e1.get()));
        }
        unexpected(tk);
      }
      std::optional<int32_t> p = priority(op);
      if (p && *p == -1) {
        // After a block or a parenthesised expression, `++` is left unread, so the caller can take
        // it as the prefix of the next expression.
        if (isBlock(e1.get()) || isKind(kindOf(e1.get()), ExprDef::EParent)) {
          push(tk);
          return e1;
        }
        return parseExprNext(mk(ExprDef::make(ExprDef::EUnop, {Dynamic(op), Dynamic(false), Dynamic(e1)}), pmin(e1.get())));
      }
      // The right operand takes everything that follows, whatever its priority; makeBinop then
      // regroups the tree.
      return makeBinop(op, e1, parseExpr());
    }
    case Token::TPOpen: {
      Ref<Array> args = parseExprList(Token::TPClose);
      return parseExprNext(mk(ExprDef::make(ExprDef::ECall, {Dynamic(e1), Dynamic(args)}), pmin(e1.get())));
    }
    case Token::TBkOpen: {
      Ref<Expr> index = parseExpr();
      ensure(Token::TBkClose);
      return parseExprNext(mk(ExprDef::make(ExprDef::EArray, {Dynamic(e1), Dynamic(index)}), pmin(e1.get())));
    }
    // e1 is just the nearest operand at this point. For `x == 1 ? a : b` it is 1, and makeBinop
    // later moves the comparison into the condition.
    case Token::TQuestion: {
      Ref<Expr> a = parseExpr();
      ensure(Token::TDoubleDot);
      Ref<Expr> b = parseExpr();
      return mk(ExprDef::make(ExprDef::ETernary, {Dynamic(e1), Dynamic(a), Dynamic(b)}), pmin(e1.get()), pmax(b.get()));
    }
    case Token::TDot:
    case Token::TQuestionDot: {
      bool nullSafe = tk->index() == Token::TQuestionDot;
      Dynamic field = getIdent();
      return parseExprNext(
          mk(ExprDef::make(ExprDef::EField, {Dynamic(e1), field, Dynamic(nullSafe)}), pmin(e1.get())));
    }
    // Any other token ends the expression and is left for the caller.
    default: push(tk); return e1;
  }
}

// Joins e1 with an already parsed right side and restores the grouping. For `a * b + c + d` the
// right side arrives as `(b + c) + d`; as `*` binds at least as tightly as each `+`, it descends
// along the left operands down to b, which gives `((a * b) + c) + d`.
Ref<Expr> Parser::makeBinop(const std::string& op, Ref<Expr> e1, Ref<Expr> e) {
  checkDepth();
  // The right side can be null after a tolerated error; the node is still built, so e1 is not
  // lost.
  if (!e) return mk(ExprDef::make(ExprDef::EBinop, {Dynamic(op), Dynamic(e1), Dynamic()}), pmin(e1.get()), pmax(e1.get()));
  const runtime::EnumValue* k = e->e.get();
  if (isKind(k, ExprDef::EBinop)) {
    const std::string& op2 = enumArg(k, 0).stringRef();
    std::optional<int32_t> p1 = priority(op), p2 = priority(op2);
    bool looser = (p1 && p2) ? *p1 <= *p2 : (!p1 && !p2);
    // Assignments keep the right side whole, so `a = b = c` means `a = (b = c)`.
    if (looser && !rightAssoc(op)) {
      Ref<Expr> e3(exprArg(k, 2));
      return mk(ExprDef::make(ExprDef::EBinop, {Dynamic(op2), Dynamic(makeBinop(op, e1, Ref<Expr>(exprArg(k, 1)))), Dynamic(e3)}),
                pmin(e1.get()), pmax(e3.get()));
    }
    return mk(ExprDef::make(ExprDef::EBinop, {Dynamic(op), Dynamic(e1), Dynamic(e)}), pmin(e1.get()), pmax(e.get()));
  }
  if (isKind(k, ExprDef::ETernary)) {
    // An assignment takes the whole conditional as its value: `x = c ? a : b` stores the chosen
    // branch.
    if (rightAssoc(op))
      return mk(ExprDef::make(ExprDef::EBinop, {Dynamic(op), Dynamic(e1), Dynamic(e)}), pmin(e1.get()), pmax(e.get()));
    // Any other operator belongs to the condition, so `x == 1 ? a : b` tests the comparison.
    return mk(ExprDef::make(ExprDef::ETernary, {Dynamic(makeBinop(op, e1, Ref<Expr>(exprArg(k, 0)))), enumArg(k, 1), enumArg(k, 2)}),
              pmin(e1.get()), pmax(e.get()));
  }
  return mk(ExprDef::make(ExprDef::EBinop, {Dynamic(op), Dynamic(e1), Dynamic(e)}), pmin(e1.get()), pmax(e.get()));
}

// Gives a prefix operator to the leftmost operand: `!a && b` arrives with `a && b` as the operand
// and becomes `(!a) && b`, and `!a ? b : c` negates just the condition. An operand in parentheses
// is an EParent node, so it is negated as a whole.
Ref<Expr> Parser::makeUnop(const std::string& op, Ref<Expr> e) {
  checkDepth();
  if (!e) return nullptr;
  const runtime::EnumValue* k = e->e.get();
  if (isKind(k, ExprDef::EBinop)) {
    Expr* e1 = exprArg(k, 1);
    Expr* e2 = exprArg(k, 2);
    return mk(ExprDef::make(ExprDef::EBinop, {enumArg(k, 0), Dynamic(makeUnop(op, Ref<Expr>(e1))), Dynamic(e2)}), pmin(e1),
              pmax(e2));
  }
  if (isKind(k, ExprDef::ETernary)) {
    Expr* e1 = exprArg(k, 0);
    Expr* e3 = exprArg(k, 2);
    return mk(ExprDef::make(ExprDef::ETernary, {Dynamic(makeUnop(op, Ref<Expr>(e1))), enumArg(k, 1), Dynamic(e3)}), pmin(e1),
              pmax(e3));
  }
  return mk(ExprDef::make(ExprDef::EUnop, {Dynamic(op), Dynamic(true), Dynamic(e)}), pmin(e.get()), pmax(e.get()));
}

// Expects the opening token to be consumed already, and consumes the closing one. closing must be
// a kind without arguments, since it is compared by identity.
Ref<Array> Parser::parseExprList(Token::Kind closing) {
  auto args = makeArray();
  EnumRef t = token();
  if (t.get() == Token::of(closing)) return args;
  push(t);
  for (;;) {
    args->items.push_back(Dynamic(parseExpr()));
    t = token();
    // After a comma another expression must follow, so a trailing comma is an error here, unlike
    // in array and object literals.
    if (isTok(t, Token::TComma)) continue;
    if (t.get() != Token::of(closing)) unexpected(t);
    break;
  }
  return args;
}

// Called with the brace consumed and p1 at its position. Fields are kept in source order and
// repeated names are not merged.
Ref<Expr> Parser::parseObject(int32_t p1) {
  auto fields = makeArray();
  for (;;) {
    EnumRef t = token();
    Dynamic key;
    if (isTok(t, Token::TId)) {
      key = enumArg(t.get(), 0);
    } else if (isTok(t, Token::TConst)) {
      // Quoted names are accepted only with allowJSON.
      if (!allowJSON) unexpected(t);
      const runtime::EnumValue* c = enumArg(t.get(), 0).asEnum();
      if (isKind(c, Const::CString)) key = enumArg(c, 0);
      else unexpected(t);
    } else if (isTok(t, Token::TBrClose)) {
      break;
    } else {
      unexpected(t);
      // Leaving the loop matters when errors are tolerated: at the end of the input it would
      // otherwise repeat without consuming anything.
      break;
    }
    ensure(Token::TDoubleDot);
    fields->items.push_back(Dynamic(runtime::make<ObjectDecl>(key.toString(), parseExpr())));
    t = token();
    if (isTok(t, Token::TBrClose)) break;
    if (!isTok(t, Token::TComma)) unexpected(t);
  }
  return parseExprNext(mk(ExprDef::make(ExprDef::EObject, {Dynamic(fields)}), p1));
}

// Starts after the first comma, with the first argument already in args, and reads the remaining
// ones up to the closing parenthesis, then the arrow and the body. min is the start of the first
// argument and becomes the start of the function node.
Ref<Expr> Parser::parseLambda(Ref<Array> args, int32_t min) {
  for (;;) {
    Dynamic name = getIdent();
    Dynamic type;
    if (maybe(Token::TDoubleDot)) type = Dynamic(parseType());
    args->items.push_back(argument(name, type));
    EnumRef t = token();
    if (isTok(t, Token::TPClose)) break;
    if (isTok(t, Token::TComma)) continue;
    unexpected(t);
    break;
  }
  ensureToken(Token::make(Token::TOp, Dynamic("->")));
  Ref<Expr> body = parseExpr();
  Ref<Expr> ret = mk(ExprDef::make(ExprDef::EReturn, {Dynamic(body)}), min);
  return mk(ExprDef::make(ExprDef::EFunction, {Dynamic(args), Dynamic(ret), Dynamic(), Dynamic()}), min);
}

// Rebuilds the loop of a comprehension so that its innermost body is pushed onto the array named
// tmp. It descends through loops, parentheses, conditions without an else and blocks of one
// statement, and makes new nodes with the old positions instead of changing e.
Ref<Expr> Parser::mapCompr(const std::string& tmp, const Ref<Expr>& e) {
  if (!e) return nullptr;
  checkDepth();
  const runtime::EnumValue* k = e->e.get();
  int32_t s = e->pmin, t = e->pmax;
  EnumRef def;
  switch (k ? k->index() : -1) {
    case ExprDef::EFor:
      def = ExprDef::make(ExprDef::EFor, {enumArg(k, 0), enumArg(k, 1), Dynamic(mapCompr(tmp, Ref<Expr>(exprArg(k, 2))))});
      break;
    case ExprDef::EWhile:
    case ExprDef::EDoWhile:
      def = ExprDef::make(static_cast<ExprDef::Kind>(k->index()),
                          {enumArg(k, 0), Dynamic(mapCompr(tmp, Ref<Expr>(exprArg(k, 1))))});
      break;
    case ExprDef::EIf:
      // Without an else the condition is a filter: `[for (i in a) if (i > 2) i]` pushes only the
      // matching items. With an else both branches give a value, so def stays empty and the result
      // of the whole `if` is pushed.
      if (enumArg(k, 2).isNull())
        def = ExprDef::make(ExprDef::EIf, {enumArg(k, 0), Dynamic(mapCompr(tmp, Ref<Expr>(exprArg(k, 1)))), Dynamic()});
      break;
    case ExprDef::EParent: def = ExprDef::make(ExprDef::EParent, {Dynamic(mapCompr(tmp, Ref<Expr>(exprArg(k, 0))))}); break;
    case ExprDef::EBlock: {
      Array* items = enumArg(k, 0).asArray();
      // A block of several statements is not entered; its value is pushed as a whole.
      if (items && items->items.size() == 1)
        def = ExprDef::make(ExprDef::EBlock,
                            {Dynamic(makeArray({Dynamic(mapCompr(tmp, Ref<Expr>(items->items[0].as<Expr>())))}))});
      break;
    }
    default: break;
  }
  // Reached with the expression that yields the item, which becomes the single argument of
  // `tmp.push(...)`.
  if (!def) {
    Ref<Expr> target = mk(ExprDef::make(ExprDef::EIdent, {Dynamic(tmp)}), s, t);
    Ref<Expr> push = mk(ExprDef::make(ExprDef::EField, {Dynamic(target), Dynamic("push"), Dynamic(false)}), s, t);
    def = ExprDef::make(ExprDef::ECall, {Dynamic(push), Dynamic(makeArray({Dynamic(e)}))});
  }
  return mk(def, s, t);
}

}  // namespace tesmara::hscript
