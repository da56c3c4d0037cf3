/*
 * Carries out the steps for leaving or interrupting a song. Lookups of the song and the music
 * return null after a single warning, so callers test the pointer and go on with what is there.
 * State changes are passed on as makers, which build the next state only when asked. The run's
 * static fields outlive its state, and exitToMenu() clears them by hand.
 */
#include "tempra/states/substates/PauseActions.h"

#include <set>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/StoryMenuState.h"

namespace tempra::states::substates {

using flixel::FlxG;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::Ref;

// The set lasts as long as the program, and insert() reports whether the text is new. A step
// skipped on every frame therefore gives one warning, not a flood.
void PauseActions::logOnce(const std::string& message) {
  static std::set<std::string> said;
  if (!said.insert(message).second) return;
  if (FlxG::log) FlxG::log->warn(Dynamic(message));
}

// A set instance is not enough: it must also be the current state, or a caller would act on a song
// that is not on screen.
PlayState* PauseActions::runningSong(const std::string& step) {
  PlayState* song = PlayState::instance.get();
  if (song && FlxG::get_state() == song) return song;
  logOnce("No song is running: " + step + " is skipped");
  return nullptr;
}

flixel::sound::FlxSound* PauseActions::currentMusic(const std::string& step) {
  if (FlxG::sound && FlxG::sound->music) return FlxG::sound->music.get();
  logOnce("No music is playing: " + step + " is skipped");
  return nullptr;
}

// The song is looked up again for the vocals, so that each skipped step is logged under its own
// name. openOptions() passes false and leaves the current music's volume alone.
void PauseActions::silenceSong(bool music) {
  if (PlayState* song = runningSong("pausing the song")) song->paused = true;
  if (music)
    if (flixel::sound::FlxSound* current = currentMusic("silencing the music")) current->set_volume(0);
  if (PlayState* song = runningSong("silencing the vocals"))
    if (song->vocals) song->vocals->set_volume(0);
}

// Finds the options state by name at run time and returns before touching the song if it is not
// registered.
void PauseActions::openOptions(flixel::sound::FlxSound* pauseMusic, const Dynamic& asset) {
  const runtime::ClassInfo* options = runtime::Registry::findClass(kOptionsState);
  if (!options) {
    logOnce(std::string("No ") + kOptionsState + " in this build");
    return;
  }
  silenceSong(false);
  FlxG::switchState(NextState::fromMaker([options] {
    Dynamic made = runtime::Type::createInstance(options, runtime::Args());
    return Ref<flixel::FlxState>(made.as<flixel::FlxState>());
  }));
  // Needs pause music that has sound data. Playback starts at volume 0 so that the tween can raise
  // it without a jump.
  if (pauseMusic && pauseMusic->data() && FlxG::sound) {
    FlxG::sound->playMusic(asset, 0);
    if (flixel::sound::FlxSound* music = FlxG::sound->music.get())
      flixel::tweens::FlxTween::tween(Dynamic(Ref<runtime::Object>(music)),
                                      Dynamic(runtime::makeAnon({{"volume", Dynamic(0.5)}})), 0.7);
  }
  // The class is known only by name, so its flag is set through the registry; a class without a
  // writable member of that name is left as it is.
  if (const runtime::StaticInfo* onPlayState = options->staticMember(runtime::Symbol("onPlayState")))
    if (onPlayState->set) onPlayState->set(Dynamic(true));
}

void PauseActions::switchToMenu() {
  FlxG::switchState(NextState::fromMaker([] {
    if (PlayState::isStoryMode) return Ref<flixel::FlxState>(runtime::make<StoryMenuState>());
    return Ref<flixel::FlxState>(runtime::make<FreeplayState>());
  }));
}

void PauseActions::exitToMenu() {
  PlayState::deathCounter = 0;
  PlayState::seenCutscene = false;
  switchToMenu();
  // The song's music fade is cancelled before the menu music starts, so it cannot run on into it.
  PlayState::cancelMusicFadeTween();
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")));
  PlayState::changedDifficulty = false;
  PlayState::chartingMode = false;
}

}  // namespace tempra::states::substates
