/*
 * Stores a ready state, a state class or a maker, and yields a FlxState only when createInstance
 * is called. The constructor and the factories fill at most one of the three slots, and
 * createInstance and toDynamic test them in the same order. getConstructor swaps a ready state for
 * a maker of its class and passes other values through unchanged. Scripts work with the bare
 * state, class or function, from which a NextState is rebuilt per call.
 */
#include "flixel/util/typeLimit/NextState.h"

#include <typeindex>
#include <typeinfo>

#include "flixel/FlxState.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace flixel::util::typeLimit {

using runtime::ClassInfo;
using runtime::Dynamic;
using runtime::Error;
using runtime::Function;
using runtime::Ref;

NextState::NextState(const Dynamic& value) {
  if (auto* state = value.as<FlxState>()) {
    state_ = Ref<FlxState>(state);
  } else if (const ClassInfo* type = value.asClass()) {
    type_ = type;
  } else if (Function* maker = value.asFunction()) {
    maker_ = Ref<Function>(maker);
  }
}

NextState NextState::fromState(Ref<FlxState> state) {
  NextState next;
  next.state_ = std::move(state);
  return next;
}

NextState NextState::fromType(const ClassInfo* type) {
  NextState next;
  next.type_ = type;
  return next;
}

NextState NextState::fromMaker(Ref<Function> maker) {
  NextState next;
  next.maker_ = std::move(maker);
  return next;
}

NextState NextState::fromMaker(std::function<Ref<FlxState>()> maker) {
  // The C++ callable becomes a runtime function that ignores its arguments, so createInstance has
  // one kind of maker to call.
  return fromMaker(runtime::makeFunction([maker = std::move(maker)](runtime::Args) { return Dynamic(maker()); }));
}

static Ref<FlxState> requireState(const Ref<runtime::Object>& built, const std::string& source) {
  // The cast gives null for a null object as well as for an object of another class, so both end
  // in the same error, with source naming the origin.
  auto* state = dynamic_cast<FlxState*>(built.get());
  if (!state) throw Error("The next state could not be created: " + source + " did not give a FlxState.");
  return Ref<FlxState>(state);
}

Ref<FlxState> NextState::createInstance(const NextState& next) {
  // A ready state is handed out as it is: two calls return the same object, while a class is
  // created anew on each call.
  if (next.state_) return next.state_;
  if (next.type_) {
    // Checked before create so that the error can name the class.
    if (!next.type_->canCreate())
      throw Error("The next state could not be created: the class " + next.type_->name() + " has no constructor.");
    return requireState(next.type_->create(), "the class " + next.type_->name());
  }
  if (next.maker_) {
    Dynamic made = next.maker_->call();
    return requireState(Ref<runtime::Object>(made.asObject()), "the state maker");
  }
  throw Error("The next state could not be created: no state, state class or maker was given.");
}

NextState NextState::getConstructor(const NextState& next) {
  if (!next.state_) return next;
  // The instance is never reused: each use builds a new one of its class.
  // A class that is not registered itself reports a registered base, so
  // the copy is checked to be of the very same class.
  const ClassInfo* type = next.state_->getClass();
  // Dereferencing gives the object's actual class, not FlxState. Capturing this index and the
  // class pointer, but not the state, keeps the maker from holding the old instance alive.
  const std::type_index original(typeid(*next.state_));
  return fromMaker([type, original]() -> Ref<FlxState> {
    Ref<FlxState> copy = type ? createInstance(fromType(type)) : nullptr;
    // The null test has to come first, since typeid on a dereferenced null pointer throws an error
    // of its own.
    if (!copy || std::type_index(typeid(*copy)) != original)
      throw Error("A fresh copy of this state cannot be made: its class is not registered.");
    return copy;
  });
}

Dynamic NextState::toDynamic() const {
  if (state_) return Dynamic(state_);
  if (type_) return Dynamic(type_);
  if (maker_) return Dynamic(maker_);
  return Dynamic();
}

RUNTIME_REGISTER() {
  struct Statics {
    static Dynamic fromState(Ref<FlxState> state) { return NextState::fromState(std::move(state)).toDynamic(); }
    static Dynamic fromMaker(Ref<Function> maker) { return NextState::fromMaker(std::move(maker)).toDynamic(); }
    static Ref<FlxState> createInstance(Dynamic next) { return NextState::createInstance(NextState(next)); }
    static Dynamic getConstructor(Dynamic next) { return NextState::getConstructor(NextState(next)).toDynamic(); }
  };
  // A value type: only its static operations are reachable by name.
  ClassInfo* info = runtime::Registry::defineClass("flixel.util.typeLimit.NextState");
  auto addStatic = [info](const char* name, auto* fn) {
    runtime::StaticInfo& s = info->ownStatic(runtime::Symbol(name));
    s.arity = 1;
    // The stored call outlives this block, so fn is captured by value.
    s.call = [fn](runtime::Args args) { return runtime::bind::Free<decltype(fn)>::invoke(fn, args, {}); };
  };
  addStatic("fromState", &Statics::fromState);
  addStatic("fromMaker", &Statics::fromMaker);
  addStatic("createInstance", &Statics::createInstance);
  addStatic("getConstructor", &Statics::getConstructor);
}

}  // namespace flixel::util::typeLimit
