#pragma once
// Small pieces the interpreter's sources share on every step: a node read
// from a list and held while it runs, the exact type tests, whether a
// function value is one the interpreter runs in place, and the look-up of a
// global variable by the hash a name's shape keeps.

#include <cstring>
#include <string>
#include <typeinfo>

#include "runtime/ExactCast.h"
#include "runtime/Map.h"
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

template <class W>
inline bool sameWord(const char* p, const char* q) {
  W a, b;
  std::memcpy(&a, p, sizeof(W));
  std::memcpy(&b, q, sizeof(W));
  return a == b;
}

// Whether the first and the last `sizeof(W)` of `n` bytes (at least that
// many) are the same at `p` and `q`: the two overlap where `n` is short.
template <class W>
inline bool sameEnds(const char* p, const char* q, size_t n) {
  return sameWord<W>(p, q) && sameWord<W>(p + n - sizeof(W), q + n - sizeof(W));
}

// Names are short: comparing them in place, a few bytes at a time, costs
// less than the call the library's comparison makes.
inline bool sameText(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (!sameWord<uint64_t>(p + i, q + i)) return false;
    return sameWord<uint64_t>(p + n - 8, q + n - 8);
  }
  if (n >= 4) return sameEnds<uint32_t>(p, q, n);
  if (n >= 2) return sameEnds<uint16_t>(p, q, n);
  return n == 0 || p[0] == q[0];
}

// `Interp::findGlobal` in the map `variables`, made in place where a call
// reads its callee.
[[gnu::always_inline]] inline const Dynamic* findGlobal(const runtime::StringMap* variables,
                                                        const ExprShape& s) {
  if (!variables || s.name.isNull()) return nullptr;
  // The maps of this library put a name in the bucket of its hash modulo
  // their bucket count; one that did otherwise would only miss here, and
  // `resolve` would find the name.
  const auto& globals = variables->entries;
  const size_t buckets = globals.bucket_count();
  if (buckets != s.globalBuckets) {
    if (buckets == 0) return nullptr;
    s.globalBuckets = buckets;
    s.globalBucket = s.nameHash % buckets;
  }
  const std::string& name = s.name.str();
  for (auto it = globals.begin(s.globalBucket), end = globals.end(s.globalBucket); it != end; ++it)
    if (sameText(it->first, name)) return &it->second;
  return nullptr;
}

}  // namespace tesmara::hscript::detail
