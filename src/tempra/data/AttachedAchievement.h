#pragma once
// An achievement's picture, or the locked picture while it is not unlocked,
// optionally following another sprite at a fixed offset.

#include <string>

#include "flixel/FlxSprite.h"

namespace tempra::data {

class AttachedAchievement : public flixel::FlxSprite {
  RUNTIME_OBJECT(AttachedAchievement)
 public:
  void construct(double x = 0, double y = 0, const std::string& name = {});

  void changeAchievement(const std::string& tag);
  // The picture is chosen here, not when the achievement is later unlocked.
  void reloadAchievementImage();
  void update(double elapsed) override;

  runtime::Ref<flixel::FlxSprite> sprTracker;
  std::string tag;
};

}  // namespace tempra::data
