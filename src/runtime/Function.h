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
  // The number of declared parameters.
  virtual int32_t argCount() const { return 0; }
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
  void construct(std::function<Dynamic(Args)> fn, int32_t argCount = 0) {
    fn_ = std::move(fn);
    argCount_ = argCount;
  }
  Dynamic call(Args args) override { return fn_ ? fn_(args) : Dynamic(); }
  int32_t argCount() const override { return argCount_; }

 private:
  std::function<Dynamic(Args)> fn_;
  int32_t argCount_ = 0;
};

inline Ref<Function> makeFunction(std::function<Dynamic(Args)> fn, int32_t argCount = 0) {
  return make<NativeFunction>(std::move(fn), argCount);
}

}  // namespace runtime
