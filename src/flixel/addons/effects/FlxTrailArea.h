#pragma once
// A rectangle of the world with a bitmap of its own, onto which the current
// frames of a group of sprites are stamped every `delay`-th draw, after
// everything stamped before has been faded by a colour transform: sprites
// moving through the area leave fading trails. The tracked sprites are
// neither updated nor drawn by the area; empty slots of the group are
// passed over.
//
// The area's `width` and `height` are its size: changing either makes a new
// area bitmap, which is shown from the next stamp on.

#include <cstdint>
#include <optional>

#include "flixel/FlxSprite.h"

namespace flixel::group {
class FlxTypedGroup;
}

namespace flixel::addons::effects {

class FlxTrailArea : public FlxSprite {
  RUNTIME_OBJECT(FlxTrailArea)
 public:
  FlxTrailArea();
  ~FlxTrailArea() override;
  // Sizes of 0 or less take the game's size.
  void construct(double x = 0, double y = 0, double width = 0, double height = 0,
                 double alphaMultiplier = 0.8, int32_t delay = 2, bool simpleRender = false,
                 bool antialiasing = false, std::optional<BlendMode> trailBlendMode = std::nullopt);
  // Destroys the tracked sprites with the group.
  void destroy() override;
  void draw() override;
  void setSize(double width, double height) override;
  double set_width(double value) override;
  double set_height(double value) override;
  double get_width() const override { return _width; }
  double get_height() const override { return _height; }

  FlxSprite* add(FlxSprite* sprite);
  // Clears the whole area to transparent.
  void resetTrail();

  int32_t delay = 2;
  bool simpleRender = false;
  std::optional<BlendMode> blendMode;
  runtime::Ref<group::FlxTypedGroup> group;
  double redMultiplier = 1;
  double greenMultiplier = 1;
  double blueMultiplier = 1;
  double alphaMultiplier = 0.8;
  double redOffset = 0;
  double greenOffset = 0;
  double blueOffset = 0;
  double alphaOffset = 0;
  int32_t _counter = 0;
  double _width = 1;
  double _height = 1;
  runtime::Ref<BitmapData> _areaPixels;

 private:
  void stamp();
  void stampSprite(FlxSprite& sprite);
};

}  // namespace flixel::addons::effects
