/*
 * Keeps the overlay's class-wide settings and publishes them by name to the runtime. Because they
 * belong to the class, a change outlives one overlay and lasts until resetVariables() puts the
 * defaults back.
 */
#include "tempra/states/substates/GameOverSubstate.h"

#include "runtime/Bind.h"

namespace tempra::states::substates {

using runtime::Dynamic;

std::string GameOverSubstate::characterName = "bf-dead";
std::string GameOverSubstate::deathSoundName = "dov_loss_sfx";
std::string GameOverSubstate::loopSoundName = "gameOver";
std::string GameOverSubstate::endSoundName = "gameOverEnd";
runtime::Ref<runtime::Array> GameOverSubstate::camOffset = runtime::makeArray({Dynamic(0), Dynamic(0)});

void GameOverSubstate::construct(double, double, double, double) { MusicBeatSubstate::construct(); }

// Repeats the initial values above, so a new default has to be entered in both places. A fresh
// array is made because edits to the old one's elements would otherwise survive the reset.
void GameOverSubstate::resetVariables() {
  characterName = "bf-dead";
  deathSoundName = "dov_loss_sfx";
  loopSoundName = "gameOver";
  endSoundName = "gameOverEnd";
  camOffset = runtime::makeArray({Dynamic(0), Dynamic(0)});
}

RUNTIME_REGISTER() {
  using G = GameOverSubstate;
  const Dynamic zero(0);
  runtime::ClassBuilder<G>("tempra.states.substates.GameOverSubstate", "tempra.backend.MusicBeatSubstate")
      .constructor<double, double, double, double>({zero, zero, zero, zero})
      .staticField("characterName", &G::characterName)
      .staticField("deathSoundName", &G::deathSoundName)
      .staticField("loopSoundName", &G::loopSoundName)
      .staticField("endSoundName", &G::endSoundName)
      .staticField("camOffset", &G::camOffset)
      .staticMethod("resetVariables", &G::resetVariables);
}

}  // namespace tempra::states::substates
