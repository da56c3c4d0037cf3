/*
 * Holds either a state class or a maker and turns it into a NextState that carries a maker, so the
 * state is built when it is asked for and not when it is configured. Scripts handle the bare class
 * or function, and the C++ value is rebuilt from it when toNextState is called.
 */
#include "flixel/util/typeLimit/InitialState.h"

#include "flixel/FlxState.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"

namespace flixel::util::typeLimit {

using runtime::ClassInfo;
using runtime::Dynamic;
using runtime::Function;
using runtime::Ref;

InitialState::InitialState(const Dynamic& value) {
  if (const ClassInfo* type = value.asClass()) {
    type_ = type;
  } else if (Function* maker = value.asFunction()) {
    maker_ = Ref<Function>(maker);
  }
}

InitialState InitialState::fromType(const ClassInfo* type) {
  InitialState initial;
  initial.type_ = type;
  return initial;
}

InitialState InitialState::fromMaker(Ref<Function> maker) {
  InitialState initial;
  initial.maker_ = std::move(maker);
  return initial;
}

InitialState InitialState::fromMaker(std::function<Ref<FlxState>()> maker) {
  // NextState wraps the C++ callable as a runtime function, and its dynamic form is then that very
  // function, which is stored like a script's maker.
  return fromMaker(NextState::fromMaker(std::move(maker)).toDynamic().as<Function>());
}

NextState InitialState::toNextState(const InitialState& initial) {
  if (initial.type_) {
    const ClassInfo* type = initial.type_;
    // Only the class pointer is captured. A class that cannot be created raises its error when the
    // maker is called, not during this conversion.
    return NextState::fromMaker(runtime::makeFunction([type](runtime::Args) {
      return Dynamic(NextState::createInstance(NextState::fromType(type)));
    }));
  }
  if (initial.maker_) return NextState::fromMaker(initial.maker_);
  return NextState();
}

RUNTIME_REGISTER() {
  struct Statics {
    static Dynamic fromType(Dynamic type) { return Dynamic(type.asClass()); }
    static Dynamic fromMaker(Ref<Function> maker) { return Dynamic(maker); }
    static Dynamic toNextState(Dynamic initial) {
      return InitialState::toNextState(InitialState(initial)).toDynamic();
    }
  };
  // A value type: only its static operations are reachable by name.
  ClassInfo* info = runtime::Registry::defineClass("flixel.util.typeLimit.InitialState");
  auto addStatic = [info](const char* name, auto* fn) {
    runtime::StaticInfo& s = info->ownStatic(runtime::Symbol(name));
    s.arity = 1;
    s.call = [fn](runtime::Args args) { return runtime::bind::Free<decltype(fn)>::invoke(fn, args, {}); };
  };
  addStatic("fromType", &Statics::fromType);
  addStatic("fromMaker", &Statics::fromMaker);
  addStatic("toNextState", &Statics::toNextState);
}

}  // namespace flixel::util::typeLimit
