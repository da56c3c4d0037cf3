#pragma once
// A callable value. Functions compare by identity, except bound methods: the
// same method bound to the same object twice is one listener.

#include <functional>

#include "runtime/Args.h"
#include "runtime/Dynamic.h"

namespace runtime {

class Function : public Object {
  RUNTIME_OBJECT(Function)
 public:
  virtual Dynamic call(Args args) = 0;
  Dynamic call() { return call(Args()); }
  // Value equality of callbacks.
  virtual bool sameAs(const Function& other) const { return this == &other; }
  std::string toString() const override { return "#function"; }

  static bool same(const Function* a, const Function* b) {
    if (a == b) return true;
    return a && b && a->sameAs(*b);
  }
};

// A function written in place: equal only to itself.
class NativeFunction : public Function {
 public:
  void construct(std::function<Dynamic(Args)> fn) { fn_ = std::move(fn); }
  Dynamic call(Args args) override { return fn_ ? fn_(args) : Dynamic(); }

 private:
  std::function<Dynamic(Args)> fn_;
};

inline Ref<Function> makeFunction(std::function<Dynamic(Args)> fn) {
  return make<NativeFunction>(std::move(fn));
}

}  // namespace runtime
