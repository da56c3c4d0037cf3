// Tweens and timers Lua scripts start under tags, and the completions they
// report to every Lua script of the song.

#include <algorithm>
#include <cmath>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/data/scripts/TempraLuaObjects.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

using flixel::tweens::FlxTween;
using flixel::util::FlxTimer;
using llua::LuaText;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

// Looked up anew on each call rather than kept, because a completion can come after the song that
// started the tween has gone. Null without a running game, so callers test the map before they use
// it.
runtime::StringMap* tweens() {
  states::PlayState* game = TempraLua::runningGame();
  return game ? game->modchartTweens.get() : nullptr;
}

// Timers have a map of their own, so a timer and a tween can hold the same tag without ending each
// other.
runtime::StringMap* timers() {
  states::PlayState* game = TempraLua::runningGame();
  return game ? game->modchartTimers.get() : nullptr;
}

// The tag freed, but only while it still names that object: a tween or
// timer restarted under its tag in its own completion keeps the tag.
void freeTag(runtime::StringMap* tags, const std::string& tag, const runtime::Object* object) {
  // Objects are compared by address and the finished one is never read here, so this is sound even
  // if a script's hook has destroyed it in the meantime.
  if (tags && tags->get(Dynamic(tag)).asObject() == object) tags->remove(Dynamic(tag));
}

// Reaches the scripts through the running game; without one the completion is dropped silently.
void report(const std::string& hook, std::initializer_list<Dynamic> args) {
  states::PlayState* game = TempraLua::runningGame();
  if (game) game->callOnLuas(hook, runtime::makeArray(args).get());
}

// Whether the tag is still taken while the scripts hear of the completion. With ReportFirst a hook
// that restarts the tag first cancels the finished tween, which the map still holds; with
// FreeFirst it finds the tag empty.
enum class CompletionOrder { ReportFirst, FreeFirst };

// Builds the completion handler for one tween. The tag is captured by copy, as the handler
// outlives the Lua call that made it.
runtime::Ref<runtime::Function> tweenDone(const std::string& tag, CompletionOrder order) {
  return runtime::makeFunction([tag, order](runtime::Args args) {
    const runtime::Object* tween = args.empty() ? nullptr : args[0].asObject();
    if (order == CompletionOrder::FreeFirst) freeTag(tweens(), tag, tween);
    report("onTweenCompleted", {Dynamic(tag)});
    if (order == CompletionOrder::ReportFirst) freeTag(tweens(), tag, tween);
    return Dynamic();
  });
}

// The option object FlxTween reads by field name, so "ease" and "onComplete" must keep this
// spelling.
Dynamic options(const LuaText& ease, const runtime::Ref<runtime::Function>& done) {
  return Dynamic(runtime::makeAnon({{Symbol("ease"), Dynamic(TempraLua::getFlxEaseByString(ease))},
                                    {Symbol("onComplete"), Dynamic(done)}}));
}

// Files the tween under its tag, replacing what the map held there. Callers cancel the tag's
// former tween beforehand; otherwise that one would run on with no tag to stop it by.
void keep(const std::string& tag, const runtime::Ref<FlxTween>& tween) {
  if (runtime::StringMap* tags = tweens(); tags && tween)
    tags->set(Dynamic(tag), Dynamic(static_cast<runtime::Object*>(tween.get())));
}

// One property of what `vars` names tweened to `value`.
void tweenField(TempraLua& self, const LuaText& tag, const LuaText& vars, const char* field, const Dynamic& value,
                double duration, const LuaText& ease) {
  // A missing tag or name becomes the text "null", so tweens started without a tag all share that
  // one tag and replace each other.
  const std::string key = tag.value_or("null"), name = vars.value_or("null");
  // This cancels the tag's former tween before it looks up the target, so a wrong object name
  // still ends the tween that was running.
  const Dynamic target = TempraLua::tweenShit(key, name);
  if (target.isNull()) return self.luaTrace("Couldnt find object: " + name);
  const Dynamic values(runtime::makeAnon({{Symbol(field), value}}));
  keep(key, FlxTween::tween(target, values, duration, options(ease, tweenDone(key, CompletionOrder::ReportFirst))));
}

// A receptor's property: the note counts round every receptor of the song.
void tweenNote(const LuaText& tag, int32_t note, const char* field, const Dynamic& value, double duration,
               const LuaText& ease) {
  const std::string key = tag.value_or("null");
  TempraLua::cancelTween(key);
  states::PlayState* game = TempraLua::runningGame();
  if (!game) return;
  const runtime::Ref<runtime::Array> receptors = game->get_strumLineNotes();
  // Guards the remainder below, which is undefined for a count of zero. The tag's former tween is
  // already cancelled when this throws.
  if (!receptors || receptors->items.empty()) throw runtime::Error("Mod by 0 Error.");
  // Negative notes count as 0 and high ones wrap: with 8 receptors, note 10 picks receptor 2 and
  // note -3 picks receptor 0.
  const Dynamic receptor = receptors->items[size_t(std::max(note, 0)) % receptors->items.size()];
  if (receptor.isNull()) return;
  const Dynamic values(runtime::makeAnon({{Symbol(field), value}}));
  keep(key, FlxTween::tween(receptor, values, duration, options(ease, tweenDone(key, CompletionOrder::ReportFirst))));
}

// Stopped without its completion, destroyed, and its tag freed.
template <class T>
void cancelTagged(runtime::StringMap* tags, const std::string& tag) {
  // The strong reference keeps the object alive once the map lets go of it below. It is null for a
  // missing map, an unknown tag or an entry of another type, and nothing is touched then.
  const runtime::Ref<T> running(tags ? tags->get(Dynamic(tag)).as<T>() : nullptr);
  if (!running) return;
  tags->remove(Dynamic(tag));
  running->cancel();
  running->destroy();
}

}  // namespace

