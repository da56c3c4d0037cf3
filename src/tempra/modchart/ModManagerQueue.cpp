// The script interface to the timeline: every queued event runs from the
// next `updateTimeline` on, even when its step has passed.

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/modchart/EventTimeline.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/events/CallbackEvent.h"
#include "tempra/modchart/events/EaseEvent.h"
#include "tempra/modchart/events/SetEvent.h"
#include "tempra/modchart/events/StepCallbackEvent.h"

namespace tempra::modchart {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// The easing function of FlxEase by member name; linear for a name that
// is no function there (unknown, or a constant such as "PI2").
Ref<runtime::Function> easeNamed(const std::string& style) {
  // The class is looked up by name on each call. When it is not registered the result is null, and
  // an ease event without a function finishes on its first run without setting any value.
  const runtime::ClassInfo* ease = runtime::Registry::findClass("flixel.tweens.FlxEase");
  if (!ease) return nullptr;
  const runtime::StaticInfo* member = ease->staticMember(runtime::Symbol(style));
  // A constant is a static member too, but has nothing to call, so testing `call` as well as the
  // member sends "PI2" to linear just like an unknown name.
  if (!member || !member->call) member = ease->staticMember(runtime::Symbol("linear"));
  const Dynamic fn = runtime::Reflect::field(Dynamic(ease), member ? member->name : runtime::Symbol("linear"));
  return Ref<runtime::Function>(fn.asFunction());
}

}  // namespace

// Player -1 is spread out here into one event per player: with a `playerCount()` of 2, one call
// adds an event for player 0 and another for player 1.
void ModManager::queueSet(double step, const std::string& modName, double target, int32_t player) {
  if (player != -1) {
    timeline->addEvent(runtime::make<events::SetEvent>(step, modName, target, player, this).get());
    return;
  }
  for (int32_t p = 0, n = playerCount(); p < n; ++p)
    timeline->addEvent(runtime::make<events::SetEvent>(step, modName, target, p, this).get());
}

void ModManager::queueEase(double step, double endStep, const std::string& modName, double target,
                           const std::string& style, int32_t player, std::optional<double> startVal) {
  // Resolved once when queued, so the events of all players share one function object.
  const Ref<runtime::Function> ease = easeNamed(style);
  // Each player gets an event of its own. Without a `startVal` each one later reads its own
  // player's value as the start, so players may ease from different values to the same target.
  auto queue = [&](int32_t p) {
    timeline->addEvent(
        runtime::make<events::EaseEvent>(step, endStep, modName, target, ease.get(), p, this, startVal).get());
  };
  if (player != -1) return queue(player);
  for (int32_t p = 0, n = playerCount(); p < n; ++p) queue(p);
}

void ModManager::queueEaseP(double step, double endStep, const std::string& modName, double percent,
                            const std::string& style, int32_t player, std::optional<double> startVal) {
  // Percent becomes a plain value, 50 turning into 0.5, for the start as well as the target. An
  // absent start must stay absent, since 0 would be a real starting value.
  if (startVal) *startVal *= 0.01;
  queueEase(step, endStep, modName, percent * 0.01, style, player, startVal);
}

void ModManager::queueFunc(double step, double endStep, runtime::Function* callback) {
  timeline->addEvent(runtime::make<events::StepCallbackEvent>(step, endStep, callback, this).get());
}

void ModManager::queueFuncOnce(double step, runtime::Function* callback) {
  timeline->addEvent(runtime::make<events::CallbackEvent>(step, callback, this).get());
}

}  // namespace tempra::modchart
