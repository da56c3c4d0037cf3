/*
 * Wraps the base screen's steps in script calls made through HScriptShell: one hook before the
 * base runs and a "Post" hook after it. Destruction has only the hook before, since the script is
 * gone afterwards.
 */
#include "tempra/states/editors/HScriptState.h"

#include "runtime/Bind.h"
#include "tempra/states/editors/HScriptShell.h"

namespace tempra::states::editors {

using runtime::Dynamic;
using Shell = HScriptShell<HScriptState>;

// Shared by all screens of this class and kept between them, so a screen made without a name runs
// the last named script again.
std::optional<std::string> HScriptState::currentGlobalScript;

void HScriptState::construct(const std::optional<std::string>& name) {
  Shell::setUp(this, name);
  MusicBeatState::construct();
}

void HScriptState::create() {
  Shell::beforeCreate(this);
  MusicBeatState::create();
  Shell::call(this, "onCreatePost");
}

void HScriptState::update(double elapsed) {
  Shell::call(this, "update", {Dynamic(elapsed)});
  MusicBeatState::update(elapsed);
  Shell::call(this, "onUpdatePost", {Dynamic(elapsed)});
}

void HScriptState::stepHit() {
  Shell::call(this, "stepHit", {Dynamic(curStep), Dynamic(curDecStep)});
  MusicBeatState::stepHit();
  // The counters are read again here, so this hook gets them as the base step left them.
  Shell::call(this, "onStepHitPost", {Dynamic(curStep), Dynamic(curDecStep)});
}

void HScriptState::beatHit() {
  Shell::call(this, "beatHit", {Dynamic(curBeat), Dynamic(curDecBeat)});
  MusicBeatState::beatHit();
  Shell::call(this, "onBeatHitPost", {Dynamic(curBeat), Dynamic(curDecBeat)});
}

void HScriptState::destroy() {
  // Goes first so that "onDestroy" runs while the base is still whole. A second destroy finds no
  // script and skips it.
  Shell::stop(this);
  MusicBeatState::destroy();
}

RUNTIME_REGISTER() {
  using S = HScriptState;
  runtime::ClassBuilder<S>("tempra.states.editors.HScriptState", "tempra.backend.MusicBeatState")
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
