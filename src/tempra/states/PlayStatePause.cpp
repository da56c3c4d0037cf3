// The gameplay state frozen around a pausing overlay and thawed after it,
// the rich presence on window focus, and the stage's pixel flag put back on
// leaving.

#include "flixel/FlxG.h"
#include "flixel/FlxSubState.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxSignal.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/video/Video.h"
#include "runtime/Reflect.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

using objects::video::TempraVideoSprite;
using runtime::Dynamic;

namespace {

// Null when there is no sound front end or no music loaded, so callers test the result before use.
flixel::sound::FlxSound* music() { return flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr; }

// Unfinished timers and tweens of the global managers; finished ones are
// left as they are, so nothing that ended during the pause runs again.
void setGlobalsActive(bool active) {
  // Both lists are copied before the walk, so the loop stays valid even if the manager's own list
  // changes meanwhile.
  if (auto& timers = flixel::util::FlxTimer::globalManager)
    for (const auto& timer : std::vector(timers->timers()))
      if (timer && !timer->finished) timer->active = active;
  if (auto& tweens = flixel::tweens::FlxTween::globalManager)
    for (const auto& tween : std::vector(tweens->tweens()))
      if (tween && !tween->finished) tween->set_active(active);
}

// The end value is passed on only when timed is true; otherwise it is ignored.
void presence(const std::string& details, const std::string& state, bool timed, double end = 0) {
  if (timed)
    api::DiscordClient::changePresence(details, state, std::nullopt, true, end);
  else
    api::DiscordClient::changePresence(details, state);
}

}  // namespace

// The freeze depends on paused already being true when the overlay opens. An overlay opened with
// paused false leaves song, timers and videos running, but the script call and the base class call
// happen either way.
void PlayState::openSubState(flixel::FlxSubState* subState) {
  if (paused) {
    if (flixel::sound::FlxSound* m = music()) {
      m->pause();
      if (vocals) vocals->pause();
    }
    // Listeners run before the global freeze, so a timer or tween they start in the global
    // managers is frozen with the rest.
    if (onPauseSignal) onPauseSignal->dispatch0();
    setGlobalsActive(false);
    if (TempraVideoSprite::_videos)
      for (const Dynamic& item : std::vector(TempraVideoSprite::_videos->items)) {
        auto* video = item.as<TempraVideoSprite>();
        // Only a video that is playing gets paused and marked with wasPlaying. One that was
        // already stopped stays unmarked, and closeSubState will not start it.
        if (!video || !video->bitmap || !video->bitmap->isPlaying()) continue;
        video->bitmap->pause();
        video->wasPlaying = true;
      }
    if (playFields)
      for (const auto& member : playFields->members) {
        auto* field = dynamic_cast<objects::PlayField*>(member.get());
        if (!field || !field->inControl || !field->playerControls) continue;
        for (int32_t lane = 0; lane < field->keyCount; ++lane) {
          objects::StrumNote* receptor = field->receptor(lane);
          if (!receptor) continue;
          auto* current = receptor->animation ? receptor->animation->get_curAnim() : nullptr;
          // A receptor without a current animation counts as not static, so it is put back as
          // well.
          if (!current || !current->name || *current->name != "static") {
            receptor->playAnim("static");
            receptor->resetAnim = 0;
          }
        }
      }
  }
  callOnHScripts("onSubstateOpen");
  MusicBeatState::openSubState(subState);
}

// Undoes the freeze of openSubState in the same order: sound, signal, timers and tweens, then
// videos. As there, the script call and the base class call run even when nothing was paused.
void PlayState::closeSubState() {
  if (paused) {
    // resyncVocals starts the music, so it must not run while startingSong is still set, or the
    // song would begin before its countdown is over.
    if (music() && !startingSong) resyncVocals();
    if (onResumeSignal) onResumeSignal->dispatch0();
    setGlobalsActive(true);
    if (TempraVideoSprite::_videos)
      for (const Dynamic& item : std::vector(TempraVideoSprite::_videos->items)) {
        auto* video = item.as<TempraVideoSprite>();
        // The mark is cleared after resuming, so a later pause starts from a fresh state for each
        // video.
        if (!video || !video->bitmap || video->bitmap->isPlaying() || !video->wasPlaying) continue;
        video->bitmap->resume();
        video->wasPlaying = false;
      }
    // Cleared before the scripts hear onResume, so a handler that reads paused already sees the
    // running game.
    paused = false;
    callOnScripts("onResume");
    // The time left is shown only once the start timer has finished. With a songLength of 120000,
    // a position of 30000 and a noteOffset of 20, the end value is 89980.
    if (startTimer && startTimer->finished)
      presence(detailsText, getPresence(), true,
               songLength - data::Conductor::songPosition - data::ClientPrefs::noteOffset);
    else
      presence(detailsText, getPresence(), false);
  }
  callOnHScripts("onSubstateClose");
  MusicBeatState::closeSubState();
}

// Leaves the presence alone when health is used up or the game is paused, so the text set for
// those cases is not overwritten. Here the timed form depends on a song position above zero, not
// on the start timer.
void PlayState::onFocus() {
  if (!(health > 0) || paused) return;
  if (data::Conductor::songPosition > 0)
    presence(detailsText, getPresence(), true,
             songLength - data::Conductor::songPosition - data::ClientPrefs::noteOffset);
  else
    presence(detailsText, getPresence(), false);
}

void PlayState::onFocusLost() {
  if (!(health > 0) || paused) return;
  presence(detailsPausedText, getPresence(), false);
}

void PlayState::startOutro(const Ref<runtime::Function>& onOutroComplete) {
  // isPixelStage is static and outlives this state, so a value changed during play would carry
  // over. Without stage data it is left as it is; with it, anything but a true isPixelStage entry
  // gives false.
  if (!stageData.isNull()) {
    const bool pixel = runtime::Reflect::getProperty(stageData, runtime::Symbol("isPixelStage")).isTrue();
    if (isPixelStage != pixel) isPixelStage = pixel;
  }
  MusicBeatState::startOutro(onOutroComplete);
}

}  // namespace tempra::states
