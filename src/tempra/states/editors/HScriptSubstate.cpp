/*
 * Gives an overlay the same script hooks as the script-driven screen, over MusicBeatSubstate. Each
 * base step runs between a hook before and a "Post" hook after, except destruction, which tells
 * the script beforehand only.
 */
#include "tempra/states/editors/HScriptSubstate.h"

#include "runtime/Bind.h"
#include "tempra/states/editors/HScriptShell.h"

namespace tempra::states::editors {

using runtime::Dynamic;
using Shell = HScriptShell<HScriptSubstate>;

// Separate from the screen class's static of the same name, so opening an overlay by name does not
// change which script an unnamed screen runs.
std::optional<std::string> HScriptSubstate::currentGlobalScript;

void HScriptSubstate::construct(const std::optional<std::string>& name) {
  // Has to precede any hook: without a script, each Shell::call returns at once and only the base
  // behaviour is left.
  Shell::setUp(this, name);
  MusicBeatSubstate::construct();
}

void HScriptSubstate::create() {
  Shell::beforeCreate(this);
  MusicBeatSubstate::create();
  Shell::call(this, "onCreatePost");
}

void HScriptSubstate::update(double elapsed) {
  Shell::call(this, "update", {Dynamic(elapsed)});
  MusicBeatSubstate::update(elapsed);
  // Both hooks of a frame get the same `elapsed`, in seconds as Flixel counts it.
  Shell::call(this, "onUpdatePost", {Dynamic(elapsed)});
}

void HScriptSubstate::stepHit() {
  Shell::call(this, "stepHit", {Dynamic(curStep), Dynamic(curDecStep)});
  MusicBeatSubstate::stepHit();
  Shell::call(this, "onStepHitPost", {Dynamic(curStep), Dynamic(curDecStep)});
}

void HScriptSubstate::beatHit() {
  Shell::call(this, "beatHit", {Dynamic(curBeat), Dynamic(curDecBeat)});
  MusicBeatSubstate::beatHit();
  Shell::call(this, "onBeatHitPost", {Dynamic(curBeat), Dynamic(curDecBeat)});
}

void HScriptSubstate::destroy() {
  Shell::stop(this);
  MusicBeatSubstate::destroy();
}

RUNTIME_REGISTER() {
  using S = HScriptSubstate;
  runtime::ClassBuilder<S>("tempra.states.editors.HScriptSubstate", "tempra.backend.MusicBeatSubstate")
      .constructor<std::optional<std::string>>({Dynamic()})
      .staticField("currentGlobalScript", &S::currentGlobalScript)
      .getter("instance", &S::get_instance)
      .method("create", &S::create)
      .method("update", &S::update)
      .method("stepHit", &S::stepHit)
      .method("beatHit", &S::beatHit)
      .method("destroy", &S::destroy);
}

}  // namespace tempra::states::editors
