// How a run of the gameplay state ends: the death check and the game-over
// overlay, the end of the music, and the way out of a finished song (the
// chart editor, the week's next song, the end of the week, the menus).

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/Song.h"
#include "tempra/data/WeekData.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/LoadingState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateRecord.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/states/ZindleCredits.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "tempra/states/substates/GameOverSubstate.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::states {

using data::ClientPrefs;
using flixel::FlxG;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::Ref;
using runtime::Symbol;

namespace {

using record::field;

// Reads one gameplay setting as a yes or no. With no settings map the lookup is replaced by an
// empty value, so callers need no null check of their own.
bool settingOn(const char* key) {
  const Dynamic v = ClientPrefs::gameplaySettings ? ClientPrefs::gameplaySettings->get(Dynamic(key)) : Dynamic();
  return v.isTrue();
}

// May be null, either because the sound front end is absent or because no music is loaded, so
// callers test the pointer before they stop or mute it.
flixel::sound::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

void trace(const std::string& text) { runtime::Trace::trace(Dynamic(text)); }

void warn(const std::string& text) {
  if (FlxG::log) FlxG::log->warn(Dynamic(text));
}

void playMenuMusic() {
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")), 1, true);
}

// A player note still due: one the player should have hit and did not.
bool stillDue(const objects::Note* note, double before) {
  // The null test comes first because both callers pass the result of a cast, which is null for an
  // entry that is no note.
  return note && note->strumTime < before && note->mustPress && !note->wasGoodHit && !note->ignoreNote &&
         !note->canMiss && !note->hitCausesMiss;
}

// Hands over a maker instead of a finished state, so T is constructed when the switch runs the
// maker and not while the old state is still closing its song.
template <class T>
NextState nextOf() {
  return NextState::fromMaker([] { return Ref<flixel::FlxState>(runtime::make<T>()); });
}

}  // namespace

// Returns true only when the death was carried out, which endSong uses to give up ending the song.
// Passing skipHealthCheck does not kill by itself: at health 0.4 the run ends if instakillOnMiss
// is set and goes on if it is not. Practice mode and an earlier death block both routes.
bool PlayState::doDeathCheck(bool skipHealthCheck) {
  if (!((skipHealthCheck && instakillOnMiss) || health <= 0) || practiceMode || isDead) return false;
  auto noArgs = makeArray();
  // Scripts can veto the death. They are asked before anything is changed, so a veto leaves the
  // run as it was and a later check asks them again.
  if (callOnScripts("onGameOver", noArgs.get()) == data::scripts::Globals::Function_Stop) return false;
  if (boyfriend) boyfriend->stunned = true;
  ++deathCounter;
  paused = true;
  if (vocals) vocals->stop();
  if (auto* inst = music()) inst->stop();
  // In Flixel these two flags decide whether a state keeps updating and drawing beneath an open
  // substate. Both are off, so the game-over overlay runs alone.
  persistentUpdate = false;
  persistentDraw = false;
  // The map values are untyped, so each is tried as a tween and as a timer. A value of another
  // type fails both casts and is left alone.
  for (MapRef* map : {&modchartTweens, &modchartTimers}) {
    if (!*map) continue;
    for (const auto& [name, value] : (*map)->entries) {
      if (auto* tween = value.as<flixel::tweens::FlxTween>()) tween->set_active(true);
      if (auto* timer = value.as<flixel::util::FlxTimer>()) timer->active = true;
    }
  }
  double x = 0, y = 0;
  // The overlay gets the character's screen position with its own offset taken out. A screen
  // position of (420, 310) and an offset of [10, -20] give (410, 330). Missing offset entries
  // count as 0, and with no boyfriend the position stays (0, 0).
  if (boyfriend) {
    flixel::math::FlxPoint screen = boyfriend->getScreenPosition();
    runtime::Array* position = boyfriend->positionArray.get();
    auto at = [position](int i) { return position && i < position->get_length() ? position->get(i).asFloat() : 0.0; };
    x = screen->x - at(0);
    y = screen->y - at(1);
  }
  const double camX = camFollowPos ? camFollowPos->x : 0, camY = camFollowPos ? camFollowPos->y : 0;
  openSubState(runtime::make<substates::GameOverSubstate>(x, y, camX, camY).get());
  api::DiscordClient::changePresence("Game Over - " + detailsText, getPresence());
  // From here on the check at the top returns false, so a second call cannot count another death
  // or open another overlay.
  isDead = true;
  // Clears the count that a "Camera Zoom Chain" event may have set.
  totalBeat = 0;
  return true;
}

