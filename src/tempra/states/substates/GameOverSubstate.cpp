#include "tempra/states/substates/GameOverSubstate.h"

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Controls.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/PauseActions.h"

namespace tempra::states::substates {

using flixel::FlxG;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using runtime::Dynamic;
using runtime::Ref;

std::string GameOverSubstate::characterName = "bf-dead";
std::string GameOverSubstate::deathSoundName = "dov_loss_sfx";
std::string GameOverSubstate::loopSoundName = "gameOver";
std::string GameOverSubstate::endSoundName = "gameOverEnd";
Ref<runtime::Array> GameOverSubstate::camOffset = runtime::makeArray({Dynamic(0), Dynamic(0)});
Ref<GameOverSubstate> GameOverSubstate::instance;

namespace {

const char* const kEmpty = "empty";
constexpr double kHintX = 42.15;

double element(const runtime::Array* list, size_t index) {
  if (!list || index >= list->items.size() || !list->items[index].isNumber()) return 0;
  return list->items[index].asFloat();
}

Dynamic options(double (*ease)(double), double startDelay = 0) {
  auto record = runtime::makeAnon({{"ease", Dynamic(runtime::bindStatic(ease))}});
  if (startDelay > 0) record->set("startDelay", Dynamic(startDelay));
  return Dynamic(record);
}

void tweenTo(runtime::Object* object, std::initializer_list<std::pair<const char*, double>> values,
             double duration, const Dynamic& opts) {
  auto record = runtime::makeAnon();
  for (const auto& [name, value] : values) record->set(name, Dynamic(value));
  FlxTween::tween(Dynamic(Ref<runtime::Object>(object)), Dynamic(record), duration, opts);
}

Ref<runtime::Array> args(Dynamic value) { return runtime::makeArray({std::move(value)}); }

// The song's scripts; every result is ignored.
void toAll(const std::string& event, runtime::Array* list) {
  if (PlayState* song = PauseActions::runningSong("telling the song's scripts " + event))
    song->callOnScripts(event, list);
}
void toHScripts(const std::string& event, runtime::Array* list) {
  if (PlayState* song = PauseActions::runningSong("telling the song's scripts " + event))
    song->callOnScripts(event, list, false, nullptr, song->hscriptArray.get());
}
void toLuas(const std::string& event, runtime::Array* list) {
  if (PlayState* song = PauseActions::runningSong("telling the song's scripts " + event))
    song->callOnLuas(event, list);
}

}  // namespace

GameOverSubstate::GameOverSubstate() = default;
GameOverSubstate::~GameOverSubstate() = default;

void GameOverSubstate::resetVariables() {
  characterName = "bf-dead";
  deathSoundName = "dov_loss_sfx";
  loopSoundName = "gameOver";
  endSoundName = "gameOverEnd";
  camOffset = runtime::makeArray({Dynamic(0), Dynamic(0)});
}

void GameOverSubstate::construct(double x_, double y_, double, double) {
  isFollowingAlready = isEnding = updateCamera = playingDeathSound = startedDeath = false;
  stageSuffix.clear();
  MusicBeatSubstate::construct();
  if (PlayState* song = PauseActions::runningSong("setting inGameOver"))
    song->setOnScripts("inGameOver", Dynamic(true));
  data::Conductor::songPosition = 0;

  boyfriend = runtime::make<objects::Character>(x_, y_, characterName, true);
  boyfriend->set_x(boyfriend->x + element(boyfriend->positionArray.get(), 0));
  boyfriend->set_y(boyfriend->y + element(boyfriend->positionArray.get(), 1));
  add(boyfriend.get());

  camFollow = flixel::math::FlxPoint::get(boyfriend->x + boyfriend->width / 2 + element(camOffset.get(), 0),
                                          boyfriend->y + boyfriend->height / 2 + element(camOffset.get(), 1));

  if (deathSoundName != kEmpty && FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(deathSoundName)));
  data::Conductor::set_bpm(100);
  if (flixel::FlxCamera* camera = FlxG::camera.get()) {
    camera->scroll->set(0, 0);
    camera->target = nullptr;
  }
  boyfriend->playAnim("firstDeath");

  flixel::FlxCamera* camera = FlxG::camera.get();
  const double cx = camera ? camera->scroll->x + camera->width / 2.0 : FlxG::width / 2.0;
  const double cy = camera ? camera->scroll->y + camera->height / 2.0 : FlxG::height / 2.0;
  camFollowPos = runtime::make<flixel::FlxObject>(0, 0, 1, 1);
  camFollowPos->setPosition(cx, cy);
  add(camFollowPos.get());
}

