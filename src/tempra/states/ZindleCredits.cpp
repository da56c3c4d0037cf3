#include "tempra/states/ZindleCredits.h"

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/states/TitleState.h"

namespace tempra::states {

using flixel::FlxG;
using flixel::FlxSprite;
using runtime::Dynamic;
using runtime::Ref;
using runtime::WeakRef;

namespace {

const char* const kVideo = "VS_ZINDLE_WEEK_2";
constexpr double kPopUpAfter = 20;

void tweenY(FlxSprite* sprite, double y, double duration) {
  flixel::tweens::FlxTween::tween(Dynamic(Ref<runtime::Object>(sprite)),
                                  Dynamic(runtime::makeAnon({{"y", Dynamic(y)}})), duration);
}

}  // namespace

void ZindleCredits::construct() {
  holdTime = 0;
  skipped = false;
  video = runtime::make<objects::video::TempraVideoSprite>();
  MusicBeatState::construct();
}

void ZindleCredits::create() {
  MusicBeatState::create();
  add(video.get());
  if (video->bitmap) video->bitmap->load(Paths::video(kVideo));

  const WeakRef<ZindleCredits> self(this);
  video->onReady->add(runtime::makeFunction([self](runtime::Args) {
    if (Ref<ZindleCredits> state = self.lock(); state && state->video) {
      state->video->setGraphicSize(FlxG::width);
      state->video->updateHitbox();
    }
    return Dynamic();
  }));
  video->onFinish->addOnce(runtime::makeFunction([self](runtime::Args) {
    if (Ref<ZindleCredits> state = self.lock()) state->exit();
    return Dynamic();
  }));

  hiSprite = runtime::make<FlxSprite>();
  hiSprite->loadFromSheet("menu/credits/hi", "hi", 24);
  if (flixel::animation::FlxAnimation* hi = hiSprite->animation->get_curAnim()) {
    hi->looped = false;
    hi->pause();
    hi->set_curFrame(0);
  }
  add(hiSprite.get());
  hiSprite->screenCenter(flixel::util::FlxAxes::X);
  hiSprite->set_y(FlxG::height);
  hiSprite->animation->onFinish.add([self](const auto&) {
    if (Ref<ZindleCredits> state = self.lock(); state && state->hiSprite)
      tweenY(state->hiSprite.get(), FlxG::height, 1);
  });

  add(runtime::make<FlxSprite>(42.15, 668.3, Dynamic(Paths::image("menu/common/controls_cutscene"))).get());

  runtime::make<flixel::util::FlxTimer>()->start(1, runtime::makeFunction([self](runtime::Args) {
                                                   if (Ref<ZindleCredits> state = self.lock();
                                                       state && state->video)
                                                     state->video->playVideo();
                                                   return Dynamic();
                                                 }));
}

void ZindleCredits::update(double elapsed) {
  MusicBeatState::update(elapsed);
  holdTime += elapsed;
  if (holdTime > kPopUpAfter) {
    holdTime = -111111;
    if (hiSprite) {
      if (flixel::animation::FlxAnimation* hi = hiSprite->animation->get_curAnim()) hi->resume();
      tweenY(hiSprite.get(), FlxG::height - hiSprite->height + 20, 0.3);
    }
  }
  if (FlxG::keys && FlxG::keys->justPressed->check(flixel::input::keyboard::FlxKey::ENTER) && !skipped)
    exit();
}

void ZindleCredits::exit() {
  // The video's end after a skip must not ask for a second switch.
  if (skipped) return;
  skipped = true;
  if (FlxG::sound) {
    FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")));
    if (FlxG::sound->music) FlxG::sound->music->set_volume(1);
  }
  FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
}

RUNTIME_REGISTER() {
  using C = ZindleCredits;
  runtime::ClassBuilder<C>("tempra.states.ZindleCredits", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("hiSprite", &C::hiSprite)
      .field("video", &C::video)
      .field("skipped", &C::skipped)
      .field("holdTime", &C::holdTime)
      .method("create", &C::create)
      .method("update", &C::update)
      .method("exit", &C::exit);
}

}  // namespace tempra::states
