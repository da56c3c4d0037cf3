#pragma once
// Where a note splash or a hold cover goes over its lane, and the scale its
// play field gives it. Both sprites are reused for hit after hit, so the
// field's scale is applied to the scale the sprite had before any field
// scaled it, never to the already scaled one: a reused splash on a
// half-size field stays half size instead of halving on every hit.

#include <cstdint>
#include <utility>

namespace flixel {
class FlxSprite;
}

namespace tempra::objects {

class PlayField;

class LanePlacement {
 public:
  // The top left corner for a lane position: with a field, (x, y) less
  // 0.95 of the lane's width (its receptor's, else the field's own);
  // without, less 0.95 of a note's width across and a whole one down.
  static std::pair<double, double> corner(double x, double y, int32_t lane, PlayField* field);

  // Scales the sprite to its base scale times the field's; a scale set
  // from outside since the last call becomes the new base.
  void scale(flixel::FlxSprite& sprite, PlayField* field);

 private:
  bool applied_ = false;
  double baseX_ = 1, baseY_ = 1;
  double appliedX_ = 1, appliedY_ = 1;
};

}  // namespace tempra::objects
