// The interpreter's operators: the operator table and its handlers, binary
// and unary operators, plain and compound assignment, and increments.

#include <array>
#include <utility>

#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Operators.h"
#include "runtime/Reflect.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/InterpIterator.h"
#include "tesmara/hscript/OperatorTable.h"

namespace tesmara::hscript {

using runtime::Symbol;
namespace ops = runtime::ops;

namespace {

EnumRef custom(const std::string& message) { return ErrorDef::make(ErrorDef::ECustom, Dynamic(message)); }

EnumRef invalidOp(std::string_view op) {
  return ErrorDef::make(ErrorDef::EInvalidOp, Dynamic(std::string(op)));
}

bool isCompound(Op op) { return op >= Op::AddAssign && op <= Op::NullCoalAssign; }

Dynamic nullCoalesce(const Dynamic& a, const Dynamic& b) { return a.isNull() ? b : a; }

// The value function of each compound assignment, by its operator.
runtime::Function* defaultFop(Op op) {
  using ValueOp = Dynamic (*)(const Dynamic&, const Dynamic&);
  static const auto table = [] {
    std::array<Ref<runtime::Function>, kBinopCount> fops;
    auto put = [&](Op op, ValueOp f) {
      fops[static_cast<size_t>(op)] = runtime::makeFunction(
          [f](runtime::Args a) {
            return f(a.size() > 0 ? a[0] : Dynamic(), a.size() > 1 ? a[1] : Dynamic());
          },
          2);
    };
    put(Op::AddAssign, &ops::add);
    put(Op::SubAssign, &ops::sub);
    put(Op::MulAssign, &ops::mul);
    put(Op::DivAssign, &ops::div);
    put(Op::ModAssign, &ops::mod);
    put(Op::AndAssign, &ops::bitAnd);
    put(Op::OrAssign, &ops::bitOr);
    put(Op::XorAssign, &ops::bitXor);
    put(Op::ShlAssign, &ops::shl);
    put(Op::ShrAssign, &ops::shr);
    put(Op::UShrAssign, &ops::ushr);
    put(Op::NullCoalAssign, &nullCoalesce);
    return fops;
  }();
  return table[static_cast<size_t>(op)].get();
}

Dynamic applyFop(runtime::Function* fop, const Dynamic& old, const Dynamic& value) {
  if (!fop) throw runtime::Error("Null Function Pointer");
  Dynamic pair[] = {old, value};
  return fop->call(pair);
}

// old + delta as increments count: text gets the number appended, anything
// else is a number.
Dynamic bumped(const Dynamic& old, int32_t delta) {
  if (old.isString()) return Dynamic(old.stringRef() + std::to_string(delta));
  return Dynamic(old.asFloat() + delta);
}

// The exact sum or difference of two Ints as the value rules carry it: only
// -1 to 255 stay an Int (see Dynamic(double)).
Dynamic wholeResult(int64_t r) {
  return r >= -1 && r < 256 ? Dynamic(static_cast<int32_t>(r)) : Dynamic::rawFloat(static_cast<double>(r));
}

// The six comparisons of two numbers of one kind; false for any other
// operator. Not-equal is the negation of equal, so NaN differs from all.
template <class T>
[[gnu::always_inline]] inline bool compares(Op op, T x, T y, bool& answer) {
  switch (op) {
    case Op::Eq:
      answer = x == y;
      return true;
    case Op::NotEq:
      answer = !(x == y);
      return true;
    case Op::Lt:
      answer = x < y;
      return true;
    case Op::Lte:
      answer = x <= y;
      return true;
    case Op::Gt:
      answer = x > y;
      return true;
    case Op::Gte:
      answer = x >= y;
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- The table ----

void OperatorTable::note(const std::string& key, const Dynamic& value) {
  int i = static_cast<int>(operatorOf(key));
  if (i < 0 || i >= kBinopCount) return;
  auto k = static_cast<size_t>(i);
  fast_[k] = Ref<runtime::Function>(value.asFunction());
  default_[k] = fast_[k] && fast_[k] == defaults_[k];
}

void OperatorTable::setDefault(Op op, Ref<runtime::Function> handler) {
  auto k = static_cast<size_t>(op);
  defaults_[k] = std::move(handler);
  default_[k] = fast_[k] && fast_[k] == defaults_[k];
}

void OperatorTable::set(const Dynamic& key, Dynamic value) {
  note(key.toString(), value);
  StringMap::set(key, std::move(value));
}

bool OperatorTable::remove(const Dynamic& key) {
  note(key.toString(), Dynamic());
  return StringMap::remove(key);
}

void OperatorTable::clear() {
  fast_ = {};
  default_ = {};
  StringMap::clear();
}

void OperatorHandler::construct(Interp* interp, Op op, std::string text, Ref<runtime::Function> fop) {
  interp_ = runtime::WeakRef<Interp>(interp);
  op_ = op;
  text_ = std::move(text);
  fop_ = std::move(fop);
}

Dynamic OperatorHandler::call(runtime::Args args) {
  if (!interp_ || interp_->dying()) throw runtime::Error("The interpreter of operator " + text_ + " is gone");
  Ref<Interp> interp = interp_.lock();
  Expr* left = args.size() > 0 ? args[0].as<Expr>() : nullptr;
  Expr* right = args.size() > 1 ? args[1].as<Expr>() : nullptr;
  Dynamic v;
  if (fop_)
    v = interp->evalAssignOp(text_, fop_.get(), left, right);
  else
    v = interp->binop(op_, left, right);
  if (interp->stopped()) interp->throwSignal();
  return v;
}

void Interp::initOps() {
  auto table = runtime::make<OperatorTable>(this);
  binops = table;
  ops_ = table.get();
  for (int i = 0; i < kBinopCount; ++i) {
    auto op = static_cast<Op>(i);
    if (isCompound(op)) {
      assignOp(std::string(operatorText(op)), Ref<runtime::Function>(defaultFop(op)));
    } else {
      table->set(Dynamic(std::string(operatorText(op))),
                 Dynamic(runtime::make<OperatorHandler>(this, op, std::string(operatorText(op)), nullptr)));
    }
    table->setDefault(op, Ref<runtime::Function>(table->handler(op)));
  }
}

void Interp::assignOp(const std::string& op, Ref<runtime::Function> fop) {
  binops->set(Dynamic(op), Dynamic(runtime::make<OperatorHandler>(this, operatorOf(op), op, std::move(fop))));
}

// ---- Binary and unary operators ----

Dynamic Interp::evalBinop(const ExprShape& s) {
  if (ops_ && ops_->isDefault(s.op)) return binop(s.op, s.child[0], s.child[1]);
  runtime::Function* handler = ops_ && static_cast<int>(s.op) >= 0 && static_cast<int>(s.op) < kBinopCount
                                   ? ops_->handler(s.op)
                                   : binops->get(Dynamic(s.name.str())).asFunction();
  if (!handler) error(invalidOp(s.name.str()));
  Ref<runtime::Function> keep(handler);
  Dynamic operands[] = {Dynamic(s.child[0]), Dynamic(s.child[1])};
  return keep->call(operands);
}

template <Op op>
[[gnu::always_inline]] inline Dynamic Interp::arithmetic(Expr* left, Expr* right) {
  Dynamic a = evalOperand(left);
  if (stopped()) return Dynamic();
  Dynamic b = evalOperand(right);
  if (stopped()) return Dynamic();
  return numbers<op>(a, b);
}

template <Op op>
[[gnu::always_inline]] inline Dynamic Interp::numbers(const Dynamic& a, const Dynamic& b) {
  if (a.isInt() && b.isInt()) {
    // Two Ints: sums, differences and compares are exact without the
    // trip through double and back.
    int32_t x = a.asInt(), y = b.asInt();
    if (op == Op::Add) return wholeResult(int64_t{x} + y);
    if (op == Op::Sub) return wholeResult(int64_t{x} - y);
    if (bool answer; compares(op, x, y, answer)) return Dynamic(answer);
  }
  if (a.isNumber() && b.isNumber()) {
    // Two numbers: the value rules reduce to double arithmetic and compares.
    double x = a.asFloat(), y = b.asFloat();
    switch (op) {
      case Op::Add:
        return Dynamic(x + y);
      case Op::Sub:
        return Dynamic(x - y);
      case Op::Mul:
        return Dynamic(x * y);
      case Op::Div:
        return Dynamic(x / y);
      default:
        break;
    }
    if (bool answer; compares(op, x, y, answer)) return Dynamic(answer);
  }
  return combine(op, a, b);
}

namespace {

// Whether a node is read without running anything (a name or a constant),
// told from its kind as it stands now rather than from its shape: a tree
// made cyclic through reflection may hold the node whose shape is being
// taken.
bool readInPlace(const Expr* e) {
  const runtime::EnumValue* kind = e ? e->e.get() : nullptr;
  return kind && kind->enumInfo() == ExprDef::info() &&
         (kind->index() == ExprDef::EConst || kind->index() == ExprDef::EIdent);
}

}  // namespace

// The number a local or a constant operand holds, read where it lies; null
// for any other operand, or one that holds no number.
[[gnu::always_inline]] inline const Dynamic* Interp::numberAt(Expr* e) const {
  if (!e) return nullptr;
  const ExprShape& s = e->shape();
  const Dynamic* v = nullptr;
  if (s.kind == ExprDef::EConst)
    v = &s.value;
  else if (s.kind == ExprDef::EIdent)
    if (LocalVar* local = locals.find(s.name, s.slot)) v = &local->r;
  return v && v->isNumber() ? v : nullptr;
}

template <Op op>
[[gnu::noinline]] Dynamic Interp::runArithmetic(Interp& in, const ExprShape& s) {
  if (in.ops_ && in.ops_->isDefault(op)) [[likely]]
    return in.arithmetic<op>(s.child[0], s.child[1]);
  return in.evalBinop(s);
}

template <Op op>
Dynamic Interp::runNumbers(Interp& in, const ExprShape& s) {
  // Operands that each hold a number in a local or a constant are used
  // where they lie: reading them runs nothing and combining numbers runs no
  // script, so nothing can change them meanwhile. Their two steps and the
  // last node entered are what evaluating them would leave. Operands of any
  // other kind, ones rewritten since the shape was taken too, take the
  // general way, out of line so that this way keeps no frame.
  if (in.ops_ && in.ops_->isDefault(op) && in.steps_ >= 2) [[likely]]
    if (const Dynamic* x = in.numberAt(s.child[0]))
      if (const Dynamic* y = in.numberAt(s.child[1])) {
        in.steps_ -= 2;
        in.cur_ = s.child[1];
        return in.numbers<op>(*x, *y);
      }
  return runArithmetic<op>(in, s);
}

// ---- Conditions ----

// Everything is looked at before anything is done, so a condition that
// takes the general way is evaluated as if this had not been: then the
// node is entered and its operands counted as evaluating them would, the
// last node entered being the right operand.
template <Op op>
[[gnu::always_inline]] inline int Interp::testNumbers(Expr* c, const ExprShape& s) {
  if (s.run != &Interp::runNumbers<op> || !(ops_ && ops_->isDefault(op)) || steps_ < 3) return -1;
  const Dynamic* x = numberAt(s.child[0]);
  if (!x) return -1;
  const Dynamic* y = numberAt(s.child[1]);
  if (!y) return -1;
  enterNode(c);
  steps_ -= 2;
  cur_ = s.child[1];
  bool answer = false;
  if (x->isInt() && y->isInt())
    compares(op, x->asInt(), y->asInt(), answer);
  else
    compares(op, x->asFloat(), y->asFloat(), answer);
  return answer ? 1 : 0;
}

[[gnu::always_inline]] inline int Interp::testInPlace(Expr* c) {
  if (!c) return -1;
  const ExprShape& s = c->shape();
  if (s.kind != ExprDef::EBinop) return -1;
  switch (s.op) {
    case Op::Eq: return testNumbers<Op::Eq>(c, s);
    case Op::NotEq: return testNumbers<Op::NotEq>(c, s);
    case Op::Gte: return testNumbers<Op::Gte>(c, s);
    case Op::Lte: return testNumbers<Op::Lte>(c, s);
    case Op::Gt: return testNumbers<Op::Gt>(c, s);
    case Op::Lt: return testNumbers<Op::Lt>(c, s);
    default: return -1;
  }
}

Dynamic Interp::runBranch(Interp& in, const ExprShape& s) {
  Dynamic cond;  // held while the branch runs
  int holds = in.testInPlace(s.child[0]);
  if (holds < 0) {
    cond = in.evalOperand(s.child[0]);
    if (in.stopped()) return Dynamic();
    holds = cond.isTrue() ? 1 : 0;
  }
  // A branch that is a name or a constant is taken as an operand is.
  if (holds) return in.evalOperand(s.child[1]);
  return s.child[2] ? in.evalOperand(s.child[2]) : Dynamic();
}

ExprShape::Run Interp::arithmeticRun(const ExprShape& s) {
  // Each operator's own run, made once for it, so that no visit asks which
  // operator it is; a node whose operands are both a name or a constant
  // when its shape is taken gets the run that reads them in place.
  static constexpr auto runs = []<int... I>(std::integer_sequence<int, I...>) {
    return std::array<ExprShape::Run, sizeof...(I)>{&Interp::runArithmetic<static_cast<Op>(I)>...};
  }(std::make_integer_sequence<int, static_cast<int>(Op::BoolOr)>());
  static constexpr auto inPlace = []<int... I>(std::integer_sequence<int, I...>) {
    return std::array<ExprShape::Run, sizeof...(I)>{&Interp::runNumbers<static_cast<Op>(I)>...};
  }(std::make_integer_sequence<int, static_cast<int>(Op::BoolOr)>());
  auto i = static_cast<size_t>(static_cast<int>(s.op));
  if (static_cast<int>(s.op) < 0 || i >= runs.size()) return nullptr;
  return readInPlace(s.child[0]) && readInPlace(s.child[1]) ? inPlace[i] : runs[i];
}

Dynamic Interp::binop(Op op, Expr* left, Expr* right) {
  // The arithmetic, bit and comparison operators come first in the
  // numbering and are the common case: both operands, then the value.
  if (op < Op::BoolOr) {
    switch (op) {
#define TESMARA_ARITHMETIC(name) \
  case Op::name:                 \
    return arithmetic<Op::name>(left, right);
      TESMARA_ARITHMETIC(Add)
      TESMARA_ARITHMETIC(Sub)
      TESMARA_ARITHMETIC(Mul)
      TESMARA_ARITHMETIC(Div)
      TESMARA_ARITHMETIC(Mod)
      TESMARA_ARITHMETIC(And)
      TESMARA_ARITHMETIC(Or)
      TESMARA_ARITHMETIC(Xor)
      TESMARA_ARITHMETIC(Shl)
      TESMARA_ARITHMETIC(Shr)
      TESMARA_ARITHMETIC(UShr)
      TESMARA_ARITHMETIC(Eq)
      TESMARA_ARITHMETIC(NotEq)
      TESMARA_ARITHMETIC(Gte)
      TESMARA_ARITHMETIC(Lte)
      TESMARA_ARITHMETIC(Gt)
      TESMARA_ARITHMETIC(Lt)
#undef TESMARA_ARITHMETIC
      default:
        return arithmetic<Op::Unknown>(left, right);
    }
  }
  switch (op) {
    case Op::Assign:
      return assign(left, right);
    case Op::BoolOr:
    case Op::BoolAnd: {
      Dynamic a = evalOperand(left);
      if (stopped()) return Dynamic();
      if (a.isTrue() == (op == Op::BoolOr)) return Dynamic(op == Op::BoolOr);
      Dynamic b = evalOperand(right);
      if (stopped()) return Dynamic();
      return Dynamic(b.isTrue());
    }
    case Op::NullCoal: {
      Dynamic a = evalOperand(left);
      if (stopped() || !a.isNull()) return a;
      return evalOperand(right);
    }
    case Op::Interval:
      return Dynamic(makeRange(left, right));
    default:
      break;
  }
  if (isCompound(op)) return evalAssignOp(std::string(operatorText(op)), defaultFop(op), left, right);
  error(invalidOp(operatorText(op)));
}

Ref<InterpIterator> Interp::makeRange(Expr* left, Expr* right) {
  // Nearly every range is made for one loop and let go when it ends; a
  // range only this interpreter still holds is made again in place. It is
  // taken before its bounds are evaluated, so a range those make is another.
  for (const Ref<InterpIterator>& spare : spareRanges_) {
    if (spare->refCount() != 1) continue;
    Ref<InterpIterator> range = spare;
    range->construct(this, left, right);
    return range;
  }
  auto range = runtime::make<InterpIterator>(this, left, right);
  if (spareRanges_.size() < kSpareRanges) spareRanges_.push_back(range);
  return range;
}

Dynamic Interp::combine(Op op, const Dynamic& a, const Dynamic& b) {
  switch (op) {
    case Op::Add: {
      checkTextSum(a, b);
      Dynamic sum = ops::add(a, b);
      chargeText(sum);
      return sum;
    }
    case Op::Sub:
      return ops::sub(a, b);
    case Op::Mul:
      return ops::mul(a, b);
    case Op::Div:
      return ops::div(a, b);
    case Op::Mod:
      return ops::mod(a, b);
    case Op::And:
      return ops::bitAnd(a, b);
    case Op::Or:
      return ops::bitOr(a, b);
    case Op::Xor:
      return ops::bitXor(a, b);
    case Op::Shl:
      return ops::shl(a, b);
    case Op::Shr:
      return ops::shr(a, b);
    case Op::UShr:
      return ops::ushr(a, b);
    case Op::Eq:
      return Dynamic(a == b);
    case Op::NotEq:
      return Dynamic(!(a == b));
    case Op::Gte:
      return Dynamic(ops::ge(a, b));
    case Op::Lte:
      return Dynamic(ops::le(a, b));
    case Op::Gt:
      return Dynamic(ops::gt(a, b));
    case Op::Lt:
      return Dynamic(ops::lt(a, b));
    default:
      error(invalidOp(operatorText(op)));
  }
}

Dynamic Interp::evalUnop(const ExprShape& s) {
  bool prefix = s.flag;
  switch (s.op) {
    case Op::Increment:
      return increment(s.child[0], prefix, 1);
    case Op::Decrement:
      return increment(s.child[0], prefix, -1);
    case Op::Not:
    case Op::Sub:
    case Op::BitNot: {
      Dynamic v = eval(s.child[0]);
      if (stopped()) return Dynamic();
      if (s.op == Op::Not) return Dynamic(!v.isTrue());
      return s.op == Op::Sub ? ops::neg(v) : ops::bitNot(v);
    }
    default:
      error(invalidOp(s.name.str()));
  }
}

// ---- Assignment ----

void Interp::storeIdentifier(Symbol name, LocalVar* local, const Dynamic& v) {
  if (!local) {
    variables->entries[name.str()] = v;
  } else if (local->isConst) {
    warn(custom("Cannot reassign final, for constant expression -> " + name.str()));
  } else {
    local->r = v;
  }
}

Dynamic Interp::assign(Expr* left, Expr* right) {
  Dynamic v = evalOperand(right);
  if (stopped()) return Dynamic();
  const ExprShape* target = left ? &left->shape() : nullptr;
  if (target && target->kind == ExprDef::EIdent) [[likely]] {
    // A local, the commonest target, asked for before any other kind.
    LocalVar* local = locals.find(target->name, target->slot);
    if (local && !local->isConst)
      local->r = v;
    else
      storeIdentifier(target->name, local, v);
    return v;
  }
  switch (target ? target->kind : -1) {
    case ExprDef::EField: {
      Dynamic object = eval(target->child[0]);
      if (stopped()) return Dynamic();
      if (object.isNull()) {
        if (target->flag) return Dynamic();
        error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(target->name.str())));
      }
      Site site(*this, *target);
      v = set(object, target->name, v);
      break;
    }
    case ExprDef::EArray: {
      Dynamic object = eval(target->child[0]);
      if (stopped()) return Dynamic();
      Dynamic index = eval(target->child[1]);
      if (stopped()) return Dynamic();
      indexWrite(object, index, v);
      break;
    }
    default:
      error(invalidOp("="));
  }
  return v;
}

Dynamic Interp::evalAssignOp(const std::string& op, runtime::Function* fop, Expr* left, Expr* right) {
  const ExprShape* target = left ? &left->shape() : nullptr;
  switch (target ? target->kind : -1) {
    case ExprDef::EIdent: {
      Ref<LocalVar> local(locals.find(target->name, target->slot));
      Dynamic old = eval(left);
      if (stopped()) return Dynamic();
      Dynamic value = eval(right);
      if (stopped()) return Dynamic();
      checkTextSum(old, value);
      Dynamic next = applyFop(fop, old, value);
      chargeText(next);
      storeIdentifier(target->name, local.get(), next);
      return next;
    }
    case ExprDef::EField: {
      Dynamic object = eval(target->child[0]);
      if (stopped()) return Dynamic();
      if (object.isNull()) {
        if (target->flag) return Dynamic();
        error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(target->name.str())));
      }
      Dynamic old = get(object, target->name);
      Dynamic value = eval(right);
      if (stopped()) return Dynamic();
      checkTextSum(old, value);
      Dynamic next = applyFop(fop, old, value);
      chargeText(next);
      return set(object, target->name, next);
    }
    case ExprDef::EArray: {
      Dynamic object = eval(target->child[0]);
      if (stopped()) return Dynamic();
      Dynamic index = eval(target->child[1]);
      if (stopped()) return Dynamic();
      Dynamic old = indexRead(object, index);
      Dynamic value = eval(right);
      if (stopped()) return Dynamic();
      checkTextSum(old, value);
      Dynamic next = applyFop(fop, old, value);
      chargeText(next);
      indexWrite(object, index, next);
      return next;
    }
    default:
      error(invalidOp(op));
  }
}