// Does nothing when the tag is free, so it can be called before every start.
void TempraLua::cancelTween(const std::string& tag) { cancelTagged<FlxTween>(tweens(), tag); }

void TempraLua::cancelTimer(const std::string& tag) { cancelTagged<FlxTimer>(timers(), tag); }

// Clears the tag for a new tween and returns the object the path `vars` leads to, or null. Both
// steps belong together for the callers here, which start their tween right after.
Dynamic TempraLua::tweenShit(const std::string& tag, const std::string& vars) {
  cancelTween(tag);
  return lua_objects::pathObject(vars);
}

namespace lua_api {

// The doTween functions differ only in the field they move and share one tag map. Moving an object
// on both axes at once therefore needs two tags: doTweenY under doTweenX's tag cancels the first.
void doTweenX(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease) {
  tweenField(self, tag, vars, "x", value, duration, ease);
}
void doTweenY(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease) {
  tweenField(self, tag, vars, "y", value, duration, ease);
}
void doTweenAngle(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease) {
  tweenField(self, tag, vars, "angle", value, duration, ease);
}
void doTweenAlpha(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease) {
  tweenField(self, tag, vars, "alpha", value, duration, ease);
}
void doTweenZoom(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease) {
  tweenField(self, tag, vars, "zoom", value, duration, ease);
}

// Unlike the single-field tweens this one needs a start colour, built from the target's present
// colour and alpha, and it frees its tag before reporting.
void doTweenColor(TempraLua& self, LuaText tag, LuaText vars, LuaText targetColor, double duration, LuaText ease) {
  const std::string key = tag.value_or("null"), name = vars.value_or("null");
  const Dynamic target = TempraLua::tweenShit(key, name);
  if (target.isNull()) return self.luaTrace("Couldnt find object: " + name);
  const uint32_t to = TempraLua::colorFromText(targetColor);
  const double alpha = runtime::Reflect::getProperty(target, Symbol("alpha")).asFloat();
  // Alpha 0 to 1 becomes a byte, rounded half up: 0.5 gives floor(128.0) = 128. The clamp keeps an
  // alpha above 1, such as 1.2 (306), from spilling past the top eight bits.
  const auto alphaByte = uint32_t(std::clamp(runtime::num::checkedInt(std::floor(alpha * 255 + 0.5)), 0, 255));
  const auto color = uint32_t(runtime::Reflect::getProperty(target, Symbol("color")).asInt());
  // The colour's own top byte is replaced by the alpha: 0xFF3366 at alpha 0.5 gives 0x80FF3366.
  const uint32_t from = (color & 0x00FFFFFF) | (alphaByte << 24);
  // A target that is no FlxSprite is passed on as null, while the tag and the completion are set
  // up just the same.
  const Dynamic sprite = target.as<flixel::FlxSprite>() ? target : Dynamic();
  keep(key, FlxTween::color(sprite, duration, from, to, options(ease, tweenDone(key, CompletionOrder::FreeFirst))));
}

// Note tweens use the same tags as the doTween functions, so either kind replaces the other under
// an equal tag.
void noteTweenX(TempraLua&, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease) {
  tweenNote(tag, note, "x", value, duration, ease);
}
void noteTweenY(TempraLua&, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease) {
  tweenNote(tag, note, "y", value, duration, ease);
}
void noteTweenAngle(TempraLua&, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease) {
  tweenNote(tag, note, "angle", value, duration, ease);
}
void noteTweenDirection(TempraLua&, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease) {
  tweenNote(tag, note, "direction", value, duration, ease);
}
void noteTweenAlpha(TempraLua&, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease) {
  tweenNote(tag, note, "alpha", value, duration, ease);
}

void cancelTween(TempraLua&, LuaText tag) { TempraLua::cancelTween(tag.value_or("null")); }

// Starts a timer of `time` seconds, 1 by default, that runs `loops` times, once by default. A
// timer already under the tag is cancelled without a report.
void runTimer(TempraLua&, LuaText tag, std::optional<double> time, std::optional<int32_t> loops) {
  const std::string key = tag.value_or("null");
  TempraLua::cancelTimer(key);
  runtime::StringMap* tags = timers();
  if (!tags) return;
  // Runs after each loop and reports the tag, the loop count and the loops left: 3 loops report 2,
  // 1, then 0. The tag is freed only on the last loop, and before the report, so a hook can start
  // the same tag again without cancelling this timer from within its own completion.
  auto done = runtime::makeFunction([key](runtime::Args args) {
    auto* timer = args.empty() ? nullptr : args[0].as<FlxTimer>();
    if (!timer) return Dynamic();
    if (timer->finished) freeTag(timers(), key, timer);
    report("onTimerCompleted", {Dynamic(key), Dynamic(timer->loops), Dynamic(timer->loops - timer->get_elapsedLoops())});
    return Dynamic();
  });
  auto timer = runtime::make<FlxTimer>();
  // Filed before it starts, so the handler finds the tag in place whenever it first runs.
  tags->set(Dynamic(key), Dynamic(static_cast<runtime::Object*>(timer.get())));
  timer->start(time.value_or(1), done, loops.value_or(1));
}

void cancelTimer(TempraLua&, LuaText tag) { TempraLua::cancelTimer(tag.value_or("null")); }

}  // namespace lua_api

RUNTIME_REGISTER() {
  using L = TempraLua;
  // Both names match those used where the text look-up is registered, so these methods join the
  // same class.
  runtime::ClassBuilder<L>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .staticMethod("cancelTween", &L::cancelTween)
      .staticMethod("cancelTimer", &L::cancelTimer)
      .staticMethod("tweenShit", &L::tweenShit);
}

}  // namespace tempra::data::scripts
