/*
 * Visits or rebuilds a syntax node one level at a time, and answers small questions about names,
 * arrays and functions for scripts. iter and map first check the node and the stack, then switch
 * on the constructor's index to decide which arguments are children. Going deeper is left to the
 * function passed in, which may call them again. Apart from switch guards, the two switches must
 * agree on the positions of the children, so a new constructor with children needs a case in both.
 */
#include "tesmara/hscript/Tools.h"

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptView.h"
#include "runtime/StaticsBuilder.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/StackGuard.h"

namespace tesmara::hscript {

using runtime::Array;
using runtime::makeArray;

namespace {

// The null test has to come before the stack test, because the nesting error takes its position
// from e. A callback that recurses through iter or map passes this check again at every level.
void requireNode(const Expr* e, const char* what) {
  if (!e) throw runtime::Error(std::string(what) + ": no syntax node given");
  if (StackGuard::exhausted())
    raiseError(ErrorDef::make(ErrorDef::ECustom, Dynamic("Syntax tree nested too deeply")), e->pmin, e->pmax,
               e->origin, e->line);
}

// Calls `f` on a child; without a function the call fails like any call of null.
Dynamic call(runtime::Function* f, const Dynamic& child) {
  if (!f) throw runtime::Error("Tools: cannot call null");
  return f->call(runtime::Args(&child, 1));
}

}  // namespace

void Tools::iter(const Expr* e, runtime::Function* f) {
  requireNode(e, "Tools.iter");
  const runtime::EnumValue* d = e->e.get();
  // An absent optional child is skipped here, whereas a null element of a list does reach f
  // through each.
  auto child = [&](size_t i) {
    const Dynamic& c = enumArg(d, i);
    if (!c.isNull()) call(f, c);
  };
  // Rereads the size on each pass and hands f a copy of the element, so the index stays in range
  // if f shortens the array.
  auto each = [&](const Dynamic& list) {
    if (Array* items = list.asArray())
      for (size_t i = 0; i < items->items.size(); ++i) call(f, Dynamic(items->items[i]));
  };
  // A node without a payload gives -1, which matches no constructor: it has no children and raises
  // no error.
  switch (d ? d->index() : -1) {
    case ExprDef::EVar: child(2); break;
    case ExprDef::EParent:
    case ExprDef::EReturn:
    case ExprDef::EThrow:
    case ExprDef::EField:
    case ExprDef::ECheckType: child(0); break;
    case ExprDef::EBlock:
    case ExprDef::EArrayDecl: each(enumArg(d, 0)); break;
    case ExprDef::EBinop:
      child(1);
      child(2);
      break;
    case ExprDef::EUnop: child(2); break;
    case ExprDef::ECall:
      child(0);
      each(enumArg(d, 1));
      break;
    case ExprDef::EIf:
    case ExprDef::ETernary:
      child(0);
      child(1);
      child(2);
      break;
    case ExprDef::EWhile:
    case ExprDef::EDoWhile:
    case ExprDef::EArray:
      child(0);
      child(1);
      break;
    case ExprDef::EFor:
      child(1);
      child(2);
      break;
    case ExprDef::EFunction: child(1); break;
    case ExprDef::ENew: each(enumArg(d, 1)); break;
    // Arguments 1 and 2 are not visited; map carries them over unchanged.
    case ExprDef::ETry:
      child(0);
      child(3);
      break;
    case ExprDef::EObject:
      if (Array* fields = enumArg(d, 0).asArray())
        for (const Dynamic& item : fields->items)
          if (auto* field = item.as<ObjectDecl>()) call(f, Dynamic(field->e));
      break;
    case ExprDef::ESwitch:
      child(0);
      if (Array* cases = enumArg(d, 1).asArray())
        for (const Dynamic& item : cases->items)
          if (auto* c = item.as<SwitchCase>()) {
            // For each case f gets the values first and then the body; argument 2 of the switch
            // follows after the last case.
            each(Dynamic(c->values));
            call(f, Dynamic(c->expr));
          }
      child(2);
      break;
    case ExprDef::EMeta:
      each(enumArg(d, 1));
      child(2);
      break;
    default: break;
  }
}

Ref<Expr> Tools::map(const Expr* e, runtime::Function* f) {
  requireNode(e, "Tools.map");
  const runtime::EnumValue* d = e->e.get();
  auto node = [&](const Dynamic& c) { return Dynamic(call(f, c).as<Expr>()); };
  // A null child stays null without a call of f, so an optional part that was absent remains
  // absent.
  auto child = [&](size_t i) {
    const Dynamic& c = enumArg(d, i);
    return c.isNull() ? Dynamic() : node(c);
  };
  // The result is a new array even when the list is null: an ECall with null arguments comes back
  // with an empty list. Null elements are passed to f, and each element gives one entry, so the
  // length is kept.
  auto each = [&](const Dynamic& list) {
    auto out = makeArray();
    if (Array* items = list.asArray())
      for (size_t i = 0; i < items->items.size(); ++i) out->items.push_back(node(Dynamic(items->items[i])));
    return Dynamic(out);
  };
  // Keeps the constructor and replaces all its arguments, so each case must pass the complete list
  // in order, unchanged ones included. d is not null when this runs, since a missing payload goes
  // to the default case.
  auto make = [&](std::initializer_list<Dynamic> args) {
    return ExprDef::make(static_cast<ExprDef::Kind>(d->index()), args);
  };
  EnumRef built;
  switch (d ? d->index() : -1) {
    case ExprDef::EVar: built = make({enumArg(d, 0), enumArg(d, 1), child(2), enumArg(d, 3)}); break;
    case ExprDef::EParent:
    case ExprDef::EReturn:
    case ExprDef::EThrow: built = make({child(0)}); break;
    case ExprDef::EBlock:
    case ExprDef::EArrayDecl: built = make({each(enumArg(d, 0))}); break;
    case ExprDef::EField: built = make({child(0), enumArg(d, 1), enumArg(d, 2)}); break;
    case ExprDef::EBinop: {
      // Mapped before the right operand, so f meets the children in the same order as in iter. The
      // named locals in the cases below keep that order too.
      Dynamic left = child(1);
      built = make({enumArg(d, 0), left, child(2)});
      break;
    }
    case ExprDef::EUnop: built = make({enumArg(d, 0), enumArg(d, 1), child(2)}); break;
    case ExprDef::ECall: {
      Dynamic callee = child(0);
      built = make({callee, each(enumArg(d, 1))});
      break;
    }
    case ExprDef::EIf:
    case ExprDef::ETernary: {
      Dynamic cond = child(0);
      Dynamic then = child(1);
      built = make({cond, then, child(2)});
      break;
    }
    case ExprDef::EWhile:
    case ExprDef::EDoWhile:
    case ExprDef::EArray: {
      Dynamic first = child(0);
      built = make({first, child(1)});
      break;
    }
    case ExprDef::EFor: {
      Dynamic iterable = child(1);
      built = make({enumArg(d, 0), iterable, child(2)});
      break;
    }
    case ExprDef::EFunction: built = make({enumArg(d, 0), child(1), enumArg(d, 2), enumArg(d, 3)}); break;
    case ExprDef::ENew: built = make({enumArg(d, 0), each(enumArg(d, 1))}); break;
    case ExprDef::ETry: {
      Dynamic body = child(0);
      built = make({body, enumArg(d, 1), enumArg(d, 2), child(3)});
      break;
    }
    case ExprDef::EObject: {
      auto fields = makeArray();
      if (Array* items = enumArg(d, 0).asArray())
        for (const Dynamic& item : items->items) {
          // Unlike iter, an entry that is not an ObjectDecl is not skipped: f is called with null
          // and the result is stored under an empty name, so the number of fields does not change.
          auto* field = item.as<ObjectDecl>();
          Dynamic value = node(Dynamic(field ? field->e : nullptr));
          fields->items.push_back(
              Dynamic(runtime::make<ObjectDecl>(field ? field->name : std::string(), Ref<Expr>(value.as<Expr>()))));
        }
      built = make({Dynamic(fields)});
      break;
    }
    case ExprDef::ESwitch: {
      Dynamic subject = child(0);
      auto cases = makeArray();
      if (Array* items = enumArg(d, 1).asArray())
        for (const Dynamic& item : items->items) {
          // Each entry yields one new case, with f called for the values, the body and the guard
          // in that order. An entry that is not a SwitchCase gives an empty value list, and f gets
          // null for its body and guard.
          auto* c = item.as<SwitchCase>();
          Dynamic values = each(Dynamic(c ? c->values : nullptr));
          Dynamic body = node(Dynamic(c ? c->expr : nullptr));
          Dynamic guard = node(Dynamic(c ? c->ifExpr : nullptr));
          cases->items.push_back(Dynamic(runtime::make<SwitchCase>(Ref<Array>(values.asArray()), Ref<Expr>(body.as<Expr>()),
                                                                   Ref<Expr>(guard.as<Expr>()))));
        }
      built = make({subject, Dynamic(cases), child(2)});
      break;
    }
    case ExprDef::EMeta: {
      // Null is kept apart from an empty list here; each alone would turn the first into the
      // second.
      Dynamic args = enumArg(d, 1).isNull() ? Dynamic() : each(enumArg(d, 1));
      built = make({enumArg(d, 0), args, child(2)});
      break;
    }
    case ExprDef::ECheckType: built = make({child(0), enumArg(d, 1)}); break;
    // Constructors without children share the payload of e, and only the node around it is new. A
    // null payload ends here as well.
    default: built = e->e; break;
  }
  // The copy keeps the position of e, so an error in a rewritten tree still points at the source
  // it came from.
  return makeExpr(built, e->pmin, e->pmax, e->origin, e->line);
}

EnumRef Tools::expr(const Expr* e) {
  if (!e) throw runtime::Error("Tools.expr: no syntax node given");
  return e->e;
}

// Gives a payload the range, origin and line of p, for nodes built in code that have no place of
// their own in the source.
Ref<Expr> Tools::mk(EnumRef e, const Expr* p) {
  if (!p) throw runtime::Error("Tools.mk: no position node given");
  return makeExpr(std::move(e), p->pmin, p->pmax, p->origin, p->line);
}

// Goes by the dots alone, so with a single dot the part before it is dropped whether it names a
// package or a module. In a.b.Module.Type the last dot is at 10 and the one before at 3, which
// leaves "a.b" + "." + "Type".
std::string Tools::removeInnerClass(const std::string& path) {
  size_t last = path.rfind('.');
  if (last == std::string::npos) return path;
  if (last == path.find('.')) return path.substr(last + 1);
  // An earlier dot exists at this point, so last is at least 1: the subtraction cannot wrap and
  // prev is always found.
  size_t prev = path.rfind('.', last - 1);
  return path.substr(0, prev) + "." + path.substr(last + 1);
}

// The full name is tried as a class and as an enumeration before the shortened one, so an exact
// enumeration wins over a class that matches only without its module part.
Dynamic Tools::getClass(const std::string& name) {
  if (const runtime::ClassInfo* cls = runtime::ScriptView::findClass(name)) return Dynamic(cls);
  if (const runtime::EnumInfo* enm = runtime::ScriptView::findEnum(name)) return Dynamic(enm);
  std::string shorter = removeInnerClass(name);
  // Nothing was cut off, so a second lookup would only repeat the first.
  if (shorter == name) return Dynamic();
  if (const runtime::ClassInfo* cls = runtime::ScriptView::findClass(shorter)) return Dynamic(cls);
  if (const runtime::EnumInfo* enm = runtime::ScriptView::findEnum(shorter)) return Dynamic(enm);
  return Dynamic();
}

// For an empty array the index asked for is -1, and the answer is whatever Array::get gives for
// it.
Dynamic Tools::last(const Array* a) { return a ? a->get(a->get_length() - 1) : Dynamic(); }

// Only asks whether the property reads as something other than null; it is not called, nor checked
// to be a function.
bool Tools::isIterable(const Dynamic& v) {
  return !v.isNull() && !runtime::Reflect::getProperty(v, runtime::Symbol("iterator")).isNull();
}

// Null counts as taking no arguments instead of raising an error.
int32_t Tools::argCount(const runtime::Function* f) { return f ? f->argCount() : 0; }

// The unary plus turns a lambda into a plain function pointer, whose signature the builder can
// read.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder("tesmara.hscript.Tools")
      .staticMethod("iter", +[](Expr* e, runtime::Function* f) { Tools::iter(e, f); })
      .staticMethod("map", +[](Expr* e, runtime::Function* f) { return Tools::map(e, f); })
      .staticMethod("expr", +[](Expr* e) { return Tools::expr(e); })
      .staticMethod("mk", +[](EnumRef e, Expr* p) { return Tools::mk(std::move(e), p); })
      .staticMethod("removeInnerClass", &Tools::removeInnerClass)
      .staticMethod("getClass", &Tools::getClass)
      .staticMethod("last", +[](runtime::Array* a) { return Tools::last(a); })
      .staticMethod("isIterable", &Tools::isIterable)
      .staticMethod("argCount", +[](runtime::Function* f) { return Tools::argCount(f); });
}

}  // namespace tesmara::hscript
