/*
 * Moves a tile to a new phase in two steps. start records the wanted phase and resets the counter,
 * and update adds elapsed time until the delay is reached, when onTime applies the phase through
 * setStatus. setStatus plays the matching animation and keeps one finish listener attached, which
 * settles the tile from IN to FULL or from OUT to EMPTY. A direct call of setStatus changes the
 * look at once and leaves an armed start pending.
 */
#include "flixel/addons/transition/FlxTransitionSprite.h"

#include "flixel/addons/transition/GraphicTransTileDiamond.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Bind.h"

namespace flixel::addons::transition {

namespace {

// UNSET shows the empty frame too, which is what a tile gets when its delay runs out before start
// has named a phase. A value outside the enumeration gives null, on which setStatus stops the
// animation.
const char* animationOf(TransitionPhase phase) {
  switch (phase) {
    case TransitionPhase::IN: return "in";
    case TransitionPhase::OUT: return "out";
    case TransitionPhase::FULL: return "full";
    case TransitionPhase::EMPTY:
    case TransitionPhase::UNSET: return "empty";
  }
  return nullptr;
}

}  // namespace

void FlxTransitionSprite::construct(double x, double y, double delay, const runtime::Dynamic& graphic,
                                    int32_t graphicWidth, int32_t graphicHeight, int32_t frameRate) {
  _newStatus = TransitionPhase::UNSET;
  status = TransitionPhase::IN;
  _starting = true;
  _finished = false;
  FlxSprite::construct(x, y);
  runtime::Dynamic sheet = graphic;
  if (sheet.isNull()) {
    sheet = runtime::Dynamic(graphics::FlxGraphic::fromClass(GraphicTransTileDiamond::staticClassSlot()));
    // The built-in sheet has 32 x 32 frames, so the caller's size is overridden along with the
    // null graphic.
    graphicWidth = graphicHeight = 32;
  }
  _delay = delay;
  loadGraphic(sheet, true, graphicWidth, graphicHeight);
  // The parameter hides the member of the same name, hence the explicit this. Without a loaded
  // graphic no animation is added and status stays IN.
  if (!this->graphic) return;
  this->graphic->persist = true;
  this->graphic->set_destroyOnNoUse(false);
  const int32_t frames = get_numFrames();
  std::vector<int32_t> in, out;
  // The end frames belong to "empty" and "full" alone: with 17 frames "in" runs 1 … 15 and "out"
  // 15 … 1. Two frames or fewer leave both lists empty.
  for (int32_t i = 1; i <= frames - 2; ++i) in.push_back(i);
  for (int32_t i = frames - 2; i >= 1; --i) out.push_back(i);
  animation->add("empty", std::vector<int32_t>{0}, 0, false);
  animation->add("in", in, frameRate, false);
  animation->add("full", std::vector<int32_t>{frames - 1}, 0, false);
  animation->add("out", out, frameRate, false);
  setStatus(TransitionPhase::FULL);
}

void FlxTransitionSprite::destroy() {
  onFinishListener_ = nullptr;
  FlxSprite::destroy();
}

void FlxTransitionSprite::update(double elapsed) {
  FlxSprite::update(elapsed);
  if (!_starting) return;
  _count += elapsed;
  // A delay of 0 is met on the first update, not inside start.
  if (_delay <= _count) onTime();
}

void FlxTransitionSprite::start(TransitionPhase phase) {
  _starting = true;
  _finished = false;
  _count = 0;
  _newStatus = phase;
}

void FlxTransitionSprite::setStatus(TransitionPhase phase) {
  if (animation) {
    if (const char* name = animationOf(phase)) animation->play(std::string(name));
    else animation->stop();
    // Held weakly: the listener sits in the tile's own animation, so a
    // strong hold would keep a tile alive once its group let it go.
    if (!onFinishListener_) {
      runtime::WeakRef<FlxTransitionSprite> weak(this);
      onFinishListener_ = runtime::makeFunction(
          [weak](runtime::Args args) {
            if (runtime::Ref<FlxTransitionSprite> live = weak.lock())
              live->onFinishAnim(args.empty() ? std::string() : args[0].stringRef());
            return runtime::Dynamic();
          },
          1);
    }
    // setStatus runs for every phase change, so without this test the listener could be added
    // again each time.
    if (!animation->onFinish.has(onFinishListener_)) animation->onFinish.add(onFinishListener_);
  }
  status = phase;
}

void FlxTransitionSprite::onTime() {
  _starting = false;
  _count = 0;
  setStatus(_newStatus);
  _newStatus = TransitionPhase::UNSET;
}

void FlxTransitionSprite::onFinishAnim(const std::string&) {
  // One settling per start: the flag is raised before setStatus plays the next animation, so the
  // end of "full" or "empty" is ignored. status decides the next phase, not the animation's name.
  if (_finished) return;
  _finished = true;
  if (status == TransitionPhase::IN) setStatus(TransitionPhase::FULL);
  else if (status == TransitionPhase::OUT) setStatus(TransitionPhase::EMPTY);
}

RUNTIME_REGISTER() {
  using S = FlxTransitionSprite;
  runtime::ClassBuilder<S>("flixel.addons.transition.FlxTransitionSprite", "flixel.FlxSprite")
      .constructor<double, double, double, runtime::Dynamic, int32_t, int32_t, int32_t>(
          {runtime::Dynamic(0), runtime::Dynamic(0), runtime::Dynamic(0), runtime::Dynamic(), runtime::Dynamic(32),
           runtime::Dynamic(32), runtime::Dynamic(40)})
      .field("status", &S::status)
      .field("_starting", &S::_starting)
      .field("_finished", &S::_finished)
      .field("_delay", &S::_delay)
      .field("_count", &S::_count)
      .field("_newStatus", &S::_newStatus)
      .method("start", &S::start)
      .method("setStatus", &S::setStatus)
      .method("startStatus", &S::setStatus)
      .method("onTime", &S::onTime)
      .method("onFinishAnim", &S::onFinishAnim)
      .method("update", &S::update);
}

}  // namespace flixel::addons::transition
