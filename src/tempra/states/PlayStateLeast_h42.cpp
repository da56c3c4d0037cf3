// Putting the vocals back in step with the music, and the text the rich
// presence shows as its state.

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

// The music acts as the clock: it is started first, its time goes into songPosition, and the
// vocals are moved to that same value before they play. Once finishTimer exists nothing is
// touched.
void PlayState::resyncVocals() {
  if (finishTimer) return;
  flixel::sound::FlxSound* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
  // Pausing comes before the music check, so without music the vocals stay paused.
  if (vocals) vocals->pause();
  if (!music) return;
  music->play();
  data::Conductor::songPosition = music->get_time();
  if (vocals) {
    vocals->set_time(data::Conductor::songPosition);
    vocals->play(false, data::Conductor::songPosition);
  }
}

std::string PlayState::getPresence() {
  if (data::ClientPrefs::disc_rpc) {
    runtime::Anon* chart = SONG.asAnon();
    return chart ? chart->get(runtime::Symbol("song")).toString() : std::string();
  }
  const auto& presences = api::DiscordClient::discordPresences;
  // With no list or no generator there is nothing to draw from, so the state text is empty.
  if (presences.empty() || !flixel::FlxG::random) return std::string();
  return flixel::FlxG::random->getObject(presences);
}

}  // namespace tempra::states
