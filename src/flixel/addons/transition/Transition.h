#pragma once
// The overlay a transitionable state opens to play one transition: a
// transparent sub-state holding the effect its description names.

#include "flixel/FlxSubState.h"
#include "flixel/addons/transition/TransitionData.h"
#include "flixel/addons/transition/TransitionEffect.h"
#include "runtime/Function.h"

namespace flixel::addons::transition {

class Transition : public FlxSubState {
  RUNTIME_OBJECT(Transition)
 public:
  // Refuses a null description and one whose type names no effect.
  void construct(runtime::Ref<TransitionData> data);
  void destroy() override;

  // A fade for "fade", tiles for "tiles", null for other types; "none"
  // fails.
  runtime::Ref<TransitionEffect> createEffect(TransitionData* data);
  void start(TransitionPhase phase);
  void setStatus(TransitionPhase phase);

  runtime::Ref<runtime::Function> get_finishCallback() const;
  runtime::Ref<runtime::Function> set_finishCallback(runtime::Ref<runtime::Function> callback);

  runtime::Ref<TransitionEffect> _effect;
};

}  // namespace flixel::addons::transition
