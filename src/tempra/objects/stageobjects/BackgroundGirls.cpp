/*
 * Plays a crowd's left and right sways in turn, from one of two sets of atlas frames. Both looks
 * use the same two animation names, so `dance` needs to know only the direction, while
 * `swapDanceType` redefines what those names show.
 */
#include "tempra/objects/stageobjects/BackgroundGirls.h"

#include <numeric>
#include <vector>

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"

namespace tempra::objects::stageobjects {

using runtime::Dynamic;

namespace {

// Both ends are included: span(0, 13) gives 14 indices, 0 to 13.
std::vector<int32_t> span(int32_t from, int32_t to) {
  std::vector<int32_t> out(size_t(to - from + 1));
  std::iota(out.begin(), out.end(), from);
  return out;
}

}  // namespace

void BackgroundGirls::construct(double x_, double y_) {
  FlxSprite::construct(x_, y_);
  // Starts true because `swapDanceType` flips it before choosing, so the crowd begins with the "BG
  // girls group" look.
  isPissed = true;
  danceDir = false;
  set_frames(Paths::getSparrowAtlas("pixel/bgCrowd"));
  swapDanceType();
  animation->play("danceLeft");
}

void BackgroundGirls::swapDanceType() {
  isPissed = !isPissed;
  const std::string prefix = isPissed ? "BG fangirls dissuaded" : "BG girls group";
  // Adding an animation under an existing name replaces it. The `dance` call that follows then
  // starts the new frames, since the old animation would otherwise go on playing.
  animation->addByIndices("danceLeft", prefix, span(0, 13), "", 24, false);
  animation->addByIndices("danceRight", prefix, span(15, 29), "", 24, false);
  dance();
}

void BackgroundGirls::dance() {
  danceDir = !danceDir;
  animation->play(danceDir ? "danceRight" : "danceLeft", true);
}

RUNTIME_REGISTER() {
  using S = BackgroundGirls;
  runtime::ClassBuilder<S>("tempra.objects.stageobjects.BackgroundGirls", "flixel.FlxSprite")
      .constructor<double, double>({Dynamic(0), Dynamic(0)})
      .field("isPissed", &S::isPissed)
      .field("danceDir", &S::danceDir)
      .method("swapDanceType", &S::swapDanceType)
      .method("dance", &S::dance);
}

}  // namespace tempra::objects::stageobjects
