/*
 * Each update reads the song clock, derives the step and beat from it, and passes a change to the
 * overlay's hooks and through them to the script. The order matters: updateCurStep feeds
 * updateBeat, and both must run before stepHit, which reads their results. The script is attached
 * by setUpScript; the counting goes on with or without one.
 */
#include "tempra/backend/MusicBeatSubstate.h"

#include <cmath>

#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/backend/MenuScript.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/backend/SongStep.h"

namespace tempra::backend {

using runtime::Dynamic;
using runtime::Ref;

void MusicBeatSubstate::construct() {
  scriptName = "Placeholder";
  curStep = curBeat = 0;
  curDecStep = curDecBeat = lastBeat = lastStep = 0;
  scripted = false;
  FlxSubState::construct();
}

void MusicBeatSubstate::update(double elapsed) {
  const int32_t oldStep = curStep;
  updateCurStep();
  updateBeat();
  // Fires once per update however many steps went by: a move from 7 to 10 is heard as step 10
  // alone. A backward move counts as a change too, while steps of 0 and below are counted but not
  // announced.
  if (oldStep != curStep && curStep > 0) stepHit();
  if (script) MenuScript::callWith(script.get(), "onUpdate", Dynamic(elapsed));
  FlxSubState::update(elapsed);
}

void MusicBeatSubstate::destroy() {
  if (script) script->call("onDestroy", nullptr);
  FlxSubState::destroy();
  // The script holds this overlay and the overlay holds the script:
  // stopping it breaks that cycle.
  if (Ref<Script> held = std::move(script)) held->stop();
  // Later checks of `script` rely on the field being empty once the overlay has ended.
  script = nullptr;
}

void MusicBeatSubstate::stepHit() {
  // The beat goes first, so with the base beatHit a script hears onBeatHit with 2 and then
  // onStepHit with 8 when step 8 arrives.
  if (curStep % 4 == 0) beatHit();
  if (script) MenuScript::callWith(script.get(), "onStepHit", Dynamic(curStep));
}

void MusicBeatSubstate::beatHit() {
  if (script) MenuScript::callWith(script.get(), "onBeatHit", Dynamic(curBeat));
}

void MusicBeatSubstate::updateCurStep() {
  // When the clock gives no step, both fields keep their last values, so update sees no change and
  // fires nothing.
  if (std::optional<SongStep> now = SongStep::now()) {
    curDecStep = now->decStep;
    curStep = now->step;
  }
}

void MusicBeatSubstate::updateBeat() {
  // Dividing by 4.0 and flooring rounds down below zero too: step -1 gives beat -1, where integer
  // division would give 0.
  curBeat = static_cast<int32_t>(std::floor(curStep / 4.0));
  curDecBeat = curDecStep / 4;
}

void MusicBeatSubstate::setUpScript(const std::optional<std::string>& name) {
  scriptName = name.value_or("Placeholder");
  // Set before the load is tried, so it says that a script was asked for; `script` says whether
  // there is one.
  scripted = true;
  const std::string file = MenuScript::path("scripts/menus/substates/", scriptName);
  if (Ref<Script> loaded = MenuScript::load(file)) {
    script = loaded;
    RUNTIME_TRACE(Dynamic(scriptName + " script [" + file + "] found!"));
  } else {
    RUNTIME_TRACE(Dynamic(scriptName + " script [" + file + "] is null!"));
  }
  if (script) {
    // These must be set before onCreate runs below, so that the script's first code can already
    // add to or close the overlay. `self` is a counted reference, and handing it over makes the
    // cycle that destroy breaks.
    const Dynamic self(Ref<MusicBeatSubstate>(this));
    script->set("add", runtime::Reflect::getProperty(self, runtime::Symbol("add")));
    script->set("close", runtime::Reflect::getProperty(self, runtime::Symbol("close")));
    script->set("this", self);
  }
  callOnScript("onCreate");
}

Dynamic MusicBeatSubstate::callOnScript(const std::string& name, runtime::Array* args, bool) {
  return MenuScript::call(script.get(), name, args);
}

void MusicBeatSubstate::setOnScript(const std::string& name, const Dynamic& value) {
  if (script) script->set(name, value);
}

bool MusicBeatSubstate::isHardcodedState() const { return !script || !script->customMenu; }

// The pointer is borrowed from player 1. It is null before PlayerSettings::init and after reset,
// so callers must check it.
data::Controls* MusicBeatSubstate::get_controls() const {
  return PlayerSettings::player1 ? PlayerSettings::player1->controls.get() : nullptr;
}

RUNTIME_REGISTER() {
  using S = MusicBeatSubstate;
  runtime::ClassBuilder<S>("tempra.backend.MusicBeatSubstate", "flixel.FlxSubState")
      .constructor<>()
      .field("lastBeat", &S::lastBeat)
      .field("lastStep", &S::lastStep)
      .field("curStep", &S::curStep)
      .field("curBeat", &S::curBeat)
      .field("curDecStep", &S::curDecStep)
      .field("curDecBeat", &S::curDecBeat)
      .getter("controls", &S::get_controls)
      .field("scripted", &S::scripted)
      .field("scriptName", &S::scriptName)
      .field("script", &S::script)
      .method("update", &S::update)
      .method("destroy", &S::destroy)
      .method("stepHit", &S::stepHit)
      .method("beatHit", &S::beatHit)
      .method("updateCurStep", &S::updateCurStep)
      .method("updateBeat", &S::updateBeat)
      .method("setUpScript", &S::setUpScript, {Dynamic("Placeholder")})
      .method("callOnScript", &S::callOnScript, {Dynamic(), Dynamic(false)})
      .method("setOnScript", &S::setOnScript)
      .method("isHardcodedState", &S::isHardcodedState);
}

}  // namespace tempra::backend
