/*
 * Provides the base that script hosts build on: the operations a concrete host must supply, a
 * trace helper, and the set of variables scripts start with. setDefaultVars gathers values from
 * the chart, the gameplay state, the preferences and the conductor, and hands each to set, so the
 * host decides how it is stored. The values are copied in at that moment; later changes reach a
 * script only through further calls to set.
 */
#include "tempra/data/scripts/TempraScript.h"

#include "Main.h"
#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/PosInfos.h"
#include "runtime/Reflect.h"
#include "runtime/StringTools.h"
#include "runtime/Trace.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/WeekData.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/states/PlayState.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::data::scripts {

using runtime::Dynamic;
using runtime::Symbol;

namespace {
// Marked noreturn so that get and call below can end with it although they return a value.
[[noreturn]] void notImplemented() { throw runtime::Error("Not implemented"); }

// A field of the loaded chart, or null while no song is loaded, so the callers need no check of
// their own.
Dynamic chartField(const char* name) {
  const Dynamic& song = states::PlayState::SONG;
  return song.isNull() ? Dynamic() : runtime::Reflect::getProperty(song, Symbol(name));
}

// The entry as a script value, or null for an index outside the list: with 3 entries, both -1 and
// 3 give null. A story week or difficulty that has no entry thus leaves the script variable null
// instead of reading past the end.
template <class List>
Dynamic listEntry(const List& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return Dynamic(list[static_cast<size_t>(index)]);
}

// False unless the chart's first section exists and its flag is a true boolean; a missing flag or
// one of another type also counts as false.
bool firstSectionMustHit() {
  runtime::Array* sections = chartField("notes").asArray();
  if (!sections || sections->items.empty() || sections->items[0].isNull()) return false;
  const Dynamic flag = runtime::Reflect::getProperty(sections->items[0], Symbol("mustHitSection"));
  return flag.isBool() && flag.asBool();
}
}  // namespace

// These four throw until a concrete host replaces them. setDefaultVars calls set from its first
// step, so it needs such a host too.
void TempraScript::stop() { notImplemented(); }
void TempraScript::set(const std::string&, runtime::Dynamic) { notImplemented(); }
runtime::Dynamic TempraScript::get(const std::string&) { notImplemented(); }
runtime::Dynamic TempraScript::call(const std::string&, runtime::Array*) { notImplemented(); }

void TempraScript::scriptTrace(const std::string& text) {
  // Scripts' trace lines carry the host's own position, as they always have.
  runtime::PosInfos pos;
  // Fixed values, not the place of the call: every line shows the same file, line and method
  // whichever script wrote it, and moving this code does not change the output.
  pos.fileName = "source/tempra/data/scripts/TempraScript";
  pos.lineNumber = 29;
  pos.className = "tempra.data.scripts.TempraScript";
  pos.methodName = "scriptTrace";
  runtime::Trace::trace(runtime::Dynamic(text), &pos);
}

// Run this before the script reads its variables. The counters, inGameOver and startedCountdown
// are only starting values here.
void TempraScript::setDefaultVars() {
  using states::PlayState;
  // The song variables are set only while a gameplay state is current. Elsewhere, or with no state
  // at all, they are not set and inPlaystate is false, so scripts should test that first.
  if (dynamic_cast<PlayState*>(flixel::FlxG::get_state())) {
    set("inPlaystate", Dynamic(true));
    set("bpm", chartField("bpm"));
    set("scrollSpeed", chartField("speed"));
    set("songName", chartField("song"));
    set("isStoryMode", Dynamic(PlayState::isStoryMode));
    set("difficulty", Dynamic(PlayState::storyDifficulty));
    set("weekRaw", Dynamic(PlayState::storyWeek));
    set("seenCutscene", Dynamic(PlayState::seenCutscene));
    set("week", listEntry(WeekData::weeksList, PlayState::storyWeek));
    set("mustHitSection", Dynamic(firstSectionMustHit()));
    set("difficultyName", listEntry(utils::DifficultyUtil::difficulties, PlayState::storyDifficulty));
    // Either the sound front end or its music may be absent, and songLength is then 0.
    flixel::sound::FlxSound* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
    set("songLength", Dynamic(music ? music->get_length() : 0.0));
    // Only the state that is running now; a song that ended leaves its
    // instance behind.
    PlayState* game = PlayState::get_instance();
    // Without this check the multipliers and flags below would come from the ended song. With no
    // matching instance they are set to null.
    if (game && static_cast<flixel::FlxState*>(game) != flixel::FlxG::get_state()) game = nullptr;
    set("healthGainMult", game ? Dynamic(game->healthGain) : Dynamic());
    set("healthLossMult", game ? Dynamic(game->healthLoss) : Dynamic());
    set("instakillOnMiss", game ? Dynamic(game->instakillOnMiss) : Dynamic());
    set("botPlay", game ? Dynamic(game->cpuControlled) : Dynamic());
    set("practice", game ? Dynamic(game->practiceMode) : Dynamic());
    set("startedCountdown", Dynamic(false));
  } else {
    set("inPlaystate", Dynamic(false));
  }

  set("inGameOver", Dynamic(false));
  set("downscroll", Dynamic(ClientPrefs::downScroll));
  set("middlescroll", Dynamic(ClientPrefs::middleScroll));
  set("framerate", Dynamic(ClientPrefs::framerate));
  set("ghostTapping", Dynamic(ClientPrefs::ghostTapping));
  set("hideHud", Dynamic(ClientPrefs::hideHud));
  set("timeBarType", Dynamic(ClientPrefs::timeBarType));
  set("scoreZoom", Dynamic(ClientPrefs::scoreZoom));
  set("cameraZoomOnBeat", Dynamic(ClientPrefs::camZooms));
  set("flashingLights", Dynamic(ClientPrefs::flashing));
  set("noteOffset", Dynamic(ClientPrefs::noteOffset));
  set("healthBarAlpha", Dynamic(ClientPrefs::healthBarAlpha));
  set("noResetButton", Dynamic(ClientPrefs::noReset));
  set("lowQuality", Dynamic(ClientPrefs::lowQuality));
  set("scriptName", Dynamic(scriptName));
  set("curBpm", Dynamic(Conductor::get_bpm()));
  set("crotchet", Dynamic(Conductor::crotchet));
  set("stepCrotchet", Dynamic(Conductor::stepCrotchet));
  set("Function_Halt", Globals::Function_Halt);
  set("Function_Stop", Globals::Function_Stop);
  set("Function_Continue", Globals::Function_Continue);
  set("curBeat", Dynamic(0));
  set("curStep", Dynamic(0));
  set("curDecBeat", Dynamic(0));
  set("curDecStep", Dynamic(0));
  set("version", Dynamic(runtime::StringTools::trim(Main::OSK_VERSION)));
}

RUNTIME_REGISTER() {
  using S = TempraScript;
  // This name is the parent that the TempraLua registrations give as text, so the two must change
  // together.
  runtime::ClassBuilder<S>("tempra.data.scripts.TempraScript")
      .field("scriptName", &S::scriptName)
      .field("scriptType", &S::scriptType)
      .method("stop", &S::stop)
      .method("scriptTrace", &S::scriptTrace)
      .method("set", &S::set)
      .method("get", &S::get)
      .method("call", &S::call)
      .method("setDefaultVars", &S::setDefaultVars);
}

}  // namespace tempra::data::scripts
