#pragma once
// The interpreter's operator table: a map from operator text to handler, as
// reflection sees any StringMap, that also keeps the handlers of the known
// operators by number, so evaluating an operator needs no text lookup.

#include <array>

#include "runtime/Function.h"
#include "runtime/Map.h"
#include "tesmara/hscript/Operator.h"

namespace tesmara::hscript {

class Interp;

class OperatorTable : public runtime::StringMap {
 public:
  void construct(const Interp* owner) { owner_ = owner; }
  const Interp* owner() const { return owner_; }
  // The handler of a known binary operator, or null.
  runtime::Function* handler(Op op) const {
    auto i = static_cast<int>(op);
    return i >= 0 && i < kBinopCount ? fast_[static_cast<size_t>(i)].get() : nullptr;
  }
  // True while a known operator has the handler its interpreter made for it,
  // which the interpreter then evaluates itself.
  bool isDefault(Op op) const {
    auto i = static_cast<int>(op);
    return i >= 0 && i < kBinopCount && default_[static_cast<size_t>(i)];
  }
  void setDefault(Op op, Ref<runtime::Function> handler);
  void set(const Dynamic& key, Dynamic value) override;
  bool remove(const Dynamic& key) override;
  void clear() override;

 private:
  void note(const std::string& key, const Dynamic& value);
  const Interp* owner_ = nullptr;
  std::array<Ref<runtime::Function>, kBinopCount> fast_;
  std::array<Ref<runtime::Function>, kBinopCount> defaults_;
  std::array<bool, kBinopCount> default_{};
};

// A handler of the operator table: a binary operator, plain assignment or a
// compound assignment with its value function, evaluated by the interpreter
// it belongs to with the two operand nodes.
class OperatorHandler : public runtime::Function {
 public:
  void construct(Interp* interp, Op op, std::string text, Ref<runtime::Function> fop);
  Dynamic call(runtime::Args args) override;
  int32_t argCount() const override { return 2; }

 private:
  runtime::WeakRef<Interp> interp_;
  Op op_ = Op::Unknown;
  std::string text_;
  Ref<runtime::Function> fop_;  // compound assignments only
};

}  // namespace tesmara::hscript
