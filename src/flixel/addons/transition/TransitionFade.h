#pragma once
// A transition of one coloured sprite over the region: it fades in place
// when the description has no direction, else it slides in from that side
// with a soft edge (a diagonal edge when both axes are given).

#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/TransitionEffect.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Anon.h"

namespace flixel::addons::transition {

class TransitionFade : public TransitionEffect {
  RUNTIME_OBJECT(TransitionFade)
 public:
  void construct(runtime::Ref<TransitionData> data);
  void destroy() override;
  void start(TransitionPhase phase) override;

  runtime::Ref<FlxSprite> makeSprite(double x, double y, math::FlxRect* region);
  // The gradient stretched to 2.5 game widths, made once per game size.
  runtime::Ref<graphics::FlxGraphic> getGradient();
  std::string getBitmapKey(double x, double y, uint32_t color);
  void setTweenValues(bool isIn, double x, double y, FlxSprite* sprite, runtime::Anon* values);

  runtime::Ref<FlxSprite> back;

 private:
  // The completion written into the description's tween options; it holds
  // the fade weakly, since the description is the fade's own.
  runtime::Ref<runtime::Function> completion_;
};

}  // namespace flixel::addons::transition
