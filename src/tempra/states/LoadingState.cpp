/*
 * Chooses the level folder for asset lookups, optionally stops the music, and returns the target
 * state unchanged, so the call can sit inside a state switch.
 */
#include "tempra/states/LoadingState.h"

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/data/StageData.h"

namespace tempra::states {

runtime::Ref<flixel::FlxState> LoadingState::getNextState(const runtime::Ref<flixel::FlxState>& target,
                                                          bool stopMusic) {
  std::string folder = "shared";
  // The override serves one switch. It is a reference to the optional cleared below, so its text
  // is copied into folder first; an empty name counts as none and leaves "shared".
  const auto& forced = data::StageData::forceNextDirectory;
  if (forced && !forced->empty()) folder = *forced;
  data::StageData::forceNextDirectory = std::nullopt;
  Paths::setCurrentLevel(folder);
  runtime::Trace::trace(runtime::Dynamic("Setting asset folder to " + folder));
  if (stopMusic && flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
  return target;
}

RUNTIME_REGISTER() {
  // Default arguments are not part of a function pointer, so the header's false is repeated here
  // for callers that omit stopMusic.
  runtime::ClassBuilder<LoadingState>("tempra.states.LoadingState", "tempra.backend.MusicBeatState")
      .staticMethod("getNextState", &LoadingState::getNextState, {runtime::Dynamic(false)});
}

}  // namespace tempra::states
