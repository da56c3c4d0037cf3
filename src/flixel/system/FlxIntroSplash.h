#pragma once
// The splash a game shows before its first state. Its outro marks the game
// as just started, so that the game-start signals surround the creation of
// the state after it.

#include "flixel/system/FlxSplash.h"

namespace flixel::system {

class FlxIntroSplash : public FlxSplash {
  RUNTIME_OBJECT(FlxIntroSplash)
 public:
  void construct(const NextState& nextState) { FlxSplash::construct(nextState); }
  void startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) override;
};

}  // namespace flixel::system
