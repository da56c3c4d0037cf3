#pragma once
// Signals: an ordered list of listeners that a dispatch calls with zero to
// four arguments. Listeners are callable values compared by value equality
// (the same method of the same object is one listener), so a bound method
// can be removed by binding it again.
//
// C++ code usually holds a `FlxTypedSignal<void(A...)>`, which creates the
// signal class of the right arity and converts the arguments:
//
//   FlxTypedSignal<void(int)> onBeat;
//   onBeat.add(runtime::bindMethod(this, &Stage::beatHit));
//   onBeat.dispatch(4);

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Convert.h"
#include "runtime/Function.h"
#include "runtime/Slab.h"

namespace flixel::util {

// One listener of a signal and whether it is called only once.
class FlxSignalHandler : public runtime::Object {
  RUNTIME_OBJECT(FlxSignalHandler)
 public:
  void construct(runtime::Ref<runtime::Function> listener, bool dispatchOnce);
  void destroy() { listener.reset(); }

  runtime::Ref<runtime::Function> listener;
  bool dispatchOnce = false;
};

// What every signal offers, whatever the arity of its dispatch.
class IFlxSignal : public runtime::Object, public IFlxDestroyable {
  RUNTIME_OBJECT(IFlxSignal)
 public:
  virtual void add(const runtime::Ref<runtime::Function>& listener) = 0;
  virtual void addOnce(const runtime::Ref<runtime::Function>& listener) = 0;
  virtual void remove(const runtime::Ref<runtime::Function>& listener) = 0;
  virtual void removeAll() = 0;
  virtual bool has(const runtime::Ref<runtime::Function>& listener) const = 0;
  void destroy() override = 0;
};

class FlxBaseSignal : public IFlxSignal {
  RUNTIME_OBJECT(FlxBaseSignal)
 public:
  RUNTIME_SLAB_ALLOCATION
  using HandlerRef = runtime::Ref<FlxSignalHandler>;
  using FunctionRef = runtime::Ref<runtime::Function>;

  void construct();

  void add(const FunctionRef& listener) override;
  void addOnce(const FunctionRef& listener) override;
  void remove(const FunctionRef& listener) override;
  void removeAll() override;
  bool has(const FunctionRef& listener) const override;
  void destroy() override;

  // The handler now responsible for the listener; throws when the listener
  // is listed with the other `dispatchOnce` flag. Null on a destroyed signal.
  FlxSignalHandler* registerListener(const FunctionRef& listener, bool dispatchOnce);
  FlxSignalHandler* getHandler(const FunctionRef& listener) const;
  void removeHandler(const HandlerRef& handler);

  // Calls every listener with `args`; the arity classes forward here.
  void dispatchArgs(runtime::Args args);

  bool isDestroyed() const { return destroyed_; }
  // The lists as script arrays; null once the signal is destroyed.
  runtime::Dynamic get_handlers() const;
  runtime::Dynamic get_pendingRemove() const;
  size_t numHandlers() const { return handlers.size(); }

  // This signal's dispatch as a callable value; it does not keep the signal
  // alive (the signal owns it).
  FunctionRef dispatch;
  std::vector<HandlerRef> handlers;
  std::vector<HandlerRef> pendingRemove;
  bool processingListeners = false;

 private:
  void removeFirst(FlxSignalHandler* handler);
  void finishPass();

  bool destroyed_ = false;
};

class FlxSignal0 : public FlxBaseSignal {
  RUNTIME_OBJECT(FlxSignal0)
 public:
  void dispatch0() { dispatchArgs({}); }
};

class FlxSignal1 : public FlxBaseSignal {
  RUNTIME_OBJECT(FlxSignal1)
 public:
  void dispatch1(const runtime::Dynamic& value1);
};

class FlxSignal2 : public FlxBaseSignal {
  RUNTIME_OBJECT(FlxSignal2)
 public:
  void dispatch2(const runtime::Dynamic& value1, const runtime::Dynamic& value2);
};

class FlxSignal3 : public FlxBaseSignal {
  RUNTIME_OBJECT(FlxSignal3)
 public:
  void dispatch3(const runtime::Dynamic& value1, const runtime::Dynamic& value2, const runtime::Dynamic& value3);
};

class FlxSignal4 : public FlxBaseSignal {
  RUNTIME_OBJECT(FlxSignal4)
 public:
  void dispatch4(const runtime::Dynamic& value1, const runtime::Dynamic& value2, const runtime::Dynamic& value3,
                 const runtime::Dynamic& value4);
};

// A new signal whose dispatch passes `arity` (0 to 4) arguments.
runtime::Ref<FlxBaseSignal> makeSignal(int arity);

template <class Signature>
class FlxTypedSignal;

// A handle on a signal whose listeners take A...; copies share one signal.
template <class... A>
class FlxTypedSignal<void(A...)> {
  static_assert(sizeof...(A) <= 4, "signals pass at most four arguments");

 public:
  using FunctionRef = runtime::Ref<runtime::Function>;

  FlxTypedSignal() : signal_(makeSignal(static_cast<int>(sizeof...(A)))) {}
  explicit FlxTypedSignal(runtime::Ref<FlxBaseSignal> signal) : signal_(std::move(signal)) {}

  void add(const FunctionRef& listener) const { signal_->add(listener); }
  void addOnce(const FunctionRef& listener) const { signal_->addOnce(listener); }
  void remove(const FunctionRef& listener) const { signal_->remove(listener); }
  bool has(const FunctionRef& listener) const { return signal_->has(listener); }
  void removeAll() const { signal_->removeAll(); }
  void destroy() const { signal_->destroy(); }

  // A function written in place becomes a listener equal only to itself:
  // keep the returned value to remove it later.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...>>>
  FunctionRef add(F fn) const {
    FunctionRef listener = wrap(std::move(fn));
    signal_->add(listener);
    return listener;
  }
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...>>>
  FunctionRef addOnce(F fn) const {
    FunctionRef listener = wrap(std::move(fn));
    signal_->addOnce(listener);
    return listener;
  }

  void dispatch(A... args) const {
    if constexpr (sizeof...(A) == 0) {
      signal_->dispatchArgs({});
    } else {
      const runtime::Dynamic argv[] = {runtime::toDynamic(args)...};
      signal_->dispatchArgs(runtime::Args(argv, sizeof...(A)));
    }
  }
  // The signal's dispatch as a callable value, as reflection reads it.
  const FunctionRef& get_dispatch() const { return signal_->dispatch; }

  FlxBaseSignal* get() const { return signal_.get(); }
  const runtime::Ref<FlxBaseSignal>& signal() const { return signal_; }

 private:
  template <class F>
  static FunctionRef wrap(F fn) {
    return runtime::makeFunction([fn = std::move(fn)](runtime::Args args) mutable -> runtime::Dynamic {
      call(fn, args, std::index_sequence_for<A...>());
      return runtime::Dynamic();
    });
  }
  template <class F, size_t... I>
  static void call(F& fn, runtime::Args args, std::index_sequence<I...>) {
    static const runtime::Dynamic none;
    fn(runtime::fromDynamic<A>(I < args.size() ? args[I] : none)...);
  }

  runtime::Ref<FlxBaseSignal> signal_;
};

using FlxSignal = FlxTypedSignal<void()>;

}  // namespace flixel::util
