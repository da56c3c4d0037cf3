#pragma once
// A transition of a grid of animated tiles over the region. With a
// direction the tiles switch one column or row after another; it is done
// when every tile has settled in the phase the effect ends in.

#include "flixel/addons/transition/FlxTransitionSprite.h"
#include "flixel/addons/transition/TransitionEffect.h"
#include "flixel/group/FlxTypedSpriteGroup.h"

namespace flixel::addons::transition {

class TransitionTiles : public TransitionEffect {
  RUNTIME_OBJECT(TransitionTiles)
 public:
  // A description without tile data is given the default record.
  void construct(runtime::Ref<TransitionData> data);
  void destroy() override;
  void update(double elapsed) override;
  void start(TransitionPhase phase) override;
  void setStatus(TransitionPhase phase) override;

  runtime::Ref<group::FlxTypedSpriteGroup> _grpSprites;

 private:
  void makeTiles(TransitionData& data);
  // The tiles in creation order, held so a script that takes one out of
  // the group leaves nothing dangling.
  std::vector<runtime::Ref<FlxTransitionSprite>> tiles_;
};

}  // namespace flixel::addons::transition
