#pragma once
// The interpreter's local variables: names bound to shared `LocalVar` cells.
// A name whose binding was put back to "no local" keeps its entry with a
// null cell, as the map the language describes does. Scripts keep few locals
// in scope, so a flat list searched from its newest end beats hashing; a
// copy (a function's captured locals, a call's own) shares the cells.
//
// A name has at most one entry, so where a name was found once is where it
// is found again as long as that entry still holds it: each site that reads
// or writes a local keeps the position of its last find as a hint, checked
// with one compare, and searches only when the hint fails.

#include <cstdint>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Symbol.h"
#include "tesmara/hscript/Expr.h"

namespace tesmara::hscript {

class Locals {
 public:
  struct Slot {
    runtime::Symbol name;
    Ref<LocalVar> var;
  };

  // The cell bound to `name`, or null when there is no local of that name.
  LocalVar* find(runtime::Symbol name) const {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
      if (it->name == name) return it->var.get();
    return nullptr;
  }
  // `find`, starting at the entry `hint`, which is set to where the name
  // was found.
  [[gnu::always_inline]] LocalVar* find(runtime::Symbol name, uint32_t& hint) const {
    if (hint < slots_.size() && slots_[hint].name == name) return slots_[hint].var.get();
    for (size_t i = slots_.size(); i-- > 0;) {
      if (slots_[i].name == name) {
        hint = static_cast<uint32_t>(i);
        return slots_[i].var.get();
      }
    }
    return nullptr;
  }
  // Binds `name` to `var` (null: no local), replacing an earlier binding.
  void set(runtime::Symbol name, Ref<LocalVar> var) {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
      if (it->name == name) {
        it->var = std::move(var);
        return;
      }
    }
    slots_.push_back({name, std::move(var)});
  }
  // `set`, starting at the entry `hint`, which is set to the name's entry.
  void set(runtime::Symbol name, Ref<LocalVar> var, uint32_t& hint) {
    if (hint >= slots_.size() || !(slots_[hint].name == name)) {
      size_t i = slots_.size();
      while (i-- > 0 && !(slots_[i].name == name)) {
      }
      if (i == static_cast<size_t>(-1)) {
        hint = static_cast<uint32_t>(slots_.size());
        slots_.push_back({name, std::move(var)});
        return;
      }
      hint = static_cast<uint32_t>(i);
    }
    slots_[hint].var = std::move(var);
  }
  // The bound cells of `other`, without the names that hold no local.
  void assignBound(const Locals& other) {
    slots_.clear();
    for (const Slot& s : other.slots_)
      if (s.var) slots_.push_back(s);
  }
  void clear() { slots_.clear(); }
  bool empty() const { return slots_.empty(); }

  // A finished call's list, kept for the next call of its depth: a cell
  // only this list holds, with no object in it, stays in its entry, as no
  // one can tell it from a fresh one once `rebind` fills it (a text in it is
  // let go of at once, a number or a Bool is left to be overwritten); every
  // other cell goes, `freeing` being called before one only this list holds
  // goes.
  template <class Freeing>
  [[gnu::always_inline]] void park(Freeing&& freeing) {
    for (Slot& s : slots_) {
      LocalVar* cell = s.var.get();
      if (!cell) continue;
      if (cell->refCount() == 1) {
        if (!cell->r.isObject()) [[likely]] {
          if (cell->r.isString()) cell->r = Dynamic();
          continue;
        }
        freeing();
      }
      s.var = nullptr;
    }
  }
  // Over a parked list, which no one else sees: binds the names `nameOf`
  // gives to cells of `values`, filling the emptied cells again, and drops
  // the rest of the list.
  template <class NameOf>
  [[gnu::always_inline]] void rebind(runtime::Args values, NameOf&& nameOf) {
    const size_t n = values.size();
    if (slots_.size() > n) slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(n), slots_.end());
    const size_t kept = slots_.size();
    size_t i = 0;
    for (; i < kept; ++i) {
      Slot& s = slots_[i];
      s.name = nameOf(i);
      if (LocalVar* cell = s.var.get()) [[likely]] {
        cell->r = values[i];
        cell->isConst = false;
      } else {
        s.var = runtime::make<LocalVar>(values[i], false);
      }
    }
    for (; i < n; ++i) slots_.push_back({nameOf(i), runtime::make<LocalVar>(values[i], false)});
  }
  friend void swap(Locals& a, Locals& b) noexcept { a.slots_.swap(b.slots_); }
  const std::vector<Slot>& slots() const { return slots_; }

 private:
  std::vector<Slot> slots_;
};

}  // namespace tesmara::hscript
