#pragma once
// How to build the next state without building it now: a ready state, a
// state class, or a maker (a function without arguments returning a new
// state). The game builds it at the moment of the switch.

#include <functional>

#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace flixel {
class FlxState;
}

namespace flixel::util::typeLimit {

class NextState {
 public:
  NextState() = default;
  // A state, a state class or a maker held in a dynamic value (the form
  // scripts pass); anything else gives an empty value.
  explicit NextState(const runtime::Dynamic& value);

  static NextState fromState(runtime::Ref<FlxState> state);
  static NextState fromType(const runtime::ClassInfo* type);
  static NextState fromMaker(runtime::Ref<runtime::Function> maker);
  static NextState fromMaker(std::function<runtime::Ref<FlxState>()> maker);
  // A maker of T with no arguments, for state classes built in C++.
  template <class T>
  static NextState of() {
    return fromMaker([] { return runtime::Ref<FlxState>(runtime::make<T>()); });
  }

  // The state to switch to. Throws a runtime::Error that says why when the
  // value yields no state (empty, a class that is no state class, a maker
  // returning something else).
  static runtime::Ref<FlxState> createInstance(const NextState& next);
  // A value that builds a fresh instance each time it is used.
  static NextState getConstructor(const NextState& next);

  bool isEmpty() const { return !state_ && !type_ && !maker_; }
  explicit operator bool() const { return !isEmpty(); }
  runtime::Dynamic toDynamic() const;

  FlxState* state() const { return state_.get(); }
  const runtime::ClassInfo* type() const { return type_; }
  runtime::Function* maker() const { return maker_.get(); }

 private:
  runtime::Ref<FlxState> state_;
  const runtime::ClassInfo* type_ = nullptr;
  runtime::Ref<runtime::Function> maker_;
};

}  // namespace flixel::util::typeLimit
