/*
 * Keeps an ordered list of listeners and calls them with the arguments of a dispatch. The arity
 * classes pass their values to dispatchArgs, which walks the list by index while listeners may
 * add, remove or destroy. Single removals made while processingListeners is set wait in
 * pendingRemove, and finishPass carries them out when the walk ends, normally or by an exception.
 * A destroyed signal takes no listeners and dispatches nothing.
 */
#include "flixel/util/FlxSignal.h"

#include <algorithm>

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::util {
namespace {

using runtime::Dynamic;
using runtime::Function;
using runtime::Ref;

// A signal's own dispatch as a value. The signal owns it, so it refers back
// weakly; calling it after the signal is gone does nothing.
class SignalDispatch : public Function {
 public:
  void construct(FlxBaseSignal* signal) { signal_ = runtime::WeakRef<FlxBaseSignal>(signal); }
  Dynamic call(runtime::Args args) override {
    // lock() gives a strong reference that holds the signal for the whole call, or null once it is
    // gone.
    if (Ref<FlxBaseSignal> signal = signal_.lock()) signal->dispatchArgs(args);
    return Dynamic();
  }

 private:
  runtime::WeakRef<FlxBaseSignal> signal_;
};

bool sameListener(const Ref<Function>& a, const Ref<Function>& b) { return Function::same(a.get(), b.get()); }

Dynamic handlerArray(const std::vector<Ref<FlxSignalHandler>>& list, bool destroyed) {
  // Null tells a destroyed signal from one without listeners, which gives an empty array. The
  // array is a new list, so editing it leaves the signal's own list alone, but its elements are
  // the live handlers.
  if (destroyed) return Dynamic();
  auto array = runtime::makeArray();
  for (const auto& h : list) array->items.emplace_back(h);
  return Dynamic(array);
}

}  // namespace

void FlxSignalHandler::construct(Ref<Function> listener_, bool dispatchOnce_) {
  listener = std::move(listener_);
  dispatchOnce = dispatchOnce_;
}

Dynamic FlxBaseSignal::get_handlers() const { return handlerArray(handlers, destroyed_); }
Dynamic FlxBaseSignal::get_pendingRemove() const { return handlerArray(pendingRemove, destroyed_); }

void FlxBaseSignal::construct() { dispatch = runtime::make<SignalDispatch>(this); }

void FlxBaseSignal::add(const FunctionRef& listener) {
  if (listener) registerListener(listener, false);
}

void FlxBaseSignal::addOnce(const FunctionRef& listener) {
  if (listener) registerListener(listener, true);
}

FlxSignalHandler* FlxBaseSignal::registerListener(const FunctionRef& listener, bool dispatchOnce) {
  if (destroyed_) return nullptr;
  // Adding a listener twice with the same flag returns its existing handler, so it keeps its place
  // and is not called twice per pass.
  if (FlxSignalHandler* handler = getHandler(listener)) {
    if (handler->dispatchOnce == dispatchOnce) return handler;
    throw runtime::Error("You cannot addOnce() then add() the same listener without removing the relationship first.");
  }
  handlers.push_back(runtime::make<FlxSignalHandler>(listener, dispatchOnce));
  return handlers.back().get();
}

FlxSignalHandler* FlxBaseSignal::getHandler(const FunctionRef& listener) const {
  for (const auto& handler : handlers)
    if (sameListener(handler->listener, listener)) return handler.get();
  return nullptr;
}

bool FlxBaseSignal::has(const FunctionRef& listener) const { return listener && getHandler(listener) != nullptr; }

void FlxBaseSignal::remove(const FunctionRef& listener) {
  if (!listener) return;
  // HandlerRef takes a reference of its own, so the handler outlives its erasure from the list and
  // can still be destroyed afterwards.
  if (FlxSignalHandler* handler = getHandler(listener)) removeHandler(HandlerRef(handler));
}

void FlxBaseSignal::removeHandler(const HandlerRef& handler) {
  if (destroyed_ || !handler) return;
  // Erasing during a pass would shift later handlers under the index of dispatchArgs: with i at 2,
  // erasing entry 0 moves entry 2 to slot 1, and it would be skipped. A queued handler keeps its
  // listener, so has() still reports it, and it is still called if its turn comes later in this
  // pass.
  if (processingListeners) {
    pendingRemove.push_back(handler);
    return;
  }
  removeFirst(handler.get());
  handler->destroy();
}

// Matches by identity, not by listener, and does nothing when the handler is no longer in the
// list.
void FlxBaseSignal::removeFirst(FlxSignalHandler* handler) {
  auto it = std::find_if(handlers.begin(), handlers.end(), [handler](const HandlerRef& h) { return h.get() == handler; });
  if (it != handlers.end()) handlers.erase(it);
}

void FlxBaseSignal::removeAll() {
  // Moved out first: a handler's destruction may release the last reference
  // to something that touches this signal.
  std::vector<HandlerRef> dropped = std::move(handlers);
  handlers.clear();
  for (const auto& handler : dropped)
    if (handler) handler->destroy();
}

// A second call does nothing. Called from inside a listener, it empties the list, so the running
// pass ends at its next size check.
void FlxBaseSignal::destroy() {
  if (destroyed_) return;
  removeAll();
  pendingRemove.clear();
  destroyed_ = true;
}

void FlxBaseSignal::finishPass() {
  processingListeners = false;
  if (destroyed_ || pendingRemove.empty()) return;
  // Moved out for the same reason as in removeAll. A handler may be queued twice, for instance
  // when a one-shot listener removes itself while running; its second turn finds nothing to erase
  // and resets an already empty listener.
  std::vector<HandlerRef> queued = std::move(pendingRemove);
  pendingRemove.clear();
  for (const auto& handler : queued) {
    removeFirst(handler.get());
    handler->destroy();
  }
}

void FlxBaseSignal::dispatchArgs(runtime::Args args) {
  if (destroyed_) return;
  // A listener may drop the last reference to this signal.
  Ref<FlxBaseSignal> keepAlive(this);
  processingListeners = true;
  HandlerRef handler;
  try {
    // The length is re-read each step: listeners added now run in this pass.
    for (size_t i = 0; i < handlers.size();) {
      // Holding a reference, not a place in the vector, keeps the handler valid if the listener
      // makes the list reallocate or empties it.
      handler = handlers[i++];
      // The local reference keeps the function alive while it runs, even if removeAll resets the
      // handler's own; a handler already destroyed has no listener and is skipped.
      if (FunctionRef listener = handler->listener) listener->call(args);
      if (!handler->dispatchOnce || destroyed_) continue;
      if (processingListeners) {
        pendingRemove.push_back(handler);
      } else {
        removeFirst(handler.get());
        handler->destroy();
      }
    }
  } catch (...) {
    // The listeners after the failing one miss this pass, but the signal
    // stays usable, removed listeners never run again, and a one-shot
    // listener that failed has had its one call.
    if (handler && handler->dispatchOnce && !destroyed_) pendingRemove.push_back(handler);
    // Runs before the rethrow, or processingListeners would stay set and later removals would only
    // be queued.
    finishPass();
    throw;
  }
  finishPass();
}

void FlxSignal1::dispatch1(const Dynamic& value1) {
  // The array lives in this frame until dispatchArgs returns, which covers the whole pass.
  const Dynamic argv[] = {value1};
  dispatchArgs(runtime::Args(argv, 1));
}

void FlxSignal2::dispatch2(const Dynamic& value1, const Dynamic& value2) {
  const Dynamic argv[] = {value1, value2};
  dispatchArgs(runtime::Args(argv, 2));
}

void FlxSignal3::dispatch3(const Dynamic& value1, const Dynamic& value2, const Dynamic& value3) {
  const Dynamic argv[] = {value1, value2, value3};
  dispatchArgs(runtime::Args(argv, 3));
}

void FlxSignal4::dispatch4(const Dynamic& value1, const Dynamic& value2, const Dynamic& value3,
                           const Dynamic& value4) {
  const Dynamic argv[] = {value1, value2, value3, value4};
  dispatchArgs(runtime::Args(argv, 4));
}

// An arity outside 0 to 4, negative values included, throws.
Ref<FlxBaseSignal> makeSignal(int arity) {
  switch (arity) {
    case 0: return runtime::make<FlxSignal0>();
    case 1: return runtime::make<FlxSignal1>();
    case 2: return runtime::make<FlxSignal2>();
    case 3: return runtime::make<FlxSignal3>();
    case 4: return runtime::make<FlxSignal4>();
    default: throw runtime::Error("A signal passes at most four arguments.");
  }
}

RUNTIME_REGISTER() {
  using runtime::ClassBuilder;
  ClassBuilder<FlxSignalHandler>("flixel.util._FlxSignal.FlxSignalHandler")
      .constructor<Ref<Function>, bool>({Dynamic(), false})
      .field("listener", &FlxSignalHandler::listener)
      .field("dispatchOnce", &FlxSignalHandler::dispatchOnce)
      .method("destroy", &FlxSignalHandler::destroy);

  ClassBuilder<IFlxSignal>("flixel.util.IFlxSignal")
      .method("add", &IFlxSignal::add)
      .method("addOnce", &IFlxSignal::addOnce)
      .method("remove", &IFlxSignal::remove)
      .method("removeAll", &IFlxSignal::removeAll)
      .method("has", &IFlxSignal::has)
      .method("destroy", &IFlxSignal::destroy);

  // The parent is given by its registered name, so this string must match the one used for
  // IFlxSignal above.
  ClassBuilder<FlxBaseSignal>("flixel.util._FlxSignal.FlxBaseSignal", "flixel.util.IFlxSignal")
      .field("dispatch", &FlxBaseSignal::dispatch)
      .getter("handlers", &FlxBaseSignal::get_handlers)
      .getter("pendingRemove", &FlxBaseSignal::get_pendingRemove)
      .field("processingListeners", &FlxBaseSignal::processingListeners)
      .method("registerListener", &FlxBaseSignal::registerListener)
      .method("getHandler", &FlxBaseSignal::getHandler)
      .method("removeHandler", &FlxBaseSignal::removeHandler);

  ClassBuilder<FlxSignal0>("flixel.util._FlxSignal.FlxSignal0", "flixel.util._FlxSignal.FlxBaseSignal")
      .constructor<>()
      .method("dispatch0", &FlxSignal0::dispatch0);
  ClassBuilder<FlxSignal1>("flixel.util._FlxSignal.FlxSignal1", "flixel.util._FlxSignal.FlxBaseSignal")
      .constructor<>()
      .method("dispatch1", &FlxSignal1::dispatch1);
  ClassBuilder<FlxSignal2>("flixel.util._FlxSignal.FlxSignal2", "flixel.util._FlxSignal.FlxBaseSignal")
      .constructor<>()
      .method("dispatch2", &FlxSignal2::dispatch2);
  ClassBuilder<FlxSignal3>("flixel.util._FlxSignal.FlxSignal3", "flixel.util._FlxSignal.FlxBaseSignal")
      .constructor<>()
      .method("dispatch3", &FlxSignal3::dispatch3);
  ClassBuilder<FlxSignal4>("flixel.util._FlxSignal.FlxSignal4", "flixel.util._FlxSignal.FlxBaseSignal")
      .constructor<>()
      .method("dispatch4", &FlxSignal4::dispatch4);
}

}  // namespace flixel::util
