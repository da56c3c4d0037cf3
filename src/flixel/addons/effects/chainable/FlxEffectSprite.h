#pragma once
// Shows another sprite, its target, through a chain of effects: every draw
// copies the target's current frame, hands the copy to each active effect in
// turn (each returning the bitmap the next one gets) and draws the result as
// its own graphic, moved by the sum of the effects' offsets.
//
// `effects` is a script array, changed in place by whoever holds it; two
// effect sprites given the same array share its effects. Entries that are
// null or no effect are passed over, and so is an effect whose `active`
// field is missing or not true. Without a target nothing is updated or
// drawn.

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"

namespace flixel::addons::effects::chainable {

class IFlxEffect;

class FlxEffectSprite : public FlxSprite {
  RUNTIME_OBJECT(FlxEffectSprite)
 public:
  FlxEffectSprite();
  ~FlxEffectSprite() override;
  void construct(runtime::Ref<FlxSprite> target, runtime::Ref<runtime::Array> effects = nullptr);
  // Destroys every effect of the array and empties it; the target is left
  // alone.
  void destroy() override;
  void update(double elapsed) override;
  void draw() override;
  math::FlxPoint getScreenPosition(math::FlxPoint result = nullptr, FlxCamera* camera = nullptr) override;

  bool effectsEnabled = true;
  runtime::Ref<FlxSprite> target;
  bool updateTargetAnimation = true;
  runtime::Ref<runtime::Array> effects;
  math::FlxPoint _effectOffset;

 private:
  // The effect at `index` when it is one and its `active` reads true.
  IFlxEffect* activeEffectAt(size_t index) const;
  // This sprite's pixels as a fresh copy of the target's frame.
  void copyTargetFrame(const BitmapData& frame);
  void applyEffects();
};

}  // namespace flixel::addons::effects::chainable
