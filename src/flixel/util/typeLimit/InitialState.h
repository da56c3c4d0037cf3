#pragma once
// How the game builds its first state, anew on every reset: a state class or
// a maker; never an instance.

#include "flixel/util/typeLimit/NextState.h"

namespace flixel::util::typeLimit {

class InitialState {
 public:
  InitialState() = default;
  // A state class or a maker held in a dynamic value; anything else gives an
  // empty value.
  explicit InitialState(const runtime::Dynamic& value);

  static InitialState fromType(const runtime::ClassInfo* type);
  static InitialState fromMaker(runtime::Ref<runtime::Function> maker);
  static InitialState fromMaker(std::function<runtime::Ref<FlxState>()> maker);
  template <class T>
  static InitialState of() {
    return fromMaker([] { return runtime::Ref<FlxState>(runtime::make<T>()); });
  }

  // A value that builds a fresh instance on each use; an empty value stays
  // empty.
  static NextState toNextState(const InitialState& initial);

  bool isEmpty() const { return !type_ && !maker_; }
  explicit operator bool() const { return !isEmpty(); }

 private:
  const runtime::ClassInfo* type_ = nullptr;
  runtime::Ref<runtime::Function> maker_;
};

}  // namespace flixel::util::typeLimit