bool GameOverSubstate::isSpecial() const {
  return boyfriend && boyfriend->curCharacter.find("wobbo") != std::string::npos;
}

void GameOverSubstate::create() {
  instance = Ref<GameOverSubstate>(this);
  auto none = runtime::makeArray();
  toAll("onGameOverStart", none.get());

  const double midX = boyfriend->x + boyfriend->width / 2, midY = boyfriend->y + boyfriend->height / 2;
  if (!isSpecial()) {
    defeat = runtime::make<objects::BGSprite>(std::string("defeat effect"), midX, midY);
    defeat->set_x(defeat->x - defeat->width / 2);
    defeat->scale->set(0.044, 1);
    defeat->set_alpha(0);
    gameOver = runtime::make<objects::BGSprite>(std::string("game over"), midX, 0);
    gameOver->set_x(gameOver->x - gameOver->width / 2);
    gameOver->set_alpha(0);
    const auto& list = members;
    auto at =
        std::find_if(list.begin(), list.end(), [this](const auto& m) { return m.get() == boyfriend.get(); });
    insert(static_cast<int32_t>(at - list.begin()), defeat.get());
    add(gameOver.get());
  }

  colorSwap = runtime::make<objects::shader::ColorSwap>();
  colorSwap->set_saturation(0);
  colorSwap->set_brightness(0);
  if (!isSpecial()) boyfriend->shader = colorSwap->shader;

  ct = runtime::make<flixel::FlxSprite>(kHintX, 768.3, Dynamic(Paths::image("menu/common/controls_death")));
  ct->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  add(ct.get());

  MusicBeatSubstate::create();

  if (defeat) {
    tweenTo(defeat.get(), {{"alpha", 1}}, 1.5, options(&FlxEase::sineInOut));
    tweenTo(defeat.get(), {{"scale.x", 4.74}}, 3, options(&FlxEase::quadOut));
  }
  if (gameOver) {
    const runtime::WeakRef<GameOverSubstate> self(this);
    runtime::make<flixel::util::FlxTimer>()->start(0, runtime::makeFunction([self](runtime::Args) {
                                                     Ref<GameOverSubstate> overlay = self.lock();
                                                     if (!overlay || !overlay->gameOver || !overlay->defeat)
                                                       return Dynamic();
                                                     overlay->gameOver->set_y(overlay->defeat->y - 200);
                                                     tweenTo(overlay->gameOver.get(),
                                                             {{"y", overlay->defeat->y - 50}, {"alpha", 1}},
                                                             2, options(&FlxEase::quadOut, 1));
                                                     return Dynamic();
                                                   }));
  }
  tweenTo(colorSwap.get(), {{"saturation", -1}, {"brightness", -0.5}}, 3, options(&FlxEase::linear));
}

void GameOverSubstate::update(double elapsed) {
  auto frameArgs = args(Dynamic(elapsed));
  toAll("onUpdate", frameArgs.get());
  toHScripts("update", frameArgs.get());
  MusicBeatSubstate::update(elapsed);
  if (boyfriend && defeat) defeat->centerOnObject(boyfriend.get(), flixel::util::FlxAxes::Y);
  toAll("onUpdatePost", frameArgs.get());

  if (updateCamera && camFollowPos && camFollow.ptr()) {
    const double f = std::clamp(elapsed * 0.6, 0.0, 1.0);
    camFollowPos->setPosition(camFollowPos->x + (camFollow->x - camFollowPos->x) * f,
                              camFollowPos->y + (camFollow->y - camFollowPos->y) * f);
  }

  data::Controls* controls = get_controls();
  if (controls && controls->get_ACCEPT()) endBullshit();
  if (controls && controls->get_BACK()) quit();

  if (boyfriend && boyfriend->animation) {
    if (flixel::animation::FlxAnimation* current = boyfriend->animation->get_curAnim()) {
      const bool firstDeath = current->name && *current->name == "firstDeath";
      if (firstDeath && current->finished && startedDeath) boyfriend->playAnim("deathLoop");
      current = boyfriend->animation->get_curAnim();
      if (current && current->name && *current->name == "firstDeath") {
        if (current->get_curFrame() >= 12 && !isFollowingAlready) {
          if (FlxG::camera) FlxG::camera->follow(camFollowPos.get(), flixel::FlxCameraFollowStyle::LOCKON, 1);
          updateCamera = isFollowingAlready = true;
        }
        if (current->finished && !playingDeathSound) {
          coolStartDeath();
          startedDeath = true;
        }
      }
    }
  }

  if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing())
    data::Conductor::songPosition = FlxG::sound->music->get_time();

  toLuas("onUpdatePost", frameArgs.get());

  if (ct && FlxG::camera) {
    flixel::FlxCamera* camera = FlxG::camera.get();
    const double s = (camera->width - 2 * camera->viewMarginX) / FlxG::width;
    ct->scale->set(s, s);
    ct->updateHitbox();
    ct->set_x(camera->scroll->x + camera->viewMarginX + kHintX * s);
    ct->set_y(camera->scroll->y + camera->height - camera->viewMarginY - ct->height - 10 * s);
  }
}

