/*
 * Builds an options page with one on/off entry and reacts to two preferences. The entry's callback
 * pushes the FPS preference onto the live counter. The pause music action changes what is playing
 * and raises changedMusic, which destroy reads later to decide whether the menu theme has to be
 * started again.
 */
#include "tempra/data/options/VisualsUISubState.h"

#include "Main.h"
#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/backend/DebugDisplay.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/OptionsState.h"

namespace tempra::data::options {

using flixel::FlxG;
using runtime::Dynamic;

void VisualsUISubState::construct() {
  changedMusic = false;
  title = "Visuals and UI";
  rpcTitle = "Visuals & UI Settings Menu";
  auto fps = runtime::make<Option>("FPS Counter", std::string("If unchecked, hides FPS Counter."),
                                   std::string("showFPS"), std::string("bool"), Dynamic(true));
  fps->onChange = action(&VisualsUISubState::onChangeFPSCounter);
  addOption(fps.get());
  // Runs last, so the base class finds both titles and the option already in place.
  BaseOptionsMenu::construct();
}

void VisualsUISubState::onChangeFPSCounter() {
  // Only copies the preference, which must already hold the new value when this callback runs.
  if (::Main::fpsVar) ::Main::fpsVar->visible = ClientPrefs::showFPS;
}

void VisualsUISubState::onChangePauseMusic() {
  if (ClientPrefs::pauseMusic == "None") {
    if (FlxG::sound && FlxG::sound->music)
      FlxG::sound->music->set_volume(0);
    else
      FlxG::log->notice(
          Dynamic("VisualsUISubState: no music is playing; the pause music \"None\" silenced nothing"));
  } else if (FlxG::sound) {
    FlxG::sound->playMusic(Dynamic(Paths::music(Paths::formatToSongPath(ClientPrefs::pauseMusic))));
  }
  // Set on each path, even when nothing was playing to silence.
  changedMusic = true;
}

void VisualsUISubState::destroy() {
  // An untouched track is left running instead of being restarted from its beginning.
  if (changedMusic && !OptionsState::onPlayState && FlxG::sound)
    FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")));
  BaseOptionsMenu::destroy();
}

RUNTIME_REGISTER() {
  using V = VisualsUISubState;
  runtime::ClassBuilder<V>("tempra.data.options.VisualsUISubState", "tempra.data.options.BaseOptionsMenu")
      .constructor<>()
      .field("changedMusic", &V::changedMusic)
      .method("destroy", &V::destroy)
      .method("onChangeFPSCounter", &V::onChangeFPSCounter)
      .method("onChangePauseMusic", &V::onChangePauseMusic);
}

}  // namespace tempra::data::options
