#pragma once
// A trail of fading copies behind a target sprite. Every `delay` updates the
// trail records where the target is (and, when enabled, its angle, scale,
// frame, flips and animation); its ghost sprites, created once with falling
// opacity, show the most recent records, ghost i the i-th newest. Ghosts are
// hidden until their record exists.
//
// A ghost owns its points: it copies a record's scale and the target's
// origin into them. It shows a recorded frame through its own copies of the
// target's animations, never through the target's animation objects, so a
// trail can not stop or restart the animation of the sprite it follows.

#include <cstdint>
#include <vector>

#include "flixel/group/FlxTypedSpriteContainer.h"
#include "runtime/Dynamic.h"

namespace flixel::animation {
class FlxAnimation;
}

namespace flixel::addons::effects {

class FlxTrail : public group::FlxTypedSpriteContainer {
  RUNTIME_OBJECT(FlxTrail)
 public:
  FlxTrail();
  ~FlxTrail() override;
  // `graphic` null: the ghosts copy the target's frames and frames are
  // recorded; otherwise every ghost shows that graphic.
  void construct(runtime::Ref<FlxSprite> target, const runtime::Dynamic& graphic = {}, int32_t length = 10,
                 int32_t delay = 3, double alpha = 0.4, double difference = 0.05);
  void destroy() override;
  void update(double elapsed) override;

  // Adds `amount` ghosts behind the last; nothing for less than 1.
  void increaseLength(int32_t amount);
  // Forgets every record and hides every ghost.
  void resetTrail();
  void changeGraphic(const runtime::Dynamic& image);
  void changeValuesEnabled(bool angle, bool x = true, bool y = true, bool scale = true);
  void addTrailFrame();
  void redrawTrailSprites();

  runtime::Ref<FlxSprite> target;
  int32_t delay = 3;
  // Stored for scripts; positions are always recorded on both axes.
  bool xEnabled = true;
  bool yEnabled = true;
  bool rotationsEnabled = true;
  bool scalesEnabled = true;
  bool framesEnabled = true;
  int32_t _counter = 0;
  int32_t _trailLength = 0;
  runtime::Dynamic _graphic;
  double _transp = 1;
  double _difference = 0;
  std::vector<math::FlxPoint> _recentPositions;
  std::vector<double> _recentAngles;
  std::vector<math::FlxPoint> _recentScales;
  std::vector<int32_t> _recentFrames;
  std::vector<bool> _recentFlipX;
  std::vector<bool> _recentFlipY;
  std::vector<runtime::Ref<animation::FlxAnimation>> _recentAnimations;
  math::FlxPoint _spriteOrigin;

 private:
  // Newest first, at most `_trailLength` long.
  template <class T>
  void cacheValue(std::vector<T>& array, const T& value);
  // Puts (x, y) at the front, reusing the oldest point once the array is full.
  void recyclePoint(std::vector<math::FlxPoint>& array, double x, double y);
  FlxSprite* ghostAt(size_t index) const;
  void showAnimation(FlxSprite& ghost, size_t index) const;
};

}  // namespace flixel::addons::effects