// Silences the song at once, then runs songEndCallback either immediately or after the player's
// note offset. The callback, not this method, leads on to endSong.
void PlayState::finishSong(bool ignoreNoteOffset) {
  updateTime = false;
  if (auto* inst = music()) inst->set_volume(0);
  if (vocals) {
    vocals->set_volume(0);
    vocals->pause();
  }
  if (!songEndCallback) {
    if (FlxG::log) FlxG::log->error(Dynamic("songEndCallback is null! using default callback."));
    // The function is stored in the state itself, so a strong reference here would form a cycle
    // that keeps the state alive. If the state is already gone, the callback does nothing.
    runtime::WeakRef<PlayState> self(this);
    songEndCallback = runtime::makeFunction([self](runtime::Args) {
      if (PlayState* state = self.get()) state->endSong();
      return Dynamic();
    });
  }
  // The offset is in milliseconds and the timer takes seconds: 250 waits 0.25 s. An offset of zero
  // or below falls through to the direct call.
  if (ClientPrefs::noteOffset > 0 && !ignoreNoteOffset) {
    // The timer holds its own reference, so it calls the callback chosen now even if
    // songEndCallback is replaced during the wait.
    Ref<runtime::Function> callback = songEndCallback;
    finishTimer = runtime::make<flixel::util::FlxTimer>();
    finishTimer->start(ClientPrefs::noteOffset / 1000.0, runtime::makeFunction([callback](runtime::Args) {
                         callback->call(runtime::Args());
                         return Dynamic();
                       }),
                       1);
    return;
  }
  songEndCallback->call(runtime::Args());
}

// Charges the owed notes, checks for death, asks the scripts, saves the score and then picks the
// exit. The order matters: a death or a script veto must return before any score is written.
void PlayState::endSong() {
  if (!startingSong) {
    // Only the notes the player still owed count: the opponent's, those
    // already hit, those that may be let pass and those that hurt when hit
    // cost nothing.
    const double before = songLength - data::Conductor::safeZoneOffset;
    // Owed notes can sit in two lists, those already spawned and those still waiting, so both are
    // walked. With a length of 120000 and a safe zone of 160, a note at 119900 is not charged
    // because it lies past 119840. With healthLoss at 1, four owed notes cost 0.2 health.
    if (notes)
      for (const auto& m : notes->members)
        if (stillDue(dynamic_cast<objects::Note*>(m.get()), before)) health -= 0.05 * healthLoss;
    if (unspawnNotes)
      for (const Dynamic& d : unspawnNotes->items)
        if (stillDue(d.as<objects::Note>(), before)) health -= 0.05 * healthLoss;
    if (doDeathCheck()) return;
  }
  canPause = false;
  endingSong = true;
  camZooming = false;
  inCutscene = false;
  updateTime = false;
  deathCounter = 0;
  seenCutscene = false;

  {
    auto noArgs = makeArray();
    // The script call stands on the left of the test, so "onEndSong" is sent even when a switch is
    // already under way. The transitioning flag then keeps the score from being saved twice.
    if (callOnScripts("onEndSong", noArgs.get()) == data::scripts::Globals::Function_Stop || transitioning) return;
  }
  const std::string songName = field(SONG, "song").toString();
  const bool validScore = field(SONG, "validScore").isTrue();
  // A rating that is not a number is saved as 0.
  const double rating = std::isnan(ratingPercent) ? 0 : ratingPercent;
  if (validScore) data::Highscore::saveScore(songName, songScore, storyDifficulty, rating);

  if (chartingMode) {
    openChartEditor();
    return;
  }
  if (isStoryMode) {
    campaignScore += songScore;
    campaignMisses += songMisses;
    campaignAccuracy += ratingPercent;
    // Drops the song just finished, so the front of the list is now the next one, and an empty
    // list means the week is over.
    if (storyPlaylist && !storyPlaylist->items.empty()) storyPlaylist->items.erase(storyPlaylist->items.begin());
    if (storyPlaylist && !storyPlaylist->items.empty()) {
      const std::string suffix = utils::DifficultyUtil::getDifficultyFilePath(storyDifficulty);
      const std::string folder = Paths::formatToSongPath(storyPlaylist->items.front().toString());
      trace("LOADING NEXT SONG");
      trace(folder + suffix);
      flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
      flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
      prevCamFollow = camFollow;
      prevCamFollowPos = camFollowPos;
      // The chart is replaced before the next PlayState is built below, so the new state is
      // created with the new song in place. The score above was saved under songName, which was
      // read from the old chart.
      SONG = data::Song::loadFromJson(folder + suffix, folder);
      if (auto* inst = music()) inst->stop();
      cancelMusicFadeTween();
      Ref<flixel::FlxState> next = LoadingState::getNextState(Ref<flixel::FlxState>(runtime::make<PlayState>()), false);
      FlxG::switchState(NextState::fromState(next));
    } else {
      if (songName == "Cinderfall") {
        if (auto* inst = music()) inst->stop();
        cancelMusicFadeTween();
        FlxG::switchState(nextOf<ZindleCredits>());
      } else {
        playMenuMusic();
        cancelMusicFadeTween();
        FlxG::switchState(nextOf<StoryMenuState>());
      }
      // Practice and botplay runs still leave through the same exits but record nothing for the
      // week.
      if (!settingOn("practice") && !settingOn("botplay")) {
        const auto& weeks = data::WeekData::weeksList;
        // Guards the index into the list: with 7 weeks, storyWeek 0 to 6 is known, while -1 and 7
        // are not.
        const bool known = storyWeek >= 0 && size_t(storyWeek) < weeks.size();
        const std::string week = known ? weeks[size_t(storyWeek)] : std::string();
        Dynamic loadedWeek = known && data::WeekData::weeksLoaded ? data::WeekData::weeksLoaded->get(Dynamic(week))
                                                                  : Dynamic();
        auto* weekData = loadedWeek.as<data::WeekData>();
        runtime::Array* songs = weekData ? weekData->songs.asArray() : nullptr;
        const int32_t count = songs ? songs->get_length() : 0;
        // A week that cannot be named or holds no song has no record to
        // keep and no rating to average.
        if (!known || week.empty()) {
          warn("The finished week " + std::to_string(storyWeek) + " has no week file; nothing was recorded");
        } else if (count < 1) {
          warn("The finished week \"" + week + "\" has no songs; nothing was recorded");
        } else {
          data::Highscore::completeWeek(week);
          if (validScore) {
            data::Highscore::saveWeekScore(week, campaignScore, storyDifficulty);
            // The campaign total is a sum of fractions, one added per song. Ratings of 0.95, 0.90
            // and 0.85 add up to 2.70, and 2.70 * 100 / 3 stores 90. The divisor is the song count
            // of the week file.
            data::Highscore::saveWeekRating(week, campaignAccuracy * 100 / count, storyDifficulty);
          }
          trace(std::to_string(count));
          if (FlxG::save && FlxG::save->data) {
            FlxG::save->data->set(Symbol("weekCompleted"), Dynamic(StoryMenuState::weekCompleted));
            FlxG::save->flush();
          }
        }
      }
      changedDifficulty = false;
    }
  } else {
    trace("WENT BACK TO FREEPLAY??");
    cancelMusicFadeTween();
    FlxG::switchState(nextOf<FreeplayState>());
    playMenuMusic();
    changedDifficulty = false;
  }
  // Makes a later endSong call return right after its script call.
  transitioning = true;
}

