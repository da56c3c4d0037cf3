// The interpreter as reflection reaches it: every field and operation by
// name. Operations that evaluate nodes for a caller outside the interpreter
// throw a signal that reaches them as its `Stop` value.

#include <algorithm>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tesmara/hscript/Interp.h"

namespace tesmara::hscript {
namespace {

using runtime::Args;
using runtime::Symbol;

// Exposes the interpreter's members under string names and turns loosely typed argument lists into
// the types its methods take. The small readers here pick one argument by position, and a missing
// one reads as null instead of running past the end. The registration below pairs each name with a
// getter and setter, a field, a method, or a lambda built on those readers. Lambdas for
// assignment, increments and loops also pass through `outside`, which checks for a pending stop
// once the method has returned.
const Dynamic& at(Args a, size_t i) {
  static const Dynamic none;
  return i < a.size() ? a[i] : none;
}

Expr* node(Args a, size_t i) { return at(a, i).as<Expr>(); }
Symbol name(Args a, size_t i) { return Symbol(at(a, i).toString()); }

// Null or a value that is not an array gives an empty list, so a `call` without its third argument
// calls with no arguments.
Args list(Args a, size_t i) {
  runtime::Array* items = at(a, i).asArray();
  return items ? Args(items->items) : Args();
}

EnumRef kind(Args a, size_t i) {
  runtime::EnumValue* v = at(a, i).asEnum();
  // The cast to an enum accepts values of other enums, so the type is compared as well; `error`
  // and `warn` get nothing but ErrorDef values.
  if (!v || v->enumInfo() != ErrorDef::info())
    throw runtime::Error("Not an ErrorDef value: " + at(a, i).toString());
  return EnumRef(v);
}

// Runs an evaluating operation for an outside caller.
template <class F>
Dynamic outside(Interp* self, F run) {
  Dynamic v = run();
  // A stopped evaluation returns an ordinary null and leaves the stop recorded on the interpreter.
  // Without this check the caller would take that null for the result. `OperatorHandler::call`
  // ends the same way.
  if (self->stopped()) self->throwSignal();
  return v;
}

// Copies the entries but not the objects they refer to, which both maps then share. Anything that
// is not a StringMap gives a new empty map, not null.
Ref<runtime::StringMap> duplicate(const Dynamic& h) {
  auto copy = runtime::make<runtime::StringMap>();
  if (auto* map = h.as<runtime::StringMap>()) copy->entries = map->entries;
  return copy;
}

}  // namespace

RUNTIME_REGISTER() {
  Stop::info();
  runtime::ClassBuilder<Interp>("tesmara.hscript.Interp")
      .constructor<>()
      .property("variables", &Interp::get_variables, &Interp::set_variables)
      .property("imports", &Interp::get_imports, &Interp::set_imports)
      .property("locals", &Interp::get_locals, &Interp::set_locals)
      .property("binops", &Interp::get_binops, &Interp::set_binops)
      .field("depth", &Interp::depth)
      .field("inTry", &Interp::inTry)
      .property("declared", &Interp::get_declared, &Interp::set_declared)
      .field("returnValue", &Interp::returnValue)
      .property("curExpr", &Interp::get_curExpr, &Interp::set_curExpr)
      .field("showPosOnLog", &Interp::showPosOnLog)
      .property("usings", &Interp::get_usings, &Interp::set_usings)
      .method("resetVariables", &Interp::resetVariables)
      .rawMethod("execute", 1, [](Interp* self, Args a) { return self->execute(Ref<Expr>(node(a, 0))); })
      .rawMethod("exprReturn", 1, [](Interp* self, Args a) { return self->exprReturn(node(a, 0)); })
      .rawMethod("expr", 1, [](Interp* self, Args a) { return self->expr(node(a, 0)); })
      .rawMethod("resolve", 1, [](Interp* self, Args a) { return self->resolve(name(a, 0)); })
      .rawMethod("get", 2, [](Interp* self, Args a) { return self->get(at(a, 0), name(a, 1)); })
      .rawMethod("set", 3, [](Interp* self, Args a) { return self->set(at(a, 0), name(a, 1), at(a, 2)); })
      .rawMethod("call", 3, [](Interp* self, Args a) { return self->call(at(a, 0), at(a, 1), list(a, 2)); })
      .rawMethod("fcall", 3,
                 [](Interp* self, Args a) { return self->fcall(at(a, 0), name(a, 1), list(a, 2)); })
      .rawMethod("cnew", 2, [](Interp* self, Args a) { return self->cnew(at(a, 0).toString(), list(a, 1)); })
      .method("posInfos", &Interp::posInfos)
      .rawMethod("restore", 1,
                 [](Interp* self, Args a) {
                   // Clamped before the cast, since a negative number would wrap to a huge size:
                   // -3 becomes 0.
                   self->restore(static_cast<size_t>(std::max(0, at(a, 0).asInt())));
                   return Dynamic();
                 })
      .rawMethod("duplicate", 1, [](Interp*, Args a) { return Dynamic(duplicate(at(a, 0))); })
      .rawMethod("setVar", 2,
                 [](Interp* self, Args a) {
                   self->setVar(at(a, 0).toString(), at(a, 1));
                   return Dynamic();
                 })
      .rawMethod("isMap", 1, [](Interp*, Args a) { return Dynamic(Interp::isMap(at(a, 0))); })
      .rawMethod("getMapValue", 2, [](Interp*, Args a) { return Interp::getMapValue(at(a, 0), at(a, 1)); })
      .rawMethod("setMapValue", 3,
                 [](Interp*, Args a) {
                   Interp::setMapValue(at(a, 0), at(a, 1), at(a, 2));
                   return Dynamic();
                 })
      .rawMethod("error", 1, [](Interp* self, Args a) -> Dynamic { self->error(kind(a, 0)); })
      .rawMethod("warn", 1,
                 [](Interp* self, Args a) {
                   self->warn(kind(a, 0));
                   // Unlike `error`, `warn` comes back, so the caller gets null and carries on.
                   return Dynamic();
                 })
      .rawMethod("rethrow", 1, [](Interp*, Args a) -> Dynamic { Interp::rethrow(at(a, 0)); })
      .method("initOps", &Interp::initOps)
      .rawMethod("assignOp", 2,
                 [](Interp* self, Args a) {
                   // A null function is accepted: the handler then goes through `binop`, which for
                   // a compound operator such as += uses its default function. Either way the new
                   // handler is not the table's default, so `evalBinop` calls it instead of taking
                   // the short way.
                   self->assignOp(at(a, 0).toString(), Ref<runtime::Function>(at(a, 1).asFunction()));
                   return Dynamic();
                 })
      .rawMethod("assign", 2,
                 [](Interp* self, Args a) {
                   return outside(self, [&] { return self->assign(node(a, 0), node(a, 1)); });
                 })
      .rawMethod("evalAssignOp", 4,
                 [](Interp* self, Args a) {
                   return outside(self, [&] {
                     // The function alone decides the value; the operator text serves just for the
                     // error on an invalid target. With "+=" and a multiplying function, 6 and 7
                     // store 42. A null function throws, but only after the operands have been
                     // evaluated.
                     return self->evalAssignOp(at(a, 0).toString(), at(a, 1).asFunction(), node(a, 2),
                                               node(a, 3));
                   });
                 })
      .rawMethod("increment", 3,
                 [](Interp* self, Args a) {
                   return outside(self, [&] {
                     // The second argument is the prefix flag, the third the step. For a local
                     // holding 5 and a step of 1, both forms store 6, but prefix returns 6 and
                     // postfix 5.
                     return self->increment(node(a, 0), at(a, 1).isTrue(), at(a, 2).asInt());
                   });
                 })
      .rawMethod("forLoop", 3,
                 [](Interp* self, Args a) {
                   return outside(self, [&] {
                     self->forLoop(name(a, 0), node(a, 1), node(a, 2));
                     // Loops have no value; null is returned because `outside` needs a Dynamic to
                     // hold while it checks for a stop.
                     return Dynamic();
                   });
                 })
      .rawMethod("whileLoop", 2,
                 [](Interp* self, Args a) {
                   return outside(self, [&] {
                     self->whileLoop(node(a, 0), node(a, 1));
                     return Dynamic();
                   });
                 })
      .rawMethod("doWhileLoop", 2,
                 [](Interp* self, Args a) {
                   return outside(self, [&] {
                     self->doWhileLoop(node(a, 0), node(a, 1));
                     return Dynamic();
                   });
                 })
      .rawMethod("makeIterator", 1, [](Interp* self, Args a) { return self->makeIterator(at(a, 0)); });
}

}  // namespace tesmara::hscript
