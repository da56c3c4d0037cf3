// The Lua functions that steer the song in play: load another chart, start
// the countdown, end, restart or leave the song, fire chart events, play a
// cutscene video, and read and change score, misses, hits, rating texts and
// health. Each acts on the running gameplay state at the moment of the
// call; without one it does nothing and gives its empty result.

#include <cstdint>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Reflect.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/LoadingState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/states/substates/PauseActions.h"

namespace tempra::data::scripts::lua_api {

namespace {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using flixel::util::typeLimit::NextState;
using runtime::Ref;
using states::PlayState;

// The name of the chart in play; empty when there is none.
std::string currentSongName() {
  const Dynamic& song = PlayState::SONG;
  if (song.isNull()) return {};
  const Dynamic name = runtime::Reflect::getProperty(song, runtime::Symbol("song"));
  return name.isNull() ? std::string() : name.toString();
}

// A counter raised by a script: the sum wraps as the counter's 32 bits do.
int32_t wrappedSum(int32_t counter, int32_t value) { return int32_t(uint32_t(counter) + uint32_t(value)); }

void silence(flixel::sound::FlxSound* sound) {
  sound->pause();
  sound->set_volume(0);
}

}  // namespace

// ---- song flow ----

void loadSong(TempraLua&, LuaText name, std::optional<int32_t> difficultyNum) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return;
  const std::string song = name && !name->empty() ? *name : currentSongName();
  const int32_t difficulty = difficultyNum.value_or(-1) == -1 ? PlayState::storyDifficulty : *difficultyNum;
  // A missing chart throws before anything changed: the script hears of it
  // and the song plays on.
  const Dynamic chart = Song::loadFromJson(Highscore::formatSong(song, difficulty), song);
  PlayState::SONG = chart;
  PlayState::storyDifficulty = difficulty;
  game->persistentUpdate = false;
  FlxG::switchState(NextState::fromState(
      states::LoadingState::getNextState(Ref<flixel::FlxState>(runtime::make<PlayState>()), false)));
  if (FlxG::sound && FlxG::sound->music) silence(FlxG::sound->music.get());
  if (game->vocals) {
    game->vocals->pause();
    game->vocals->set_volume(0);
  }
}

void startCountdown(TempraLua&, Dynamic) {
  if (PlayState* game = TempraLua::runningGame()) game->startCountdown();
}

bool endSong(TempraLua&) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return false;
  game->KillNotes();
  game->endSong();
  return true;
}

// Restarts as the pause menu's restart does, so that the song really starts
// over instead of playing on with nothing changed.
bool restartSong(TempraLua&, bool skipTransition) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return false;
  game->persistentUpdate = false;
  states::substates::PauseActions::silenceSong();
  if (skipTransition) FlxTransitionableState::skipNextTransOut = true;
  FlxG::resetState();
  return true;
}

bool exitSong(TempraLua&, bool skipTransition) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return false;
  if (skipTransition) {
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
  }
  PlayState::cancelMusicFadeTween();
  const bool story = PlayState::isStoryMode;
  FlxG::switchState(NextState::fromMaker([story] {
    if (story) return Ref<flixel::FlxState>(runtime::make<states::StoryMenuState>());
    return Ref<flixel::FlxState>(runtime::make<states::FreeplayState>());
  }));
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")));
  PlayState::changedDifficulty = false;
  PlayState::chartingMode = false;
  game->transitioning = true;
  return true;
}

double getSongPosition(TempraLua&) { return Conductor::songPosition; }

void triggerEvent(TempraLua&, LuaText name, Dynamic value1, Dynamic value2) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return;
  game->triggerEventNote(name.value_or("null"), value1.toString(), value2.toString());
}

void startVideo(TempraLua& self, LuaText videoFile) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return;
  const std::string name = videoFile.value_or("null");
  // A name leaving the content root finds no video, as a missing one.
  if (ContentFiles::allowed(name) && ContentFiles::exists(Paths::video(name))) {
    game->startVideo(name);
    return;
  }
  self.luaTrace("Video file not found: " + name);
}

// ---- score and rating ----

namespace {

int32_t counter(int32_t PlayState::*field) {
  PlayState* game = TempraLua::runningGame();
  return game ? game->*field : 0;
}

// The counter changed, then the rating worked out again and republished.
template <class Change>
void recount(int32_t PlayState::*field, Change change) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return;
  game->*field = change(game->*field);
  game->RecalculateRating();
}

void add(int32_t PlayState::*field, int32_t value) {
  recount(field, [value](int32_t current) { return wrappedSum(current, value); });
}

void assign(int32_t PlayState::*field, int32_t value) {
  recount(field, [value](int32_t) { return value; });
}

}  // namespace

int32_t getScore(TempraLua&) { return counter(&PlayState::songScore); }
int32_t getMisses(TempraLua&) { return counter(&PlayState::songMisses); }
int32_t getHits(TempraLua&) { return counter(&PlayState::songHits); }

void addScore(TempraLua&, int32_t value) { add(&PlayState::songScore, value); }
void addMisses(TempraLua&, int32_t value) { add(&PlayState::songMisses, value); }
void addHits(TempraLua&, int32_t value) { add(&PlayState::songHits, value); }
void setScore(TempraLua&, int32_t value) { assign(&PlayState::songScore, value); }
void setMisses(TempraLua&, int32_t value) { assign(&PlayState::songMisses, value); }
void setHits(TempraLua&, int32_t value) { assign(&PlayState::songHits, value); }

void setRatingPercent(TempraLua&, double value) {
  if (PlayState* game = TempraLua::runningGame()) game->ratingPercent = value;
}

void setRatingName(TempraLua&, LuaText value) {
  if (PlayState* game = TempraLua::runningGame()) game->ratingName = value.value_or("null");
}

void setRatingFC(TempraLua&, LuaText value) {
  if (PlayState* game = TempraLua::runningGame()) game->ratingFC = value;
}

// ---- health ----

double getHealth(TempraLua&) {
  PlayState* game = TempraLua::runningGame();
  return game ? game->health : 0;
}

void setHealth(TempraLua&, double value) {
  if (PlayState* game = TempraLua::runningGame()) game->set_health(value);
}

void addHealth(TempraLua&, double value) {
  if (PlayState* game = TempraLua::runningGame()) game->set_health(game->health + value);
}

}  // namespace tempra::data::scripts::lua_api
