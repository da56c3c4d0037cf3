/*
 * Runs a cutscene as a time-ordered queue driven by the state's update calls. Construction queues
 * `start` as an ordinary event at time 0 and joins the running gameplay state, so callers can
 * still set music, callbacks and `endTime` before the first counted update. Each counted update
 * advances the clock, checks for the end, then drains the events that are due. `finish` runs the
 * callbacks first and tears down afterwards, so `finishCallback` must be set by then.
 */
#include "tempra/backend/CutsceneHandler.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/states/PlayState.h"

namespace tempra::backend {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using states::PlayState;

void CutsceneHandler::construct() {
  PlayState* game = PlayState::get_instance();
  if (!game) throw runtime::Error("CutsceneHandler: a cutscene needs a running PlayState to add itself to");
  // The event is stored in this handler's own list, so a strong reference would form a cycle and
  // keep the handler alive.
  runtime::WeakRef<CutsceneHandler> self(this);
  timer(0, runtime::makeFunction([self](runtime::Args) {
    if (CutsceneHandler* handler = self.get()) handler->start();
    return Dynamic();
  }));
  game->add(this);
}

// Begins at volume 0, not looped, and fades to full over one second. `onStart` runs after the
// music is set up, so it can already adjust the track.
void CutsceneHandler::start() {
  if (music && FlxG::sound) {
    FlxG::sound->playMusic(Dynamic(Paths::music(*music)), 0, false);
    if (Ref<flixel::sound::FlxSound> played = FlxG::sound->music) {
      if (!played->get_playing()) played->play();
      // An earlier fade on the same sound would go on writing the volume alongside the new one, so
      // it is cancelled first.
      if (played->fadeTween) played->fadeTween->cancel();
      played->fadeTween = flixel::tweens::FlxTween::num(0, 1, 1, Dynamic(),
                                                        runtime::bindMethod(played.get(), &flixel::sound::FlxSound::volumeTween));
    }
  }
  if (onStart) onStart->call();
}

void CutsceneHandler::update(double elapsed) {
  // Held: the end takes this handler out of the state that owns it.
  Ref<CutsceneHandler> self(this);
  FlxBasic::update(elapsed);
  // The step that sets `firstFrame`, and steps under another state, add no time. With steps of
  // 0.5, the first leaves `cutsceneTime` at 0 and the second brings it to 0.5, which is when the
  // event at 0 runs.
  if (FlxG::get_state() != PlayState::get_instance() || !firstFrame) {
    firstFrame = true;
    return;
  }
  cutsceneTime += elapsed;
  // The end is checked before the queue: with `endTime` 3 and an event at 3, the finish callbacks
  // run before that event.
  if (endTime <= cutsceneTime) finish();
  while (!timedEvents.empty() && timedEvents.front().first <= cutsceneTime) {
    // The event is copied out and erased before the call because it may call `timer`, which grows
    // and reorders the list. An event it adds that is already due runs in this same loop.
    Ref<runtime::Function> event = timedEvents.front().second;
    timedEvents.erase(timedEvents.begin());
    if (event) event->call();
  }
}

void CutsceneHandler::finish() {
  // Thrown before anything is torn down, so the sprites and the handler are still in place.
  if (!finishCallback) throw runtime::Error("CutsceneHandler: the cutscene ended with no finishCallback set");
  finishCallback->call();
  if (finishCallback2) finishCallback2->call();
  PlayState* game = PlayState::get_instance();
  for (const Ref<flixel::FlxSprite>& sprite : objects) {
    if (!sprite) continue;
    sprite->kill();
    // Without splicing, the group empties the slot instead of shifting its members, which matters
    // because this runs while the state is updating them.
    if (game) game->remove(sprite.get(), false);
    sprite->destroy();
  }
  kill();
  destroy();
  if (game) game->remove(this, false);
}

// Hands the sprite over for cleanup at the end, when it is killed and destroyed; it does not add
// it to the state.
void CutsceneHandler::push(flixel::FlxSprite* sprite) { objects.emplace_back(sprite); }

// `time` is a position on the cutscene clock, not a delay from now: at clock 5, an event added for
// 1 is already due. The sort is stable, so adding 2, then A at 1, then B at 1 gives start, A, B,
// 2.
void CutsceneHandler::timer(double time, Ref<runtime::Function> function) {
  timedEvents.emplace_back(time, std::move(function));
  std::stable_sort(timedEvents.begin(), timedEvents.end(),
                   [](const Event& a, const Event& b) { return sortByTime(a, b) < 0; });
}

int32_t CutsceneHandler::sortByTime(const Event& a, const Event& b) {
  if (a.first < b.first) return -1;
  if (a.first > b.first) return 1;
  return 0;
}

RUNTIME_REGISTER() {
  using S = CutsceneHandler;
  runtime::ClassBuilder<S> builder("tempra.backend.CutsceneHandler", "flixel.FlxBasic");
  // Each read builds a new array of pairs, so a script that edits the array does not change the
  // queue; `timer` does that.
  builder.info()->ownField(runtime::Symbol("timedEvents")).get = [](runtime::Object* o) {
    auto list = runtime::makeArray();
    for (const auto& [time, function] : static_cast<S*>(o)->timedEvents)
      list->items.push_back(Dynamic(runtime::makeArray({Dynamic(time), Dynamic(function)})));
    return Dynamic(list);
  };
  builder.constructor<>()
      .field("finishCallback", &S::finishCallback)
      .field("finishCallback2", &S::finishCallback2)
      .field("onStart", &S::onStart)
      .field("endTime", &S::endTime)
      .field("objects", &S::objects)
      .field("music", &S::music)
      .field("cutsceneTime", &S::cutsceneTime)
      .field("firstFrame", &S::firstFrame)
      .method("push", &S::push)
      .method("timer", &S::timer)
      // Pairs as scripts hold them: [time, function].
      .rawStaticMethod("sortByTime", 2, [](runtime::Args args) {
        // A missing, non-array or empty pair counts as time 0. The function is dropped because
        // only times are compared: pairs at 2 and 5 give -1.
        auto event = [&args](size_t i) {
          runtime::Array* pair = i < args.size() ? args[i].asArray() : nullptr;
          return S::Event(pair && !pair->items.empty() ? pair->items[0].asFloat() : 0.0, nullptr);
        };
        return Dynamic(S::sortByTime(event(0), event(1)));
      });
}

}  // namespace tempra::backend
