/*
 * Runs the splash as a chain of small steps, each booking the next through a timer or a tween.
 * Once the logo exists, `spriteEvents` holds the pending timer so that `finish` can cancel it;
 * while a tween is in charge it is null. Beside the chain, `update` keeps the logo centred and
 * watches for the skip keys. Left alone with a picture to show, the delays are 1 + 1 + 0.25 + 2 ×
 * 0.06125 + 0.25 + 1 + 1, about 4.6 seconds.
 */
#include "Splash.h"

#include <algorithm>

#include "Main.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/typeLimit/InitialState.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/util/FlxTimer.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"

using flixel::FlxG;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using flixel::util::FlxTimer;
using runtime::Dynamic;
using runtime::Ref;

const std::string Splash::kBrandingFolder = "assets/shared/images/branding";

namespace {

Ref<runtime::Function> ease(double (*curve)(double)) {
  return runtime::makeFunction([curve](runtime::Args a) { return Dynamic(curve(a[0].asFloat())); });
}

// The length test turns away a bare ".png", so cutting four characters in `showLogo` still leaves
// a name. The match is case-sensitive: "A.PNG" is passed over.
bool isPng(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

}  // namespace

std::vector<std::string> Splash::brandingNames() {
  std::vector<std::string> names;
  for (const std::string& name : tempra::ContentFiles::readDirectory(kBrandingFolder))
    if (isPng(name)) names.push_back(name);
  return names;
}

void Splash::create() {
  // Saved before it is overwritten; `complete` puts it back.
  _cachedAutoPause = FlxG::autoPause;
  FlxG::autoPause = false;
  FlxState::create();
  // Held only by the timer manager: the first second has no logo to skip.
  after(1, &Splash::showLogo);
}

// The callback keeps only a weak reference, so a timer or tween that outlives the splash does
// nothing. `lock` gives a strong one that keeps the splash alive while `next` runs.
Ref<runtime::Function> Splash::step(void (Splash::*next)()) {
  runtime::WeakRef<Splash> self(this);
  return runtime::makeFunction([self, next](runtime::Args) {
    if (Ref<Splash> splash = self.lock()) (splash.get()->*next)();
    return Dynamic();
  });
}

Ref<FlxTimer> Splash::after(double seconds, void (Splash::*next)()) {
  auto timer = runtime::make<FlxTimer>();
  timer->start(seconds, step(next));
  return timer;
}

void Splash::showLogo() {
  const std::vector<std::string> names = brandingNames();
  auto list = runtime::make<runtime::Array>();
  for (const std::string& name : names) list->push(Dynamic(name));
  RUNTIME_TRACE(Dynamic(list));
  if (names.empty()) {
    // Nothing to show is no reason to stop the game from starting.
    if (FlxG::log) FlxG::log->warn(Dynamic("No branding picture in \"" + kBrandingFolder + "\""));
    complete();
    return;
  }
  // Both bounds are included, hence the minus one: three names give 0 to 2. An empty list has
  // already returned above.
  const std::string& name = names[FlxG::random->randomInt(0, int32_t(names.size()) - 1)];
  // From here `update` takes SPACE and ENTER, though the logo stays hidden until
  // `entranceStretch`, 1.25 seconds later.
  logo = runtime::make<flixel::FlxSprite>();
  logo->loadGraphic(Dynamic(tempra::Paths::image("branding/" + name.substr(0, name.size() - 4))));
  logo->screenCenter();
  logo->set_visible(false);
  add(logo.get());
  if (FlxG::mouse) FlxG::mouse->set_visible(false);
  spriteEvents = after(1, &Splash::entranceWait);
}

void Splash::entranceWait() { spriteEvents = after(0.25, &Splash::entranceStretch); }

void Splash::entranceStretch() {
  logo->set_visible(true);
  logo->scale->set(0.2, 1.25);
  spriteEvents = after(0.06125, &Splash::entranceSquash);
}

void Splash::entranceSquash() {
  logo->scale->set(1.25, 0.5);
  spriteEvents = after(0.06125, &Splash::entranceSettle);
}

void Splash::entranceSettle() {
  logo->scale->set(1.125, 1.125);
  spriteEvents = nullptr;
  FlxTween::tween(Dynamic(logo->scale.ref()), Dynamic(runtime::makeAnon({{"x", Dynamic(1)}, {"y", Dynamic(1)}})), 0.25,
                  Dynamic(runtime::makeAnon(
                      {{"ease", Dynamic(ease(&FlxEase::elasticOut))}, {"onComplete", Dynamic(step(&Splash::hold))}})));
}

void Splash::hold() { spriteEvents = after(1, &Splash::fadeOut); }

void Splash::fadeOut() {
  spriteEvents = nullptr;
  FlxTween::tween(Dynamic(logo->scale.ref()), Dynamic(runtime::makeAnon({{"x", Dynamic(0.2)}, {"y", Dynamic(0.2)}})), 1,
                  Dynamic(runtime::makeAnon({{"ease", Dynamic(ease(&FlxEase::quadIn))}})));
  // Only this tween carries "onComplete", so the pair, equally long, calls `finish` once.
  FlxTween::tween(Dynamic(logo), Dynamic(runtime::makeAnon({{"alpha", Dynamic(0)}})), 1,
                  Dynamic(runtime::makeAnon(
                      {{"ease", Dynamic(ease(&FlxEase::quadIn))}, {"onComplete", Dynamic(step(&Splash::finish))}})));
}

void Splash::update(double elapsed) {
  if (logo) {
    // The hitbox must follow the scale before its size is read. At a game width of 1280, a
    // 400-pixel picture at scale 1.25 measures 500 and goes to x = 390; back at scale 1 it goes to
    // 440.
    logo->updateHitbox();
    logo->x = (FlxG::width - logo->get_width()) / 2;
    logo->y = (FlxG::height - logo->get_height()) / 2;
    using flixel::input::keyboard::FlxKey;
    if (FlxG::keys && FlxG::keys->anyJustPressed({FlxKey::SPACE, FlxKey::ENTER})) finish();
  }
  FlxState::update(elapsed);
}

void Splash::finish() {
  // Null when the fade has ended or a key is pressed during a tween; otherwise the pending timer
  // is cancelled so its step doesn't run.
  if (spriteEvents) {
    spriteEvents->cancel();
    spriteEvents->onComplete = nullptr;
    spriteEvents = nullptr;
  }
  complete();
}

void Splash::complete() {
  FlxG::autoPause = _cachedAutoPause;
  // `initialState` is read only now, so a change made to the start-up record while the splash runs
  // still counts.
  FlxG::switchState(flixel::util::typeLimit::InitialState::toNextState(
      flixel::util::typeLimit::InitialState::fromType(Main::startMeta->initialState)));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Splash>("Splash", "flixel.FlxState")
      .constructor<>()
      .field("_cachedAutoPause", &Splash::_cachedAutoPause)
      .field("spriteEvents", &Splash::spriteEvents)
      .field("logo", &Splash::logo)
      .method("finish", &Splash::finish)
      .method("complete", &Splash::complete);
}