void PlayState::openChartEditor() {
  persistentUpdate = false;
  paused = true;
  cancelMusicFadeTween();
  FlxG::switchState(nextOf<editors::ChartingState>());
  // endSong tests this flag, so finishing a song while it is set leads back to the chart editor.
  chartingMode = true;
  api::DiscordClient::changePresence("Chart Editor", std::nullopt, std::nullopt, true);
}

void PlayState::openNoteskinEditor() {
  persistentUpdate = false;
  paused = true;
  cancelMusicFadeTween();
  // The chart's skin as the song chose it: none names the default.
  const Dynamic chosen = field(SONG, "arrowSkin");
  std::string skin = chosen.isNull() ? std::string() : chosen.toString();
  if (skin.empty() || skin == "null") skin = "default";
  // The quantised name needs both the player's preference and a skin that supports it. With the
  // two in place, "default" becomes "QUANTdefault"; otherwise the plain name is used.
  const bool quants = noteSkin && field(noteSkin->data, "hasQuants").isTrue();
  const std::string name =
      ClientPrefs::noteSkin.find("Quant") != std::string::npos && quants ? "QUANT" + skin : skin;
  // The maker captures this reference and the name by value instead of the state, so it does not
  // depend on the state still existing when it runs.
  Ref<data::NoteSkinHelper> helper = noteSkin;
  FlxG::switchState(NextState::fromMaker(
      [name, helper] { return Ref<flixel::FlxState>(runtime::make<editors::NoteSkinEditor>(name, helper.get())); }));
  chartingMode = true;
  api::DiscordClient::changePresence("Noteskin Editor", std::nullopt, std::nullopt, true);
}

std::string PlayState::getPresence() {
  if (ClientPrefs::disc_rpc) return field(SONG, "song").toString();
  const auto& presences = api::DiscordClient::discordPresences;
  // An empty list must return here, since the upper bound below would become -1.
  if (presences.empty() || !FlxG::random) return std::string();
  // randomInt includes both ends, hence the size minus one: five entries draw an index from 0 to
  // 4.
  return presences[size_t(FlxG::random->randomInt(0, static_cast<int32_t>(presences.size()) - 1))];
}

void registerPlayStateFlow(runtime::ClassBuilder<PlayState>& b) {
  using P = PlayState;
  // A member pointer carries no default arguments, so the optional flag of doDeathCheck and
  // finishSong is given its false default again for calls made by name.
  const Dynamic no(false);
  b.method("create", &P::create)
      .method("startCountdown", &P::startCountdown)
      .method("startAndEnd", &P::startAndEnd)
      .method("cacheCountdown", &P::cacheCountdown)
      .method("makeCountdownSprite", &P::makeCountdownSprite)
      .method("startSong", &P::startSong)
      .method("startVideo", &P::startVideo)
      .method("setSongTime", &P::setSongTime)
      .method("resyncVocals", &P::resyncVocals)
      .method("doDeathCheck", &P::doDeathCheck, {no})
      .method("finishSong", &P::finishSong, {no})
      .method("endSong", &P::endSong)
      .method("openChartEditor", &P::openChartEditor)
      .method("openNoteskinEditor", &P::openNoteskinEditor)
      .method("getPresence", &P::getPresence);
}

}  // namespace tempra::states
