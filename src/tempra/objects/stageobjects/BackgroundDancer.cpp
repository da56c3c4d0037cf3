/*
 * Splits one atlas animation into a left and a right half and plays them in turn. `danceDir`
 * remembers which half was played last, and each call to `dance` flips it.
 */
#include "tempra/objects/stageobjects/BackgroundDancer.h"

#include <numeric>
#include <vector>

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects::stageobjects {

using runtime::Dynamic;

void BackgroundDancer::construct(double x_, double y_) {
  FlxSprite::construct(x_, y_);
  danceDir = false;
  set_frames(Paths::getSparrowAtlas("car/carDancer"));
  // Frames 0 to 14 make up the sway to the left and 15 to 29 the sway to the right, both cut from
  // the same prefix.
  std::vector<int32_t> left(15), right(15);
  std::iota(left.begin(), left.end(), 0);
  std::iota(right.begin(), right.end(), 15);
  animation->addByIndices("danceLeft", "bg dancer sketch PINK", left, "", 24, false);
  animation->addByIndices("danceRight", "bg dancer sketch PINK", right, "", 24, false);
  animation->play("danceLeft");
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

void BackgroundDancer::dance() {
  // Flipped before it is used: construction leaves it false with "danceLeft" playing, so the first
  // call plays "danceRight". The forced play starts from the first frame even if the previous sway
  // has not finished.
  danceDir = !danceDir;
  animation->play(danceDir ? "danceRight" : "danceLeft", true);
}

RUNTIME_REGISTER() {
  using S = BackgroundDancer;
  runtime::ClassBuilder<S>("tempra.objects.stageobjects.BackgroundDancer", "flixel.FlxSprite")
      .constructor<double, double>({Dynamic(0), Dynamic(0)})
      .field("danceDir", &S::danceDir)
      .method("dance", &S::dance);
}

}  // namespace tempra::objects::stageobjects
