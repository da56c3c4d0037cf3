/*
 * Turns values and trees into text for comparison, builds expected trees by hand, and wraps the
 * parser for the tests. Builders end in `node`, which gives every expression the same dummy
 * position; `shape` leaves positions out, so built and parsed trees can match. The parse helpers
 * each start from a new `frontParser`, so no state passes from one call to the next. The error
 * helpers turn a thrown error into its message.
 */
#include "tesmara/hscript/TreeBuilder.h"

#include "runtime/Error.h"
#include "tesmara/hscript/Printer.h"

namespace hscript_test {

using runtime::makeArray;
using runtime::Symbol;

// Works by recursion, testing for one kind of value after another. Null, integers, booleans and
// whatever else matches none of the tests fall through to `toString`.
std::string shape(const Dynamic& v) {
  // Stepping straight to the inner kind is what drops position and line from the text.
  if (auto* e = v.as<Expr>()) return shape(Dynamic(e->e));
  if (auto* en = v.asEnum()) {
    std::string out = en->name();
    // A constructor without arguments prints as its bare name, such as `TDot`, with no empty
    // parentheses.
    if (en->params().empty()) return out;
    out += "(";
    for (size_t i = 0; i < en->params().size(); ++i) out += (i ? ", " : "") + shape(en->params()[i]);
    return out + ")";
  }
  if (auto* a = v.asArray()) {
    std::string out = "[";
    for (size_t i = 0; i < a->items.size(); ++i) out += (i ? ", " : "") + shape(a->items[i]);
    return out + "]";
  }
  if (auto* r = v.asAnon()) {
    std::string out = "{";
    // Fields are printed in stored order, so two records with equal fields in a different order do
    // not compare equal.
    for (size_t i = 0; i < r->fields().size(); ++i)
      out += (i ? ", " : "") + r->fields()[i].first.str() + ": " + shape(r->fields()[i].second);
    return out + "}";
  }
  if (auto* o = v.as<tesmara::hscript::ObjectDecl>()) return "field " + o->name + ": " + shape(Dynamic(o->e));
  if (auto* c = v.as<tesmara::hscript::SwitchCase>())
    return "case " + shape(Dynamic(c->values)) + " if " + shape(Dynamic(c->ifExpr)) + ": " + shape(Dynamic(c->expr));
  // The content is not escaped; a tab in the string appears as a real tab in the text.
  if (v.isString()) return "\"" + v.stringRef() + "\"";
  // The suffix keeps numbers of different type apart: the float 1 prints as `1f`, the integer as
  // `1`.
  if (v.isFloat()) return v.toString() + "f";
  return v.toString();
}

Ref<Expr> node(ExprDef::Kind kind, std::initializer_list<Dynamic> args) {
  return tesmara::hscript::makeExpr(ExprDef::make(kind, args), 0, 0, Dynamic("test"), 1);
}

Dynamic list(std::vector<Ref<Expr>> items) {
  auto a = makeArray();
  for (auto& e : items) a->push(Dynamic(e));
  return Dynamic(a);
}

Ref<Expr> id(const std::string& name) { return node(ExprDef::EIdent, {Dynamic(name)}); }
Ref<Expr> num(int32_t v) { return node(ExprDef::EConst, {Dynamic(Const::cInt(v))}); }
Ref<Expr> flt(double v) { return node(ExprDef::EConst, {Dynamic(Const::cFloat(v))}); }
Ref<Expr> str(const std::string& v) { return node(ExprDef::EConst, {Dynamic(Const::cString(v))}); }
Ref<Expr> binop(const std::string& op, Ref<Expr> a, Ref<Expr> b) {
  // The argument order has to match the parser's, as `shape` compares by position: operator, left,
  // right.
  return node(ExprDef::EBinop, {Dynamic(op), Dynamic(a), Dynamic(b)});
}
Ref<Expr> unop(const std::string& op, bool prefix, Ref<Expr> e) {
  return node(ExprDef::EUnop, {Dynamic(op), Dynamic(prefix), Dynamic(e)});
}
Ref<Expr> parent(Ref<Expr> e) { return node(ExprDef::EParent, {Dynamic(e)}); }
Ref<Expr> block(std::vector<Ref<Expr>> items) { return node(ExprDef::EBlock, {list(std::move(items))}); }
Ref<Expr> call(Ref<Expr> callee, std::vector<Ref<Expr>> args) {
  return node(ExprDef::ECall, {Dynamic(callee), list(std::move(args))});
}
Ref<Expr> field(Ref<Expr> target, const std::string& name) {
  // The flag is part of the shape, so a parsed field access with true there will not match a tree
  // built here.
  return node(ExprDef::EField, {Dynamic(target), Dynamic(name), Dynamic(false)});
}

Dynamic typePath(std::vector<std::string> pack, const std::string& name, std::vector<Dynamic> params,
                 bool withParams) {
  // The record fields below must keep the parser's order, because `shape` prints them as stored.
  auto packArray = makeArray();
  for (auto& p : pack) packArray->push(Dynamic(p));
  // Null and an empty list are different shapes. Parameters passed while `withParams` is false are
  // dropped: `Array` with `Int` but no flag gives `params: null`.
  Dynamic paramArray = withParams ? Dynamic(makeArray(std::move(params))) : Dynamic();
  return Dynamic(runtime::makeAnon({{Symbol("pack"), Dynamic(packArray)},
                                    {Symbol("name"), Dynamic(name)},
                                    {Symbol("params"), paramArray},
                                    {Symbol("sub"), Dynamic()}}));
}

Dynamic named(const std::string& name) { return Dynamic(CType::make(CType::CTPath, {typePath({}, name)})); }

Ref<tesmara::hscript::Parser> frontParser() {
  // `resumeErrors` is left alone here; tests that want to read past errors set it themselves.
  auto p = runtime::make<tesmara::hscript::Parser>();
  p->allowJSON = p->allowTypes = p->allowMetadata = true;
  return p;
}

Ref<Expr> parse(const std::string& source) { return frontParser()->parseString(source, Dynamic("main")); }

std::string parseError(const std::string& source, bool showPos) {
  try {
    parse(source);
  } catch (const runtime::Error& e) {
    auto* err = tesmara::hscript::Error::of(e);
    // A runtime error that carries no script error gets its own prefix, so it cannot be mistaken
    // for an expected parser message.
    return err ? tesmara::hscript::Printer::errorToString(err, showPos) : std::string("not a script error: ") + e.what();
  }
  // An empty result means the text parsed, so comparing with a message also fails when no error
  // was raised.
  return "";
}

std::string moduleError(const std::string& source) {
  try {
    frontParser()->parseModule(source);
  } catch (const runtime::Error& e) {
    auto* err = tesmara::hscript::Error::of(e);
    return err ? tesmara::hscript::Printer::errorToString(err, false) : std::string("not a script error: ") + e.what();
  }
  return "";
}

}  // namespace hscript_test
