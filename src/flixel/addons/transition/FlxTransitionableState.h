#pragma once
// A screen that can play an "in" transition when it is created and an
// "out" transition before the game leaves it. The two skip flags are
// one-shot: each is cleared by the operation that honours it.

#include "flixel/FlxState.h"
#include "flixel/addons/transition/Transition.h"
#include "flixel/addons/transition/TransitionData.h"
#include "runtime/Function.h"

namespace flixel::addons::transition {

class FlxTransitionableState : public FlxState {
  RUNTIME_OBJECT(FlxTransitionableState)
 public:
  static runtime::Ref<TransitionData> defaultTransIn;
  static runtime::Ref<TransitionData> defaultTransOut;
  static bool skipNextTransIn;
  static bool skipNextTransOut;

  // Null descriptions take the defaults, shared rather than copied.
  void construct(runtime::Ref<TransitionData> transIn = nullptr, runtime::Ref<TransitionData> transOut = nullptr);
  void destroy() override;
  void create() override;
  void startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) override;

  void transitionIn();
  void transitionOut(runtime::Ref<runtime::Function> onExit = nullptr);
  // A transition for "fade" and "tiles"; null for any other type.
  runtime::Ref<Transition> createTransition(TransitionData* data);
  void finishTransIn();
  void finishTransOut();
  bool get_hasTransIn() const;
  bool get_hasTransOut() const;

  runtime::Ref<TransitionData> transIn;
  runtime::Ref<TransitionData> transOut;
  bool transOutFinished = false;
  bool _exiting = false;
  runtime::Ref<runtime::Function> _onExit;
};

}  // namespace flixel::addons::transition
