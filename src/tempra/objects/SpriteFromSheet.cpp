/*
 * Uses one string, currentAnim, both as the animation's name and as its prefix in the sheet. The
 * constructor registers and starts it; adjust and play then act on whatever currentAnim holds at
 * that moment.
 */
#include "tempra/objects/SpriteFromSheet.h"

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using runtime::Dynamic;

void SpriteFromSheet::construct(double x_, double y_, const std::string& sheet, const std::string& anim) {
  FlxSprite::construct(x_, y_);
  set_frames(Paths::getSparrowAtlas(sheet));
  animation->addByPrefix(anim, anim);
  animation->play(anim);
  currentAnim = anim;
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

// Rate and looping are given when an animation is added, so it is removed and added again under
// the same name.
void SpriteFromSheet::adjust(double frameRate, bool looped, bool playNow) {
  animation->remove(currentAnim);
  animation->addByPrefix(currentAnim, currentAnim, frameRate, looped);
  // Forced from frame 0; without playNow the new animation waits for a later play.
  if (playNow) animation->play(currentAnim, true, false, 0);
}

// Restarts a running animation only when force is set.
void SpriteFromSheet::play(const Dynamic&, bool force, int32_t frame) {
  animation->play(currentAnim, force, false, frame);
}

RUNTIME_REGISTER() {
  using S = SpriteFromSheet;
  runtime::ClassBuilder<S>("tempra.objects.SpriteFromSheet", "flixel.FlxSprite")
      .constructor<double, double, std::string, std::string>(
          {Dynamic(0), Dynamic(0), Dynamic(""), Dynamic("")})
      .field("currentAnim", &S::currentAnim)
      .method("adjust", &S::adjust, {Dynamic(24), Dynamic(true), Dynamic(true)})
      .method("play", &S::play, {Dynamic(), Dynamic(false), Dynamic(0)});
}

}  // namespace tempra::objects
