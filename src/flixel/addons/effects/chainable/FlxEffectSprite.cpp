/*
 * Splits the work between two calls: `update` only advances clocks, the target's animation and
 * those of the active effects, while `draw` does everything that touches bitmaps. The sprite's own
 * pixels are the buffer passed along the chain, refilled from the target before each run.
 * `_effectOffset` is summed up in the same run and read by `getScreenPosition`, so between draws
 * it still describes the last image made.
 */
#include "flixel/addons/effects/chainable/FlxEffectSprite.h"

#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::addons::effects::chainable {

using math::FlxPoint;
using runtime::Dynamic;
using runtime::Ref;

namespace {
const runtime::Symbol& activeName() {
  static const runtime::Symbol name("active");
  return name;
}
const runtime::Symbol& offsetName() {
  static const runtime::Symbol name("offset");
  return name;
}
}  // namespace

FlxEffectSprite::FlxEffectSprite() = default;
FlxEffectSprite::~FlxEffectSprite() = default;

void FlxEffectSprite::construct(Ref<FlxSprite> target_, Ref<runtime::Array> effects_) {
  FlxSprite::construct(0, 0);
  target = std::move(target_);
  effects = effects_ ? std::move(effects_) : runtime::make<runtime::Array>();
  effectsEnabled = true;
  updateTargetAnimation = true;
  _effectOffset = FlxPoint::get(0, 0);
}

void FlxEffectSprite::destroy() {
  util::FlxDestroyUtil::destroyArray(effects.get());
  effects = nullptr;
  if (_effectOffset) _effectOffset->put();
  _effectOffset = nullptr;
  target = nullptr;
  FlxSprite::destroy();
}

// The caller keeps `index` within the array and `effects` non-null. `active` is read by name
// through reflection, so the field may be declared by whatever class implements the effect.
IFlxEffect* FlxEffectSprite::activeEffectAt(size_t index) const {
  const Dynamic& entry = effects->items[index];
  auto* effect = dynamic_cast<IFlxEffect*>(entry.asObject());
  if (!effect || !runtime::Reflect::field(entry, activeName()).isTrue()) return nullptr;
  return effect;
}

void FlxEffectSprite::update(double elapsed) {
  if (!target) return;
  // Turn `updateTargetAnimation` off when something else advances the target's animation, or it
  // would run twice as fast.
  if (updateTargetAnimation && target->animation && target->animation->get_numFrames() > 1)
    target->updateAnimation(elapsed);
  // The length is read at every step: effects appended meanwhile are visited.
  if (effectsEnabled && effects)
    for (size_t i = 0; i < effects->items.size(); ++i)
      if (IFlxEffect* effect = activeEffectAt(i)) effect->update(elapsed);
  FlxSprite::update(elapsed);
}

// The target's bitmap itself must not enter the chain, since effects may paint on their input or
// dispose it. A 32x32 target with an outline of 1 leaves 34x34 pixels behind, so the next draw
// takes the clone branch; an effect that keeps the size lets the bitmap be reused.
void FlxEffectSprite::copyTargetFrame(const BitmapData& frame) {
  Ref<BitmapData> current = get_pixels();
  if (current && current->width() == frame.width() && current->height() == frame.height()) {
    // `draw` blends, so without this clearing the last image would show through the frame's
    // transparent parts.
    current->fillRect(current->rect(), 0);
    current->draw(frame);
  } else {
    if (current) current->dispose();
    set_pixels(frame.clone());
  }
}

void FlxEffectSprite::applyEffects() {
  Ref<BitmapData> current = get_pixels();
  if (current) current->lock();
  for (size_t i = 0; i < effects->items.size(); ++i) {
    IFlxEffect* effect = activeEffectAt(i);
    if (!effect) continue;
    Ref<BitmapData> result = effect->apply(get_pixels());
    // An effect that returns null leaves the pixels as they were, and its offset is not counted
    // either.
    if (!result) continue;
    set_pixels(result);
    // Read after `apply`, because effects may set their offset there. An outline of 2 and a
    // horizontal glitch of strength 4 add up to (-2, -2) + (-4, 0) = (-6, -2).
    const FlxPoint shift =
        runtime::fromDynamic<FlxPoint>(runtime::Reflect::field(effects->items[i], offsetName()));
    if (shift) _effectOffset->add(shift->x, shift->y);
  }
  current = get_pixels();
  if (current) {
    current->unlock();
    _flashRect = current->rect();
  }
}

void FlxEffectSprite::draw() {
  if (!target) return;
  if (target->dirty) target->drawFrame();
  if (Ref<BitmapData> frame = target->framePixels) {
    copyTargetFrame(*frame);
    // The sum starts afresh on each draw; otherwise an outline of 1 would push the sprite one
    // pixel further up and left every time.
    _effectOffset->set(0, 0);
    if (effectsEnabled && effects) applyEffects();
    // The graphic's pixels changed under it; the blitting renderer draws
    // from frame pixels, which must follow.
    dirty = true;
  }
  FlxSprite::draw();
}

FlxPoint FlxEffectSprite::getScreenPosition(FlxPoint result, FlxCamera* camera) {
  result = FlxSprite::getScreenPosition(std::move(result), camera);
  if (_effectOffset) result->add(_effectOffset->x, _effectOffset->y);
  return result;
}

RUNTIME_REGISTER() {
  using T = FlxEffectSprite;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("flixel.addons.effects.chainable.FlxEffectSprite", "flixel.FlxSprite")
      .constructor<Ref<FlxSprite>, Ref<runtime::Array>>({Dynamic()})
      .field("effectsEnabled", &T::effectsEnabled)
      .field("target", &T::target)
      .field("updateTargetAnimation", &T::updateTargetAnimation)
      .field("effects", &T::effects)
      .field("_effectOffset", &T::_effectOffset);
}

}  // namespace flixel::addons::effects::chainable
