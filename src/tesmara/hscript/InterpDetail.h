#pragma once
// Small pieces the interpreter's sources share on every step: a node read
// from a list and held while it runs, the exact type tests, and whether a
// function value is one the interpreter runs in place.

#include <typeinfo>

#include "runtime/ExactCast.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/ScriptFunction.h"

namespace tesmara::hscript::detail {

// A node held in a list (a block's statements, a call's arguments); the
// cheap type test first, since nearly every item is one.
[[gnu::always_inline]] inline Expr* nodeOf(const Dynamic& v) {
  runtime::Object* o = v.asObject();
  if (!o) return nullptr;
  // By the address of the type record: `==` on two records compares their
  // names whenever the addresses differ.
  if (runtime::typeRecordOf(*o) == &typeid(Expr)) return static_cast<Expr*>(o);
  return dynamic_cast<Expr*>(o);
}

// Whether `o` is exactly a `T`, by the address of its type record: `==` on
// two records compares their names whenever the addresses differ, which
// costs more than the reads this guards.
template <class T>
inline bool exactly(const runtime::Object& o) {
  return runtime::typeRecordOf(o) == &typeid(T);
}

// A node held while it runs. Letting go of it may free the current node,
// which can lie inside it, so the current node is pinned first when this is
// the last hold on the node; otherwise letting go frees nothing.
class HeldNode {
 public:
  [[gnu::always_inline]] HeldNode(Interp& interp, Expr* node) : interp_(interp), node_(node) {}
  HeldNode(const HeldNode&) = delete;
  HeldNode& operator=(const HeldNode&) = delete;
  [[gnu::always_inline]] ~HeldNode() {
    if (const Expr* node = node_.get(); node && node->refCount() == 1) interp_.pin();
  }
  Expr* get() const { return node_.get(); }
  Expr* operator->() const { return node_.get(); }
  explicit operator bool() const { return static_cast<bool>(node_); }

 private:
  Interp& interp_;
  Ref<Expr> node_;
};

// One of `interp`'s own functions, which is alive while it runs.
inline bool ownFunction(const Interp& interp, const ScriptFunction* f) {
  return f->interp.get() == &interp && !f->released;
}

// `f` when it is a function `interp` made itself and can run in place.
inline ScriptFunction* ownFunction(const Interp& interp, const Dynamic& f) {
  runtime::Object* fn = f.asObject();
  if (!fn || !exactly<ScriptFunction>(*fn)) return nullptr;
  auto* script = static_cast<ScriptFunction*>(fn);
  return ownFunction(interp, script) ? script : nullptr;
}

}  // namespace tesmara::hscript::detail
