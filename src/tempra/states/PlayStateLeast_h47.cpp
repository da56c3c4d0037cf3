/*
 * Moves the music, the vocals and the song clock to one time together, or stops both tracks and
 * hands over to songEndCallback. Missing music, vocals or callback are skipped one by one.
 */
#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

void PlayState::setSongTime(double time) {
  if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->set_time(time);
  if (vocals) vocals->set_time(time);
  data::Conductor::songPosition = time;
  songTime = time;
}

void PlayState::finishSong(bool) {
  if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
  if (vocals) vocals->stop();
  if (songEndCallback) songEndCallback->call();
}

}  // namespace tempra::states
