#pragma once
// A value between two bounds shown as a bar split into a left and a right
// part of different colours under a frame image. The split follows the
// value, which is pulled from a function every frame; the parts are
// clipped, never redrawn, so a change costs two rectangles.

#include <cstdint>
#include <string>

#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/util/helpers/FlxBounds.h"
#include "runtime/Function.h"

namespace tempra::objects {

class Bar : public flixel::group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(Bar)
 public:
  using Bounds = flixel::util::helpers::FlxBounds<runtime::Dynamic>;

  void construct(double x = 0, double y = 0, const std::string& image = "healthBar",
                 runtime::Ref<runtime::Function> valueFunction = nullptr, double boundMin = 0,
                 double boundMax = 1);

  void update(double elapsed) override;

  void setBounds(double min, double max);
  // A null colour leaves its part as it is.
  void setColors(std::optional<uint32_t> left = {}, std::optional<uint32_t> right = {});
  void updateBar();
  void regenerateClips();

  // A value that is not finite is refused: the bar keeps its split.
  double set_percent(double value);
  bool set_leftToRight(bool value);
  int32_t set_barWidth(int32_t value);
  int32_t set_barHeight(int32_t value);
  flixel::math::FlxPoint set_bgOffset(flixel::math::FlxPoint value);

  runtime::Ref<flixel::FlxSprite> leftBar;
  runtime::Ref<flixel::FlxSprite> rightBar;
  runtime::Ref<flixel::FlxSprite> bg;
  flixel::math::FlxPoint bgOffset;
  runtime::Ref<runtime::Function> valueFunction;
  double percent = 0;
  runtime::Ref<Bounds> bounds;
  bool leftToRight = true;
  double barCenter = 0;
  int32_t barWidth = 1;
  int32_t barHeight = 1;
  flixel::math::FlxPoint barOffset;
  bool enabled = true;

 private:
  // The sampled value as a percentage; the stored one when it cannot be
  // computed (a value that is not finite), 0 for equal bounds.
  double sample() const;
};

}  // namespace tempra::objects
