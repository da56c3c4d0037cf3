// The interpreter's functions, enumerations and loops: making script
// functions, releasing the ones only their own cells keep, declaring
// enumerations, `while`, `do`/`while`, `for` and iterators. Calling them is
// in InterpCalls.cpp.

#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/ListView.h"
#include "runtime/Map.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/InterpIterator.h"
#include "tesmara/hscript/ScriptFunction.h"
#include "tesmara/hscript/StackGuard.h"

namespace tesmara::hscript {

using runtime::Args;
using runtime::Symbol;

namespace {

const Symbol& iteratorName() {
  static const Symbol s("iterator");
  return s;
}

template <class T>
T* exactly(const Dynamic& v) {
  runtime::Object* o = v.asObject();
  const runtime::ClassInfo* cls = T::staticClassSlot();
  return o && cls && o->getClass() == cls ? static_cast<T*>(o) : nullptr;
}

}  // namespace

// ---- Making and calling functions ----

void Interp::track(ScriptFunction* f) {
  // Dead entries are dropped whenever the lists have doubled since the last
  // sweep, so a script that makes functions all the time keeps them short.
  if (made_.size() + values_.size() >= 2 * trackedLive_ + 16) pruneTracked();
  made_.emplace_back(f);
  pending_.emplace_back(f);
}

Dynamic Interp::makeFunction(const ExprShape& s) {
  auto f = runtime::make<ScriptFunction>();
  const Dynamic& args = enumArg(s.from.get(), 0);
  f->name = s.name.isNull() ? Dynamic() : Dynamic(s.name.str());
  f->body = Ref<Expr>(s.child[0]);
  f->params = parametersOf(args);
  f->minArgs = requiredCount(f->params);
  f->distinctParams = distinctNames(f->params);
  f->captured.assignBound(locals);
  f->interp = runtime::WeakRef<Interp>(this);
  track(f.get());
  if (!s.name.isNull()) {
    if (depth == 0) {
      variables->entries[s.name.str()] = Dynamic(f);
    } else {
      pushDeclared(s.name);
      Ref<LocalVar> self = newLocal(Dynamic(f));
      locals.set(s.name, self);
      f->captured.set(s.name, self);
    }
  }
  return Dynamic(f);
}

namespace {

// True when nothing but cells among `f`'s own captured locals refers to `f`,
// and nothing but `f`'s captured locals refers to those cells: then the
// function and the cells only keep each other alive. `extra` counts the
// references the caller holds itself.
bool onlySelfReached(const ScriptFunction& f, int32_t extra) {
  std::vector<const LocalVar*> cells;
  for (const Locals::Slot& slot : f.captured.slots()) {
    const LocalVar* cell = slot.var.get();
    if (!cell || cell->r.asObject() != &f) continue;
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  }
  if (cells.empty() || f.refCount() != static_cast<int32_t>(cells.size()) + extra) return false;
  for (const LocalVar* cell : cells) {
    int32_t fromF = 0;
    for (const Locals::Slot& slot : f.captured.slots()) fromF += slot.var.get() == cell ? 1 : 0;
    if (cell->refCount() != fromF) return false;
  }
  return true;
}

}  // namespace

void Interp::releaseIsolated(size_t mark) {
  size_t keep = mark;
  for (size_t i = mark; i < pending_.size(); ++i) {
    Ref<ScriptFunction> f = pending_[i].lock();
    if (!f) continue;
    if (onlySelfReached(*f, 1)) {
      f->captured.clear();
      continue;
    }
    pending_[keep++] = pending_[i];
  }
  pending_.resize(keep);
}

void Interp::releaseFunctions() {
  pending_.clear();
  // All are marked first: letting go of values can run code (a destructor)
  // that would call a function.
  for (auto& weak : made_)
    if (ScriptFunction* f = weak.get()) f->released = true;
  emptyUnheldCycles();
  std::vector<Ref<ScriptFunction>> alive;
  for (auto& weak : made_)
    if (Ref<ScriptFunction> f = weak.lock()) alive.push_back(std::move(f));
  made_.clear();
  values_.clear();
  trackedLive_ = 0;
  for (auto& f : alive) f->captured.clear();
}

// ---- Enumerations ----

Dynamic Interp::declareEnum(const ExprShape& s) {
  auto object = runtime::makeAnon();
  Dynamic enumName(s.name.str());
  if (runtime::Array* ctors = s.list) {
    for (size_t i = 0; i < ctors->items.size(); ++i) {
      runtime::EnumValue* c = ctors->items[i].asEnum();
      if (!c || c->enumInfo() != EnumType::info()) continue;
      Dynamic ctorName = enumArg(c, 0);
      auto index = static_cast<int32_t>(i);
      Dynamic value;
      if (c->index() == EnumType::ESimple) {
        value = Dynamic(runtime::make<EnumValue>(enumName, ctorName, index, nullptr));
        trackValue(value);
      } else {
        auto f = runtime::make<EnumConstructor>();
        f->enumName = enumName;
        f->ctorName = ctorName;
        f->index = index;
        f->params = parametersOf(enumArg(c, 1));
        f->minArgs = requiredCount(f->params);
        f->interp = runtime::WeakRef<Interp>(this);
        value = Dynamic(f);
      }
      object->set(Symbol(ctorName.toString()), std::move(value));
    }
  }
  trackValue(Dynamic(object));
  variables->entries[s.name.str()] = Dynamic(object);
  return Dynamic();
}

// ---- Loops ----

// Part of each loop that runs it, as it runs on every pass.
[[gnu::always_inline]] inline Interp::Pass Interp::runBody(Expr* body) {
  try {
    evalOperand(body);
  } catch (const runtime::Error& thrown) {
    if (!takeSignal(thrown)) throw;
  }
  if (signal_ == Signal::None) [[likely]]
    return Pass::Next;
  switch (signal_) {
    case Signal::None:
      return Pass::Next;
    case Signal::Continue:
      signal_ = Signal::None;
      return Pass::Next;
    case Signal::Break:
      signal_ = Signal::None;
      return Pass::Stop;
    case Signal::Return:
      return Pass::Leave;
  }
  return Pass::Next;
}

void Interp::whileLoop(Expr* cond, Expr* body) {
  size_t mark = declared.size();
  for (;;) {
    checkBudget();
    Dynamic c = eval(cond);
    if (stopped()) return;
    if (!c.isTrue()) break;
    Pass pass = runBody(body);
    if (pass == Pass::Stop) break;
    if (pass == Pass::Leave) return;
  }
  restore(mark);
}

void Interp::doWhileLoop(Expr* cond, Expr* body) {
  size_t mark = declared.size();
  for (;;) {
    checkBudget();
    Pass pass = runBody(body);
    if (pass == Pass::Stop) break;
    if (pass == Pass::Leave) return;
    Dynamic c = eval(cond);
    if (stopped()) return;
    if (!c.isTrue()) break;
  }
  restore(mark);
}

void Interp::bindPass(Symbol varName, uint32_t& hint, Ref<LocalVar>& cell, Dynamic value) {
  // Each pass binds a fresh cell, so a function made in the body keeps that
  // pass's value. A cell nothing but the locals took up since the last pass
  // cannot be told from a fresh one, and is filled again instead.
  if (cell && cell->refCount() == 2 && locals.find(varName, hint) == cell.get()) {
    cell->r = std::move(value);
    return;
  }
  cell = newLocal(std::move(value));
  locals.set(varName, cell, hint);
}

void Interp::forLoop(Symbol varName, Expr* iterable, Expr* body) {
  uint32_t hint = 0;
  runFor(varName, hint, iterable, body);
}

void Interp::runFor(Symbol varName, uint32_t& hint, Expr* iterable, Expr* body) {
  size_t mark = declared.size();
  pushDeclared(varName, hint);
  Dynamic v = eval(iterable);
  if (stopped()) return;
  Dynamic it = makeIterator(v);
  Ref<LocalVar> cell;
  // The range and array iterators are walked directly; reading their state
  // on every pass keeps what calling their methods would give.
  if (InterpIterator* range = exactly<InterpIterator>(it)) {
    Ref<InterpIterator> keep(range);
    while (range->hasNext()) {
      checkBudget();
      // The counter is written straight into a cell only the locals hold,
      // without passing a value through memory on the way.
      const int32_t next = range->next();
      if (cell && cell->refCount() == 2 && locals.find(varName, hint) == cell.get())
        cell->r = Dynamic(next);
      else
        bindPass(varName, hint, cell, Dynamic(next));
      Pass pass = runBody(body);
      if (pass == Pass::Stop) break;
      if (pass == Pass::Leave) return;
    }
  } else if (runtime::ArrayIterator* items = exactly<runtime::ArrayIterator>(it)) {
    Ref<runtime::ArrayIterator> keep(items);
    while (items->hasNext()) {
      checkBudget();
      bindPass(varName, hint, cell, items->next());
      Pass pass = runBody(body);
      if (pass == Pass::Stop) break;
      if (pass == Pass::Leave) return;
    }
  } else if (runtime::ListViewIterator* list = exactly<runtime::ListViewIterator>(it)) {
    Ref<runtime::ListViewIterator> keep(list);
    while (list->hasNext()) {
      bindPass(varName, hint, cell, list->next());
      Pass pass = runBody(body);
      if (pass == Pass::Stop) break;
      if (pass == Pass::Leave) return;
    }
  } else {
    static const Symbol hasNextName("hasNext"), nextName("next");
    Dynamic hasNext = get(it, hasNextName);
    Dynamic next = get(it, nextName);
    for (;;) {
      checkBudget();
      Dynamic more = call(it, hasNext, {});
      if (more.isNull() || more.asInt() == 0) break;
      bindPass(varName, hint, cell, call(it, next, {}));
      Pass pass = runBody(body);
      if (pass == Pass::Stop) break;
      if (pass == Pass::Leave) return;
    }
  }
  cell = nullptr;
  restore(mark);
}

Dynamic Interp::makeIterator(const Dynamic& value) {
  if (exactly<InterpIterator>(value) || exactly<runtime::ArrayIterator>(value)) return value;
  Dynamic v = value;
  if (runtime::Array* a = v.asArray()) {
    v = Dynamic(a->iterator());
  } else {
    try {
      Dynamic method = get(v, iteratorName());
      if (method.asFunction()) v = call(v, method, {});
    } catch (const runtime::Error&) {
      // Anything that cannot give an iterator is tried as one itself.
    }
  }
  if (exactly<InterpIterator>(v) || exactly<runtime::ArrayIterator>(v)) return v;
  static const Symbol hasNextName("hasNext"), nextName("next");
  if (v.isNull() || get(v, hasNextName).isNull() || get(v, nextName).isNull())
    error(ErrorDef::make(ErrorDef::EInvalidIterator, Dynamic(v.toString())));
  return v;
}

}  // namespace tesmara::hscript
