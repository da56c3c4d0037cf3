/*
 * Sets up scenery from either an atlas with named animations or a single picture, and replays the
 * idle animation when `dance` is called.
 */
#include "tempra/objects/BGSprite.h"

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using runtime::Dynamic;

void BGSprite::construct(const std::optional<std::string>& image, double x_, double y_, double scrollX,
                         double scrollY, const std::optional<std::vector<std::string>>& animArray,
                         bool loop) {
  FlxSprite::construct(x_, y_);
  // An empty list still loads the atlas but leaves `idleAnim` unset, so `dance` then does nothing.
  // Given "a" and "b", both are added, but "a" becomes the idle and starts playing.
  if (animArray) {
    set_frames(Paths::getSparrowAtlas(image.value_or("")));
    for (const std::string& name : *animArray) {
      animation->addByPrefix(name, name, 24, loop);
      if (!idleAnim) {
        idleAnim = name;
        animation->play(name);
      }
    }
  } else if (image) {
    loadGraphic(Dynamic(Paths::image(*image)));
    set_active(false);
  }
  scrollFactor->set(scrollX, scrollY);
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

// Without `force`, an idle that is still running carries on; with it, the animation starts over
// from its first frame.
void BGSprite::dance(bool force) {
  if (idleAnim) animation->play(*idleAnim, force);
}

RUNTIME_REGISTER() {
  using S = BGSprite;
  const Dynamic none;
  // The defaults belong to the last six parameters, so `image` has to be passed.
  runtime::ClassBuilder<S>("tempra.objects.BGSprite", "flixel.FlxSprite")
      .constructor<std::optional<std::string>, double, double, double, double,
                   std::optional<std::vector<std::string>>, bool>(
          {Dynamic(0), Dynamic(0), Dynamic(1), Dynamic(1), none, Dynamic(false)})
      .field("idleAnim", &S::idleAnim)
      .method("dance", &S::dance, {Dynamic(false)});
}

}  // namespace tempra::objects
