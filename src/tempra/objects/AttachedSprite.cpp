/*
 * Loads a picture or a looping or single-run animation, then takes on the state of a tracked
 * sprite after its own update in each frame. With no live tracked sprite, it keeps the last values
 * it was given.
 */
#include "tempra/objects/AttachedSprite.h"

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

void AttachedSprite::construct(const Text& file, const Text& anim, const Text& library, bool loop) {
  FlxSprite::construct(0, 0);
  // `anim` decides the case: when given, `file` names an atlas and frames with that prefix play at
  // 24 fps. Otherwise `file` is a plain picture, and a failed load passes null on to
  // `loadGraphic`.
  if (anim) {
    set_frames(Paths::getSparrowAtlas(file.value_or(""), library));
    animation->addByPrefix("idle", *anim, 24, loop);
    animation->play(std::string("idle"));
  } else if (file) {
    runtime::Ref<flixel::graphics::FlxGraphic> graphic = Paths::image(*file);
    loadGraphic(graphic ? runtime::Dynamic(graphic) : runtime::Dynamic());
  }
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  scrollFactor->set(0, 0);
}

// Nothing moves here; the new target takes effect at the next `update`.
flixel::FlxSprite* AttachedSprite::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

void AttachedSprite::update(double elapsed) {
  FlxSprite::update(elapsed);
  // The locked reference keeps the target alive while its values are copied.
  runtime::Ref<flixel::FlxSprite> tracked = sprTracker.lock();
  if (!tracked) return;
  setPosition(tracked->x + xAdd, tracked->y + yAdd);
  if (tracked->scrollFactor) scrollFactor->set(tracked->scrollFactor->x, tracked->scrollFactor->y);
  if (copyAngle) set_angle(tracked->angle + angleAdd);
  // The target's alpha is scaled, not replaced: 0.5 with an `alphaMult` of 0.6 gives 0.3.
  if (copyAlpha) set_alpha(tracked->alpha * alphaMult);
  if (copyVisible) set_visible(tracked->visible);
}

RUNTIME_REGISTER() {
  using A = AttachedSprite;
  using runtime::Dynamic;
  runtime::ClassBuilder<A>("tempra.objects.AttachedSprite", "flixel.FlxSprite")
      .constructor<A::Text, A::Text, A::Text, bool>({Dynamic(), Dynamic(), Dynamic(), Dynamic(false)})
      .property("sprTracker", &A::get_sprTracker, &A::set_sprTracker)
      .field("xAdd", &A::xAdd)
      .field("yAdd", &A::yAdd)
      .field("angleAdd", &A::angleAdd)
      .field("alphaMult", &A::alphaMult)
      .field("copyAngle", &A::copyAngle)
      .field("copyAlpha", &A::copyAlpha)
      .field("copyVisible", &A::copyVisible)
      .method("update", &A::update);
}

}  // namespace tempra::objects
