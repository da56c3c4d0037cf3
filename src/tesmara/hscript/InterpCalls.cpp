// The interpreter's calls: a call node's arguments and callee, and the
// call of a function the interpreter made itself, from binding its
// parameters to leaving its frame. Its own source, so that the helpers of the
// commonest call stay inlined into it.

#include "runtime/ScriptBudget.h"
#include "tesmara/hscript/ArgumentList.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/InterpDetail.h"
#include "tesmara/hscript/ScriptFunction.h"
#include "tesmara/hscript/StackGuard.h"

namespace tesmara::hscript {

using detail::HeldNode;
using detail::nodeOf;
using detail::ownFunction;
using runtime::Args;
using runtime::Array;

namespace {

EnumRef custom(const std::string& message) { return ErrorDef::make(ErrorDef::ECustom, Dynamic(message)); }

}  // namespace

[[gnu::always_inline]] inline bool Interp::evalArguments(Array* items, ArgumentList& out) {
  if (!items) return true;
  for (size_t i = 0; i < items->items.size(); ++i) {
    HeldNode item(*this, nodeOf(items->items[i]));
    out.emplace([&] [[gnu::always_inline]] { return evalOperand(item.get()); });
    if (stopped()) return false;
  }
  return true;
}

// A function's body, as `eval` would run it. A body that is one `return`
// gives its value straight back: the node is entered as `eval` enters it,
// and its signal, which the caller would take at once, is never raised. A
// signal its value raises is left for the caller as the `return` would
// leave it.
[[gnu::always_inline]] inline Dynamic Interp::evalBody(Expr* body) {
  if (!body) [[unlikely]]
    missingExpression();
  // The call checked the native stack just before, in this frame.
  const ExprShape& s = body->shape();
  if (--steps_ < 0) [[unlikely]]
    outOfSteps();
  cur_ = body;
  if (s.kind == ExprDef::EReturn && s.child[0]) {
    Expr* value = s.child[0];
    const ExprShape& v = value->shape();
    if (--steps_ < 0) [[unlikely]]
      outOfSteps();
    cur_ = value;
    return v.run(*this, v);
  }
  return s.run(*this, s);
}

[[gnu::always_inline]] inline Dynamic Interp::evalBodyTakingSignal(Expr* body) {
  try {
    return evalBody(body);
  } catch (const runtime::Error& thrown) {
    if (!takeSignal(thrown)) throw;
  }
  return Dynamic();
}

[[gnu::always_inline]] inline void Interp::bindParameters(const ScriptFunction& f, Args args) {
  // The call's list is the parked list of the last call at this depth. A
  // function made where no local was bound captured nothing: parameters of
  // distinct names then take its entries in order, without looking for an
  // earlier binding of their name.
  if (f.captured.empty() && f.distinctParams) [[likely]] {
    locals.rebind(args, [&f](size_t i) { return f.params[i].name; });
    return;
  }
  locals.assignBound(f.captured);
  for (size_t i = 0; i < args.size(); ++i) locals.set(f.params[i].name, newLocal(args[i]));
}

[[gnu::always_inline]] inline Dynamic Interp::callOwn(ScriptFunction& f, Args args) {
  // Most calls pass one argument per parameter; the others take one step
  // more to bind theirs.
  if (args.size() != f.params.size()) [[unlikely]]
    return callBinding(f, args);
  return runCall(f, args);
}

Dynamic Interp::callFunction(ScriptFunction& f, Args args) { return callOwn(f, args); }

[[gnu::always_inline]] inline Dynamic Interp::runCall(ScriptFunction& f, Args args) {
  if (StackGuard::exhausted()) stackOverflow();
  checkBudget();
  Ref<ScriptFunction> keep(&f);  // and with it the body, whatever the script drops
  // Letting go of `keep` frees the body, which may hold the current node,
  // only when it is the last hold on the function.
  struct PinIfLast {
    Interp& interp;
    const ScriptFunction& f;
    ~PinIfLast() {
      if (f.refCount() == 1) interp.pin();
    }
  } pinned{*this, f};
  // The caller's locals wait in the frame of this depth, which swaps them
  // for the list the frame kept: its room and cells are reused call after
  // call.
  if (frames_.begin() + static_cast<std::ptrdiff_t>(frameTop_) == frames_.end()) frames_.emplace_back();
  const size_t frame = frameTop_++;
  struct FrameExit {
    Interp& interp;
    size_t frame;
    ~FrameExit() {
      --interp.frameTop_;
      // Deep recursion keeps no room beyond a few dozen frames.
      if (frame >= kKeptFrames && frame + 1 == interp.frames_.size()) interp.frames_.pop_back();
    }
  } exit{*this, frame};
  swap(locals, frames_[frame]);
  const int32_t callerDepth = depth++;
  bindParameters(f, args);
  const size_t mark = declared.size();
  const size_t made = pending_.size();
  // What a failure leaves, as the call's frame unwinds.
  struct FailureExit {
    Interp& interp;
    size_t frame, made;
    int32_t callerDepth;
    bool ended = false;
    ~FailureExit() {
      if (!ended) [[unlikely]]
        interp.leaveFailedCall(frame, made, callerDepth);
    }
  } failure{*this, frame, made, callerDepth};
  // The body runs here rather than through `exprReturn`: one frame less on
  // every call, with the same ending.
  Dynamic result = evalBodyTakingSignal(f.body.get());
  if (signal_ == Signal::Return) {
    signal_ = Signal::None;
    result = std::move(returnValue);
  } else if (stopped()) [[unlikely]] {
    takeReturn();  // a `break` or `continue` outside a loop
  }
  failure.ended = true;
  // Putting declarations back, as breaking the cycles of functions made
  // here below, lets go of cells that may hold the current node.
  if (declared.size() > mark) [[unlikely]] {
    pin();
    restore(mark);
  }
  locals.park([this] { pin(); });
  swap(locals, frames_[frame]);
  depth = callerDepth;
  // Functions kept alive by the result, or reaching the caller's cells, are
  // looked at again when the caller returns.
  if (pending_.size() > made) [[unlikely]] {
    pin();
    releaseIsolated(made);
  }
  if (depth == 0) pending_.clear();
  return result;
}

void Interp::leaveFailedCall(size_t frame, size_t made, int32_t callerDepth) {
  pin();  // what the cleanup lets go of may hold the failing node
  if (inTry) {
    locals = std::move(frames_[frame]);
    depth = callerDepth;
  } else {
    // The failing call's locals stay for whoever looks at the failure; the
    // caller's go.
    frames_[frame].clear();
  }
  pending_.resize(std::min(pending_.size(), made));
}

[[gnu::noinline]] Dynamic Interp::callBinding(ScriptFunction& f, Args args) {
  if (static_cast<int32_t>(args.size()) < f.minArgs)
    error(custom(countMessage(args.size(), f.minArgs,
                              f.name.isNull() ? "" : " for function '" + f.name.toString() + "'")));
  std::vector<Dynamic> bound = bindArguments(args, f.params, f.minArgs);
  return callFunction(f, bound);
}

[[gnu::always_inline]] inline Dynamic Interp::evalCall(const ExprShape& s) {
  ArgumentList args;
  if (!evalArguments(s.list, args)) return Dynamic();
  Expr* callee = s.child[0];
  if (callee && callee->shape().kind == ExprDef::EIdent) [[likely]] {
    // A named function, entered as `evalOperand` enters a name, is called
    // where the name holds it: the call keeps the function alive itself, and
    // nothing runs between the read and that.
    const ExprShape& name = callee->shape();
    if (--steps_ < 0) outOfSteps();
    cur_ = callee;
    const Dynamic* held = nullptr;
    if (LocalVar* local = locals.find(name.name, name.slot))
      held = &local->r;
    else
      held = detail::findGlobal(variables.get(), name);
    if (held) [[likely]]
      if (ScriptFunction* script = ownFunction(*this, *held)) [[likely]]
        return callOwn(*script, args.args());
    return callNamed(name, held, args.args());
  }
  return callValue(callee, args.args());
}

// Out of line, so that the call of a script's own function above keeps its
// helpers inlined.
[[gnu::noinline]] Dynamic Interp::callNamed(const ExprShape& name, const Dynamic* held, Args args) {
  Dynamic f = held ? *held : resolve(name.name);
  return call(Dynamic(), f, args);
}

[[gnu::noinline]] Dynamic Interp::callValue(Expr* callee, Args args) {
  if (callee && callee->shape().kind == ExprDef::EField) {
    const ExprShape& field = callee->shape();
    Dynamic target = evalOperand(field.child[0]);
    if (stopped()) return Dynamic();
    if (target.isNull()) {
      if (field.flag) return Dynamic();
      error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(field.name.str())));
    }
    Ref<Expr> held(callee);
    PinOnExit pinned{*this};
    Site site(*this, field);
    return fcall(target, field.name, args);
  }
  Dynamic f = evalOperand(callee);
  if (stopped()) return Dynamic();
  // What `call` would do first, without its layer.
  if (ScriptFunction* script = ownFunction(*this, f)) return callFunction(*script, args);
  return call(Dynamic(), f, args);
}

Dynamic Interp::evalNew(const ExprShape& s) {
  ArgumentList args;
  if (!evalArguments(s.list, args)) return Dynamic();
  return cnew(s.name.str(), args.args());
}

Dynamic Interp::runCallNode(Interp& in, const ExprShape& s) { return in.evalCall(s); }

}  // namespace tesmara::hscript