void GameOverSubstate::beatHit() { MusicBeatSubstate::beatHit(); }

void GameOverSubstate::coolStartDeath(double volume) {
  auto list = args(Dynamic(volume));
  toAll("deathAnimStart", list.get());
  if (FlxG::camera) tweenTo(FlxG::camera.get(), {{"zoom", 0.75}}, 4, options(&FlxEase::smootherStepInOut));
  if (loopSoundName != kEmpty && FlxG::sound)
    FlxG::sound->playMusic(Dynamic(Paths::music(loopSoundName)), volume);
  toAll("deathAnimStartPost", list.get());
}

void GameOverSubstate::endBullshit() {
  if (isEnding) return;
  isEnding = true;
  if (boyfriend) boyfriend->playAnim("deathConfirm", true);
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
  if (endSoundName != kEmpty && FlxG::sound) FlxG::sound->play(Dynamic(Paths::music(endSoundName)));
  const runtime::WeakRef<GameOverSubstate> self(this);
  retryTimer_ = runtime::make<flixel::util::FlxTimer>();
  retryTimer_->start(0.7, runtime::makeFunction([self](runtime::Args) {
                       Ref<GameOverSubstate> overlay = self.lock();
                       if (!overlay || overlay->left_ || !FlxG::camera) return Dynamic();
                       FlxG::camera->fade(0xFF000000, 2, false, [self] {
                         // A quit after the fade began has already asked for the menu.
                         Ref<GameOverSubstate> still = self.lock();
                         if (still && !still->left_) FlxG::resetState();
                       });
                       return Dynamic();
                     }));
  auto list = args(Dynamic(true));
  toLuas("onGameOverConfirm", list.get());
}

void GameOverSubstate::quit() {
  // A retry still waiting would ask for a second switch over the menu's.
  if (isEnding && !left_) {
    if (retryTimer_) retryTimer_->cancel();
    if (FlxG::camera) FlxG::camera->stopFade();
  }
  left_ = true;
  if (PauseActions::currentMusic("stopping the music")) FlxG::sound->music->stop();
  PlayState::deathCounter = 0;
  PlayState::seenCutscene = false;
  PauseActions::switchToMenu();
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")), 1);
  auto list = args(Dynamic(false));
  toAll("onGameOverConfirm", list.get());
}

void GameOverSubstate::destroy() {
  if (retryTimer_) retryTimer_->cancel();
  retryTimer_ = nullptr;
  MusicBeatSubstate::destroy();
}

RUNTIME_REGISTER() {
  using G = GameOverSubstate;
  runtime::ClassBuilder<G>("tempra.states.substates.GameOverSubstate", "tempra.backend.MusicBeatSubstate")
      .constructor<double, double, double, double>()
      .staticField("characterName", &G::characterName)
      .staticField("deathSoundName", &G::deathSoundName)
      .staticField("loopSoundName", &G::loopSoundName)
      .staticField("endSoundName", &G::endSoundName)
      .staticField("camOffset", &G::camOffset)
      .staticField("instance", &G::instance)
      .staticMethod("resetVariables", &G::resetVariables)
      .field("boyfriend", &G::boyfriend)
      .field("camFollow", &G::camFollow)
      .field("camFollowPos", &G::camFollowPos)
      .field("defeat", &G::defeat)
      .field("gameOver", &G::gameOver)
      .field("ct", &G::ct)
      .field("colorSwap", &G::colorSwap)
      .field("updateCamera", &G::updateCamera)
      .field("playingDeathSound", &G::playingDeathSound)
      .field("stageSuffix", &G::stageSuffix)
      .field("startedDeath", &G::startedDeath)
      .field("isFollowingAlready", &G::isFollowingAlready)
      .field("isEnding", &G::isEnding)
      .method("create", &G::create)
      .method("update", &G::update)
      .method("beatHit", &G::beatHit)
      .method("destroy", &G::destroy)
      .method("coolStartDeath", &G::coolStartDeath, {Dynamic(1)})
      .method("endBullshit", &G::endBullshit);
}

}  // namespace tempra::states::substates
