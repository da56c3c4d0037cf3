/*
 * Places a running soldier from the song clock and switches him to the shot animation when the
 * clock passes `strumTime`. While "run" is current the position is worked out anew each frame;
 * once "shot" is current he stays where he is until it ends and he is killed. Speed and offset
 * come from `resetShit`, whereas the shot variant is chosen once, at construction.
 */
#include "tempra/objects/stageobjects/MarchersBG.h"

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"

namespace tempra::objects::stageobjects {

using flixel::FlxG;
using runtime::Dynamic;

runtime::Ref<runtime::Array> MarchersBG::animationNotes = runtime::makeArray();

void MarchersBG::construct(double x_, double y_, bool goingRight_) {
  FlxSprite::construct(x_, y_);
  marchSpeed = 0.7;
  strumTime = 0;
  goingRight = goingRight_;
  set_frames(Paths::getSparrowAtlas("marcherKilled1"));
  animation->addByPrefix("run", "marcher running", 24, true);
  animation->addByPrefix("shot", "Marcher Shot " + std::to_string(FlxG::random->randomInt(1, 2)), 24, false);
  // Playing first and then jumping to a random frame keeps several soldiers from running in step.
  animation->play("run");
  // Without an atlas there is no "run" to pick a frame of.
  if (flixel::animation::FlxAnimation* run = animation->getByName("run"); run && run->get_numFrames() > 0)
    run->set_curFrame(FlxG::random->randomInt(0, run->get_numFrames() - 1));
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  // The width has to match the loaded frame before 80 percent of it is taken; the second call then
  // fits the hitbox to the scaled size.
  updateHitbox();
  setGraphicSize(static_cast<int32_t>(get_width() * 0.8));
  updateHitbox();
}

// `strumTime` and the current animation are left as they are. The picture is mirrored for a
// soldier going right.
void MarchersBG::resetShit(double x_, double y_, bool goingRight_) {
  set_x(x_);
  set_y(y_);
  goingRight = goingRight_;
  endingOffset = FlxG::random->randomFloat(50, 200);
  marchSpeed = FlxG::random->randomFloat(0.6, 1);
  set_flipX(goingRight);
}

void MarchersBG::update(double elapsed) {
  FlxSprite::update(elapsed);
  const double width = FlxG::width;
  // Hides him well outside the screen: at a width of 1280 he is visible for x between -640 and
  // 1536.
  set_visible(x > -0.5 * width && x < 1.2 * width);
  flixel::animation::FlxAnimation* current = animation->get_curAnim();
  if (current && current->name == "run") {
    // Negative before `strumTime` and zero at it, so he is shot at a place fixed by `endingOffset`
    // alone. At width 1280 with offset 100, going right at speed 0.7, he is at -774.4 one second
    // before the shot and at -74.4 when it falls.
    const double travelled = (data::Conductor::songPosition - strumTime) * marchSpeed;
    set_x(goingRight ? 0.02 * width - endingOffset + travelled : 0.74 * width + endingOffset - travelled);
  } else if (current && current->finished) {
    kill();
  }
  if (data::Conductor::songPosition > strumTime) {
    // Runs every frame after the shot is due; without forcing, a "shot" that is still playing
    // carries on instead of restarting.
    animation->play("shot");
    // The offset is subtracted when drawing, so the shot appears 300 pixels further left and 200
    // higher.
    if (goingRight) offset->set(300, 200);
  }
}

RUNTIME_REGISTER() {
  using S = MarchersBG;
  runtime::ClassBuilder<S>("tempra.objects.stageobjects.MarchersBG", "flixel.FlxSprite")
      .constructor<double, double, bool>({Dynamic(0), Dynamic(0), Dynamic(false)})
      .field("marchSpeed", &S::marchSpeed)
      .field("endingOffset", &S::endingOffset)
      .field("goingRight", &S::goingRight)
      .field("strumTime", &S::strumTime)
      .staticField("animationNotes", &S::animationNotes)
      .method("resetShit", &S::resetShit)
      .method("update", &S::update);
}

}  // namespace tempra::objects::stageobjects
