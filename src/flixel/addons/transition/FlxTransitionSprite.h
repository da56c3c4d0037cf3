#pragma once
// One tile of a tile transition: a sheet of frames from empty to full with
// the animations "empty", "in", "full" and "out". `start` arms a phase
// change that happens once the tile's delay has passed; when "in" or "out"
// ends the tile settles full or empty.

#include <cstdint>

#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/TransitionPhase.h"
#include "runtime/Function.h"

namespace flixel::addons::transition {

class FlxTransitionSprite : public FlxSprite {
  RUNTIME_OBJECT(FlxTransitionSprite)
 public:
  // A null graphic takes the built-in diamond sheet at 32 x 32.
  void construct(double x = 0, double y = 0, double delay = 0, const runtime::Dynamic& graphic = {},
                 int32_t graphicWidth = 32, int32_t graphicHeight = 32, int32_t frameRate = 40);
  void destroy() override;
  void update(double elapsed) override;

  void start(TransitionPhase phase);
  void setStatus(TransitionPhase phase);
  void onTime();
  void onFinishAnim(const std::string& name);

  TransitionPhase status = TransitionPhase::IN;
  bool _starting = true;
  bool _finished = false;
  double _delay = 0;
  double _count = 0;
  TransitionPhase _newStatus = TransitionPhase::UNSET;

 private:
  runtime::Ref<runtime::Function> onFinishListener_;
};

}  // namespace flixel::addons::transition