Dynamic Interp::increment(Expr* e, bool prefix, int32_t delta) {
  if (!e) error(invalidOp(delta > 0 ? "++" : "--"));
  setCurrentExpr(Ref<Expr>(e));
  const ExprShape& s = e->shape();
  switch (s.kind) {
    case ExprDef::EIdent: {
      Ref<LocalVar> local(locals.find(s.name, s.slot));
      Dynamic old = local ? local->r : resolve(s.name);
      Dynamic next = bumped(old, delta);
      if (!local)
        variables->entries[s.name.str()] = next;
      else if (local->isConst)
        error(custom("Cannot reassign final, for constant expression -> " + s.name.str()));
      else
        local->r = next;
      return prefix ? next : old;
    }
    case ExprDef::EField: {
      Dynamic object = eval(s.child[0]);
      if (stopped()) return Dynamic();
      if (object.isNull()) {
        if (s.flag) return Dynamic();
        error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(s.name.str())));
      }
      Dynamic old = get(object, s.name);
      Dynamic next = bumped(old, delta);
      set(object, s.name, next);
      return prefix ? next : old;
    }
    case ExprDef::EArray: {
      Dynamic object = eval(s.child[0]);
      if (stopped()) return Dynamic();
      Dynamic index = eval(s.child[1]);
      if (stopped()) return Dynamic();
      int32_t old = indexRead(object, index).asInt();
      int32_t next = runtime::num::add(old, delta);
      indexWrite(object, index, Dynamic(next));
      return Dynamic(prefix ? next : old);
    }
    default:
      error(invalidOp(delta > 0 ? "++" : "--"));
  }
}

}  // namespace tesmara::hscript
