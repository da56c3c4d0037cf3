#pragma once
// A letter grade, S to F, for an accuracy in percent, drawn from the ranks
// atlas; it can follow another sprite's position, scroll factor and alpha.

#include <string>

#include "flixel/FlxSprite.h"

namespace runtime {
class StringMap;
}

namespace tempra::objects {

class RankIcon : public flixel::FlxSprite {
  RUNTIME_OBJECT(RankIcon)
 public:
  // Grade to draw offset, as [x, y].
  static runtime::Ref<runtime::StringMap> offsets;

  void construct(double x = 0, double y = 0, flixel::FlxSprite* tracker = nullptr);
  // 0 means no score: the icon hides and keeps its grade.
  void setRank(double accuracy);
  void update(double elapsed) override;

  // Weak: a tracked sprite that is gone stops the following.
  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  std::string rank = "S";
  runtime::WeakRef<flixel::FlxSprite> sprTracker;
  double xAdd = 0;
  double yAdd = 0;
};

}  // namespace tempra::objects
